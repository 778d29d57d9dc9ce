// The text-effects kit: vector fonts made of a family, a size and the
// characters they draw, and text objects laid out glyph by glyph from them,
// wrapped at spaces, spaced, aligned and drop-shadowed; a clean-up removes them all.
// [SECTION] fonts  [SECTION] text objects  [SECTION] the kit
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/display/display.h"

namespace nz::platform {
class Console;
}

namespace nz::platform::textfx {

// [SECTION] fonts
// A family of the font book (a game font name or a fontconfig pattern) at a
// size in points, drawing only the characters of its set. Spaces and line
// breaks always lay out; any other character outside the set is left out.
class VectorFont {
public:
    VectorFont(std::shared_ptr<display::FontBook> book, std::string family, double size, std::string_view characters);

    const std::string& family() const { return family_; }
    double size() const { return size_; }
    const std::u32string& characters() const { return characters_; }
    bool draws(char32_t c) const { return glyphs_.contains(c); }
    // Points a glyph takes on its line, and the box its picture is drawn in.
    double advance(char32_t c) const;
    double spaceAdvance() const { return space_; }
    double lineHeight() const { return lineHeight_; }
    // Where a glyph's picture leaves ink, about the centre of its box; empty
    // for a space or a character outside the set.
    display::Bounds ink(char32_t c) const;
    const std::shared_ptr<display::FontBook>& book() const { return book_; }

private:
    std::shared_ptr<display::FontBook> book_;
    std::string family_;
    double size_;
    std::u32string characters_;
    std::map<char32_t, double> glyphs_;  // advance of each character of the set
    mutable std::map<char32_t, display::Bounds> ink_;  // measured when first asked
    double space_ = 0;
    double lineHeight_ = 0;
};

// UTF-8 where it is well formed, any other byte as a Latin-1 character, so
// "\xC4" and "\xC3\x84" both read as A with diaeresis.
std::u32string decode(std::string_view text);
std::string encode(char32_t c);

// [SECTION] text objects
enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

struct Shadow {
    double dx = 1;  // points right
    double dy = 1;  // points down
    double alpha = 1;
    display::Color color{0, 0, 0, 1};
};

struct TextDef {
    std::string text;
    double x = 0;  // points, in the parent's coordinates: the text's origin
    double y = 0;
    double wrapWidth = 0;    // points; lines break at spaces to stay within it; 0 never wraps
    double charSpacing = 0;  // points added between neighbouring characters
    // Points added between lines. A negative one never makes lines run into
    // each other: where the ink of two neighbours would meet, it is eased for
    // the whole text just enough to leave a point between them.
    double lineSpacing = 0;
    Align alignX = Align::Center;              // where the origin lies across the block
    VerticalAlign alignY = VerticalAlign::Center;  // and down it
    Align lineAlign = Align::Center;           // each line within the block
    bool showOrigin = false;                   // a small cross at the origin
    display::Color color{1, 1, 1, 1};
    std::optional<Shadow> shadow;
};

// A display group of one picture per glyph, laid out about its origin (its x, y).
// Without a font it draws nothing.
class TextObject : public display::Group {
public:
    TextObject(std::shared_ptr<const VectorFont> font, TextDef def);

    const std::string& text() const { return def_.text; }
    void setText(std::string text);
    void setColor(display::Color color);
    void setShadow(std::optional<Shadow> shadow);
    void showOrigin(bool shown);
    bool isOriginShown() const;
    const TextDef& def() const { return def_; }
    const std::shared_ptr<const VectorFont>& font() const { return font_; }

    // The lines as laid out (UTF-8, characters outside the set left out), and
    // the block they make, in points.
    const std::vector<std::string>& lines() const { return lines_; }
    double blockWidth() const { return blockWidth_; }
    double blockHeight() const { return blockHeight_; }
    std::size_t glyphCount() const;
    const display::Group& glyphs() const { return *glyphs_; }
    const display::Group& shadowGlyphs() const { return *shadow_; }

private:
    void layout();
    void paint();

    std::shared_ptr<const VectorFont> font_;
    TextDef def_;
    std::shared_ptr<display::Group> shadow_;
    std::shared_ptr<display::Group> glyphs_;
    std::shared_ptr<display::Group> origin_;
    std::vector<std::string> lines_;
    double blockWidth_ = 0, blockHeight_ = 0;
};

// [SECTION] the kit
class TextFx {
public:
    TextFx(Console& console, display::Display& display);
    ~TextFx();
    TextFx(const TextFx&) = delete;
    TextFx& operator=(const TextFx&) = delete;

    // The same family, size and set give the same font. A family nobody knows
    // falls back to the font book's default, with one console line.
    std::shared_ptr<const VectorFont> newVectorFont(std::string family, double size, std::string_view characters);
    // A text in `parent` (the stage when none), on top. A null font draws nothing.
    std::shared_ptr<TextObject> newText(std::shared_ptr<const VectorFont> font, TextDef def,
                                        display::Group* parent = nullptr);
    // Removes every text of the kit and forgets its fonts.
    void cleanUp();
    std::size_t textCount() const;
    std::size_t fontCount() const { return fonts_.size(); }

private:
    Console& console_;
    display::Display& display_;
    std::shared_ptr<display::FontBook> book_;
    std::map<std::tuple<std::string, double, std::u32string>, std::shared_ptr<const VectorFont>> fonts_;
    std::vector<std::weak_ptr<TextObject>> texts_;
};

}  // namespace nz::platform::textfx
