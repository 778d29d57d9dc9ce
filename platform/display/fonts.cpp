// The font book's lookups: a name's file, matched once through fontconfig (the
// fallback, with one line, when it is missing); each file opened once per pixel
// size; text measured line by line, and its ink read from the glyphs as drawn.
#include "platform/display/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/console/console.h"
#include "platform/display/display_object.h"

namespace nz::platform::display {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Finds a file for a fontconfig pattern; empty when the match's family differs
// from the one asked (fontconfig always answers with something), unless any
// family will do.
std::string match(const std::string& pattern, bool anyFamily = false) {
    // FcNameParse allocates the pattern, and strings read from a pattern stay owned by it, so each
    // one is copied or compared before its pattern is destroyed.
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat == nullptr) return {};
    FcChar8* askedFamily = nullptr;
    std::string asked;
    // The asked family has to be read before the substitutions below, which add configured
    // families to the pattern; read afterwards, it could be a substitute, and the comparison with
    // the match would mean nothing.
    if (FcPatternGetString(pat, FC_FAMILY, 0, &askedFamily) == FcResultMatch)
        asked = lower(reinterpret_cast<const char*>(askedFamily));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (found == nullptr) return {};
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // A pattern that names no family, such as ":bold", has nothing to compare and takes whatever
    // matched.
    bool same = asked.empty() || anyFamily;
    // A font may carry several family names, for example in different languages, so one equal name
    // is enough; the loop ends when the index runs past the last name.
    for (int i = 0; !same && FcPatternGetString(found, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        same = lower(reinterpret_cast<const char*>(family)) == asked;
    if (same && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(found);
    return file;
}

// Keeps empty lines: "a\n\nb" gives "a", "" and "b", a trailing '\n' adds an empty last line, and
// empty text gives one empty line. The views point into `text`, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

int pixelSizeFor(double size, double pixelsPerPoint) {
    // Rounds to the nearest pixel: 12.4 points at 2 pixels per point is 24.8 and gives 25, while
    // 0.3 points at 1 would round to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(size * pixelsPerPoint)));
}

void FontBook::FontCloser::operator()(_TTF_Font* font) const {
    if (font != nullptr) TTF_CloseFont(font);
}

// A failed start leaves the book usable: open() then returns nullptr, measure() estimates and
// ink() reports nothing drawn.
FontBook::FontBook(Console& console) : console_(console) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) console_.warn(std::string("Text unavailable: ") + TTF_GetError());
}

// The fonts must be closed while SDL_ttf is still running. Left to the member's own destructor,
// they would be closed after TTF_Quit.
FontBook::~FontBook() {
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

void FontBook::addAlias(std::string name, std::string pattern) {
    // Forgets the file resolved for this name, so that the next lookup goes through the new alias.
    // This comes first because the next line moves `name` away.
    files_.erase(name);
    aliases_[std::move(name)] = std::move(pattern);
}

std::string FontBook::fileFor(std::string_view name) {
    // A remembered empty file is returned as well, so a name without a font is searched for and
    // warned about once, until addAlias() clears its entry.
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::string pattern(name);
    if (auto a = aliases_.find(name); a != aliases_.end()) pattern = a->second;
    std::string file = match(pattern);
    if (file.empty()) {
        file = match(fallback_);
        if (!file.empty()) {
            console_.warn("Font \"" + std::string(name) + "\" not found; using " + fallback_);
        } else {
            // Without the fallback family any installed font still beats no text at all.
            file = match(fallback_, true);
            console_.warn("Font \"" + std::string(name) + "\" not found, nor " + fallback_ + "; " +
                           (file.empty() ? "its texts are not drawn" : "using " + file));
        }
    }
    files_.emplace(std::string(name), file);
    return file;
}

// Fonts are kept by file and pixel size rather than by name, so two names served by the same file
// share one open font. The pointer stays valid as long as the book does, since entries are dropped
// only in the destructor.
_TTF_Font* FontBook::open(std::string_view name, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    std::string file = fileFor(name);
    if (file.empty()) return nullptr;
    auto key = std::make_pair(file, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) console_.warn("Font file " + file + " could not be opened: " + TTF_GetError());
    // A null font is stored too, so a file that fails to open is tried and reported once per pixel
    // size instead of at each call.
    auto [it, inserted] = open_.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(font));
    return it->second.get();
}

TextSize FontBook::measure(std::string_view name, double size, std::string_view text) {
    const int px = pixelSizeFor(size);
    TTF_Font* font = open(name, px);
    auto lines = splitLines(text);
    // Without a font the size is a guess: half of `size` for each byte of the whole text, line
    // breaks included. "ab\ncd" at 20 points gives 0.5 * 20 * 5 = 50 wide and 20 * 2 = 40 high.
    if (font == nullptr) return {0.5 * size * static_cast<double>(text.size()), size * static_cast<double>(lines.size())};
    int widest = 0;
    for (auto line : lines) {
        int w = 0, h = 0;
        std::string s(line);
        if (!s.empty() && TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    double scale = size / px;
    double lineHeight = TTF_FontLineSkip(font) * scale;
    return {widest * scale, lineHeight * static_cast<double>(lines.size())};
}

InkBox FontBook::ink(std::string_view name, double size, std::string_view text, TextAlign align, int pixelSize) {
    if (text.find_first_not_of(" \n") == std::string_view::npos) return {};
    TTF_Font* font = open(name, pixelSize > 0 ? pixelSize : pixelSizeFor(size));
    if (font == nullptr) return {};
    // The alignment is a setting of the shared font and stays with it, so it is set before each
    // drawing; otherwise the last caller's would apply.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    // Drawn as the renderer draws it, then read back: every pixel with any alpha is ink.
    const std::string s(text);
    // A wrap width of 0 breaks lines only at '\n', which agrees with the lines measure() counts.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) return {};
    // The limits start inside out, so the first inked pixel sets all four; x1 still at -1
    // afterwards means that none was found, or that the surface could not be locked.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    const SDL_PixelFormat& f = *surface->format;
    if (SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h; ++y) {
            // Rows are `pitch` bytes apart, which may be more than the width needs, so the row is
            // found in bytes before it is read as 32-bit pixels.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if ((row[x] & f.Amask) == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        SDL_UnlockSurface(surface);
    }
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (x1 < 0) return {};
    // The renderer stretches the drawn lines over the measured box.
    const TextSize box = measure(name, size, text);
    // Ink was found, so neither `w` nor `h` is 0. The far edges take + 1 to include the last
    // pixel: columns 3 to 7 of a 20 pixel surface over a box 10 points wide give 1.5 to 4.
    const double sx = box.width / w, sy = box.height / h;
    return {.xMin = x0 * sx, .yMin = y0 * sy, .xMax = (x1 + 1) * sx, .yMax = (y1 + 1) * sy, .empty = false};
}

}  // namespace nz::platform::display
