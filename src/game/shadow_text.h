// Captions laid out glyph by glyph, as a vector-font text kit would: centred,
// wrapped at spaces to a width, with character and line spacing and a drop
// shadow. Used by the help overlay and the loading scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace nz::game {

struct ShadowTextDef {
    std::string text;
    std::string font;
    double size = 18;
    double wrapWidth = 0;      // points; 0 keeps each line whole
    double charSpacing = 0;    // points added between two glyphs
    double lineSpacing = 0;    // points added between two lines
    platform::display::Color color{1, 1, 1, 1};
    double shadowX = 0, shadowY = 1;  // offset of the shadow, points
    double x = 0, y = 0;              // the block's centre
};

// A group whose glyphs (shadows first, then the glyphs) are centred on its origin.
class ShadowText : public platform::display::Group {
public:
    ShadowText(platform::display::Display& display, ShadowTextDef def);

    // New words, laid out again; the block stays centred on the group's origin.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // The lines as laid out and their widths in points.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<double>& lineWidths() const { return widths_; }
    // Height of the block of lines, points.
    double blockHeight() const { return height_; }

private:
    double advance(const std::string& glyph) const;
    double lineWidth(const std::string& line) const;

    platform::display::Display& display_;
    ShadowTextDef def_;
    std::string text_;
    std::vector<std::string> lines_;
    std::vector<double> widths_;
    double height_ = 0;
};

std::shared_ptr<ShadowText> newShadowText(platform::display::Display& display, ShadowTextDef def,
                                          platform::display::Group* parent = nullptr);

// ASCII capitals; other bytes stay as they are.
std::string upper(std::string text);

}  // namespace nz::game
