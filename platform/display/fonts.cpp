#include "platform/display/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/console/console.h"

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
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat == nullptr) return {};
    FcChar8* askedFamily = nullptr;
    std::string asked;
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
    bool same = asked.empty() || anyFamily;
    for (int i = 0; !same && FcPatternGetString(found, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        same = lower(reinterpret_cast<const char*>(family)) == asked;
    if (same && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(found);
    return file;
}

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

void FontBook::FontCloser::operator()(_TTF_Font* font) const {
    if (font != nullptr) TTF_CloseFont(font);
}

FontBook::FontBook(Console& console) : console_(console) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) console_.warn(std::string("Text unavailable: ") + TTF_GetError());
}

FontBook::~FontBook() {
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

void FontBook::addAlias(std::string name, std::string pattern) {
    files_.erase(name);
    aliases_[std::move(name)] = std::move(pattern);
}

std::string FontBook::fileFor(std::string_view name) {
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

_TTF_Font* FontBook::open(std::string_view name, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    std::string file = fileFor(name);
    if (file.empty()) return nullptr;
    auto key = std::make_pair(file, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) console_.warn("Font file " + file + " could not be opened: " + TTF_GetError());
    auto [it, inserted] = open_.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(font));
    return it->second.get();
}

TextSize FontBook::measure(std::string_view name, double size, std::string_view text) {
    int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = open(name, px);
    auto lines = splitLines(text);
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

}  // namespace nz::platform::display
