// Vector fonts measured through the font book (SDL_ttf over fontconfig), the
// layout of a text object glyph by glyph, and the kit that keeps them.
#include "platform/textfx/textfx.h"

#include <algorithm>

#include "platform/console/console.h"

namespace nz::platform::textfx {

// [fonts]
std::u32string decode(std::string_view text) {
    // Turns each well-formed sequence into one character and any other byte into the character of
    // the same value. "\xC3\x84" has one continuation byte: 0xC3 & 0x1F is 3, and (3 << 6) | 4
    // gives 0xC4. A lone "\xC4" looks like a lead byte too, but nothing follows it, so it stays
    // 0xC4.
    std::u32string out;
    out.reserve(text.size());
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = byte(i);
        // The number of continuation bytes the lead byte announces. 0xC0, 0xC1 and 0xF5 upwards
        // can't begin a UTF-8 sequence, so they get 0 and are kept as Latin-1.
        std::size_t extra = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                            : lead >= 0xF0 && lead <= 0xF4                               ? 3
                                                                                         : 0;
        // Strips the length marker: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 continuation
        // bytes.
        char32_t c = lead & (0x3F >> extra);
        bool wellFormed = extra > 0 && i + extra < text.size();
        for (std::size_t k = 1; wellFormed && k <= extra; ++k) {
            wellFormed = (byte(i + k) & 0xC0) == 0x80;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (wellFormed) {
            out.push_back(c);
            i += extra + 1;
        } else {
            out.push_back(lead);  // plain ASCII, or a Latin-1 byte
            // Only the lead byte is used up, so the bytes after it are read afresh: "\xC4"
            // followed by "A" gives both characters.
            ++i;
        }
    }
    return out;
}

// Writes one character as one to four UTF-8 bytes. 0xC4 takes the second branch: 0xC0 | 3 and 0x80
// | 4, which are "\xC3\x84".
std::string encode(char32_t c) {
    std::string out;
    auto put = [&](char32_t v) { out.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

// Measures the whole set once, so later layouts take advances from the map instead of the book.
// Space and line break stay out of glyphs_, which makes draws() false for them; a character
// repeated in the set keeps one entry.
VectorFont::VectorFont(std::shared_ptr<display::FontBook> book, std::string family, double size,
                       std::string_view characters)
    : book_(std::move(book)), family_(std::move(family)), size_(size), characters_(decode(characters)) {
    // Each glyph is drawn as a one-character text, so its box is what the book measures for it.
    for (char32_t c : characters_)
        if (c != U' ' && c != U'\n') glyphs_.emplace(c, book_->measure(family_, size_, encode(c)).width);
    space_ = book_->measure(family_, size_, " ").width;
    // One sample sets the height, so lines are equally tall whatever glyphs they hold.
    lineHeight_ = book_->measure(family_, size_, "A").height;
}

double VectorFont::advance(char32_t c) const {
    if (c == U' ') return space_;
    auto it = glyphs_.find(c);
    return it != glyphs_.end() ? it->second : 0.0;
}

display::Bounds VectorFont::ink(char32_t c) const {
    if (!draws(c)) return {};
    if (auto it = ink_.find(c); it != ink_.end()) return it->second;
    const std::string glyph = encode(c);
    const display::TextSize box = book_->measure(family_, size_, glyph);
    // The ink is shifted by half the box to lie about its centre. In a box 10 wide and 20 high,
    // ink from (2, 5) to (8, 15) becomes (-3, -5) to (3, 5). An empty result is cached as well, so
    // it isn't measured again.
    const display::InkBox i = book_->ink(family_, size_, glyph, display::TextAlign::Left);
    const double cx = box.width / 2, cy = box.height / 2;
    const display::Bounds b =
        i.empty ? display::Bounds{} : display::Bounds::of(i.xMin - cx, i.yMin - cy, i.xMax - cx, i.yMax - cy);
    return ink_.emplace(c, b).first->second;
}

// [text objects]
namespace {

// The room between two neighbours: the spacing, except that a negative one
// never pulls a glyph over more than a quarter of the narrower of the two, so
// points and commas stay visible in tight captions.
double gap(char32_t a, char32_t b, const VectorFont& font, double spacing) {
    // With spacing -4 and advances 4 and 12, the limit is -0.25 * 4, so the gap is -1. Between two
    // glyphs 20 wide the limit is -5, and the full -4 applies.
    if (spacing >= 0) return spacing;
    return std::max(spacing, -0.25 * std::min(font.advance(a), font.advance(b)));
}

// Spacing counts only between cells, not after the last: three cells 10 wide at spacing 2 make 34.
// layout() moves its pen by the same rule, and the two must agree or lines drift off their
// alignment.
double widthOf(const std::u32string& cells, const VectorFont& font, double spacing) {
    double w = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        w += font.advance(cells[i]);
        if (i + 1 < cells.size()) w += gap(cells[i], cells[i + 1], font, spacing);
    }
    return w;
}

// Lines of drawable cells: broken at '\n', and at spaces to keep within the
// wrap width. A word wider than the width alone keeps its own line.
std::vector<std::u32string> breakLines(const std::u32string& text, const VectorFont& font, double wrap,
                                       double spacing) {
    // Works paragraph by paragraph, then word by word, measuring each line with the next word
    // added. With letters 10 wide, a space of 5, no spacing and a wrap of 40, "ab cd" would be 45
    // wide, so it becomes two lines.
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        std::u32string line;
        bool lineHasWord = false;  // a line of nothing but spaces stays empty
        std::size_t from = 0;
        while (true) {
            std::size_t sp = paragraph.find(U' ', from);
            std::u32string word;
            for (char32_t c : paragraph.substr(from, sp == std::u32string::npos ? std::u32string::npos : sp - from))
                if (font.draws(c)) word.push_back(c);
            // Runs of spaces, and words with nothing to draw, leave one space.
            if (!word.empty()) {
                std::u32string trial = lineHasWord ? line + U' ' + word : word;
                // The first word of a line is taken without measuring; otherwise a word wider than
                // the wrap would push an empty line ahead of itself.
                if (wrap > 0 && lineHasWord && widthOf(trial, font, spacing) > wrap) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = std::move(trial);
                }
                lineHasWord = true;
            }
            if (sp == std::u32string::npos) break;
            from = sp + 1;
        }
        // Pushed even when empty, so "a\n\nb" makes three lines and an empty text makes one, which
        // still has a height.
        lines.push_back(line);
        if (nl == std::u32string::npos) break;
        // After a trailing line break this equals the text's size, which find and substr both
        // accept; the result is one last empty line.
        start = nl + 1;
    }
    return lines;
}

// Serves two uses in layout(). With the block's width as room it gives the origin's place: in a
// block of 100, centring starts the lines at -50. With a line's spare width it gives the indent: a
// line of 60 in that block is centred by 20.
double alignOffset(Align align, double room) {
    switch (align) {
        case Align::Left: return 0;
        case Align::Center: return room / 2;
        case Align::Right: return room;
    }
    return 0;
}

}  // namespace

TextObject::TextObject(std::shared_ptr<const VectorFont> font, TextDef def)
    : font_(std::move(font)), def_(std::move(def)), shadow_(std::make_shared<display::Group>()),
      glyphs_(std::make_shared<display::Group>()), origin_(std::make_shared<display::Group>()) {
    name = "text";
    x = def_.x;
    y = def_.y;
    shadow_->name = "shadow";
    glyphs_->name = "glyphs";
    // Order of insertion is order of drawing: the shadow lies under the glyphs, and the cross goes
    // in last to stay on top.
    insert(shadow_);
    insert(glyphs_);
    // A small red cross on the origin.
    for (auto [a, b] : {std::pair{display::Point{-4, 0}, display::Point{4, 0}}, {{0, -4}, {0, 4}}}) {
        auto bar = std::make_shared<display::Line>(a, b);
        bar->setStrokeColor(255, 0, 0);
        bar->strokeWidth = 1;
        origin_->insert(bar);
    }
    insert(origin_);
    origin_->isVisible = def_.showOrigin;
    layout();
}

void TextObject::setText(std::string text) {
    if (text == def_.text) return;
    def_.text = std::move(text);
    layout();
}

void TextObject::setColor(display::Color color) {
    def_.color = color;
    paint();
}

// layout() makes shadow glyphs only while a shadow is set, so turning one on or off needs a new
// layout. A change of offset, colour or alpha only needs repainting.
void TextObject::setShadow(std::optional<Shadow> shadow) {
    bool had = def_.shadow.has_value();
    def_.shadow = shadow;
    if (had != shadow.has_value()) layout();
    else paint();
}

void TextObject::showOrigin(bool shown) {
    def_.showOrigin = shown;
    origin_->isVisible = shown;
}

bool TextObject::isOriginShown() const { return origin_->isVisible; }

// Spaces have no picture and shadow copies sit in their own group, so neither is counted.
std::size_t TextObject::glyphCount() const { return glyphs_->numChildren(); }

namespace {

// Points between line middles that keep every two neighbours' ink (each about
// its line's middle) at least `air` apart, or 0 when none of them share a column.
double partingPitch(const std::vector<display::Bounds>& inks, double air) {
    // The largest need wins, because one pitch serves the whole text. Ink reaching 7 below one
    // middle and 8 above the next, with 1 of air, needs 7 + 8 + 1 = 16. Each line counts as a
    // single box, so a hole within a line is not used.
    double pitch = 0;
    for (std::size_t i = 0; i + 1 < inks.size(); ++i) {
        const display::Bounds &a = inks[i], &b = inks[i + 1];
        if (a.empty() || b.empty() || a.xMax < b.xMin || b.xMax < a.xMin) continue;
        pitch = std::max(pitch, a.yMax - b.yMin + air);
    }
    return pitch;
}

}  // namespace

// Rebuilds all glyphs from def_: lines are broken and measured, glyphs are placed across, the line
// spacing is settled from their ink, and only then are they placed down the block. That order is
// needed because the spacing depends on where the ink falls across.
void TextObject::layout() {
    glyphs_->removeChildren();
    shadow_->removeChildren();
    lines_.clear();
    blockWidth_ = blockHeight_ = 0;
    // Comes after the clearing, so a text without a font, or one removed while a caller still
    // holds it, reports no lines, no glyphs and a size of 0.
    if (!font_ || isRemoved()) return;
    const VectorFont& font = *font_;
    auto lines = breakLines(decode(def_.text), font, def_.wrapWidth, def_.charSpacing);
    std::vector<double> widths;
    for (const auto& line : lines) {
        widths.push_back(widthOf(line, font, def_.charSpacing));
        blockWidth_ = std::max(blockWidth_, widths.back());
        std::string utf8;
        for (char32_t c : line) utf8 += encode(c);
        lines_.push_back(std::move(utf8));
    }
    // Each glyph's centre across the block, and each line's ink about its middle.
    struct Placed {
        char32_t c;
        double x;
    };
    std::vector<std::vector<Placed>> placed(lines.size());
    std::vector<display::Bounds> inks(lines.size());
    // Ink is measured only when lines are drawn closer together and there are at least two of
    // them.
    const bool tight = def_.lineSpacing < 0 && lines.size() > 1;
    double left = -alignOffset(def_.alignX, blockWidth_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double pen = left + alignOffset(def_.lineAlign, blockWidth_ - widths[i]);
        const std::u32string& line = lines[i];
        for (std::size_t k = 0; k < line.size(); ++k) {
            char32_t c = line[k];
            double w = font.advance(c);
            if (c != U' ') {
                placed[i].push_back({c, pen + w / 2});
                if (tight) {
                    const display::Bounds ink = font.ink(c);
                    inks[i].add(ink.moved(pen + w / 2, 0));
                }
            }
            if (k + 1 < line.size()) pen += w + gap(c, line[k + 1], font, def_.charSpacing);
        }
    }
    double lineHeight = font.lineHeight();
    double spacing = def_.lineSpacing;
    // With a line height of 20, spacing -10 and ink that needs 16, this gives max(-10, 16 - 20) =
    // -4. When no neighbours share a column the pitch is 0, so the spacing stops at -20, where the
    // middles coincide.
    if (tight) spacing = std::max(spacing, partingPitch(inks, 1) - lineHeight);
    auto n = static_cast<double>(lines.size());
    blockHeight_ = std::max(0.0, n * lineHeight + (n - 1) * spacing);
    double top = def_.alignY == VerticalAlign::Top ? 0 : def_.alignY == VerticalAlign::Center ? -blockHeight_ / 2
                                                                                             : -blockHeight_;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Three lines of height 20 at spacing -4 make a block of 52. Centred, it starts at -26 and
        // its middles fall at -16, 0 and 16.
        double middle = top + static_cast<double>(i) * (lineHeight + spacing) + lineHeight / 2;
        for (const Placed& p : placed[i]) {
            std::string glyph = encode(p.c);
            auto add = [&](display::Group& into) {
                auto t = std::make_shared<display::Text>(font.book(), glyph, font.family(), font.size());
                t->x = p.x;
                t->y = middle;
                into.insert(t);
            };
            add(*glyphs_);
            // The copy goes to the same spot as its glyph; paint() offsets the shadow group as a
            // whole.
            if (def_.shadow) add(*shadow_);
        }
    }
    // The new glyphs still need their colours, and the shadow its offset.
    paint();
}

void TextObject::paint() {
    for (const auto& g : glyphs_->children()) g->fill = def_.color;
    // Nothing is left to colour here, since setShadow lays out again when the shadow goes and that
    // empties the group.
    if (!def_.shadow) return;
    shadow_->x = def_.shadow->dx;
    shadow_->y = def_.shadow->dy;
    display::Color c = def_.shadow->color;
    // The two alphas multiply, so 0.5 and 0.5 give 0.25; the clamp covers a shadow alpha above 1
    // or below 0.
    c.a = static_cast<float>(std::clamp(static_cast<double>(c.a) * def_.shadow->alpha, 0.0, 1.0));
    for (const auto& g : shadow_->children()) g->fill = c;
}

// [the kit]
TextFx::TextFx(Console& console, display::Display& display) : console_(console), display_(display) {
    book_ = display_.fontBook();  // glyph texts share the display's font book
}

TextFx::~TextFx() { cleanUp(); }

std::shared_ptr<const VectorFont> TextFx::newVectorFont(std::string family, double size, std::string_view characters) {
    // Written as a negation so that NaN fails too; as part of a map key it would break the
    // ordering.
    if (!(size > 0)) {
        console_.warn("Text effects: font \"" + family + "\" needs a size above 0");
        return nullptr;
    }
    // Built before family is moved into the font. The characters are compared decoded but in the
    // order given, so "AB" and "BA" make two fonts.
    auto key = std::make_tuple(family, size, decode(characters));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto font = std::make_shared<const VectorFont>(book_, std::move(family), size, characters);
    fonts_.emplace(std::move(key), font);
    return font;
}

std::shared_ptr<TextObject> TextFx::newText(std::shared_ptr<const VectorFont> font, TextDef def,
                                            display::Group* parent) {
    // The kit holds its texts weakly, so their parents and callers decide how long they live. Dead
    // and removed entries are dropped here, which keeps the list from growing with each text made.
    std::erase_if(texts_, [](const auto& t) { return t.expired() || t.lock()->isRemoved(); });
    auto text = std::make_shared<TextObject>(std::move(font), std::move(def));
    (parent != nullptr ? *parent : display_.stage()).insert(text);
    texts_.push_back(text);
    return text;
}

void TextFx::cleanUp() {
    // The list is taken out first, so the loop doesn't walk texts_ while removal is under way. The
    // locked pointer keeps a text alive through removeSelf() even if its parent held the last
    // reference.
    auto texts = std::move(texts_);
    texts_.clear();
    for (auto& weak : texts)
        if (auto t = weak.lock()) t->removeSelf();
    // Drops only the kit's share of each font; a text or caller still holding one keeps it. The
    // next newVectorFont with the same key builds a new font.
    fonts_.clear();
}

std::size_t TextFx::textCount() const {
    // Checks each entry, because the list may hold dead or removed texts until the next newText.
    return static_cast<std::size_t>(std::count_if(texts_.begin(), texts_.end(), [](const auto& w) {
        auto t = w.lock();
        return t && !t->isRemoved();
    }));
}

}  // namespace nz::platform::textfx
