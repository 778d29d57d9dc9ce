// Centred, word-wrapped text with a drop shadow behind it: the captions of the
// help overlay and of the loading scene.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"

namespace nz::game {

struct ShadowTextDef {
    std::string text;
    std::string font;
    double size = 18;
    double wrapWidth = 0;  // points; 0 keeps each line whole
    platform::display::Color color{1, 1, 1, 1};
    double shadowX = 0, shadowY = 1;  // offset of the shadow, points
    double x = 0, y = 0;              // the block's centre
};

// A group holding the shadow and then the text, both centred on the group's origin.
class ShadowText : public platform::display::Group {
public:
    ShadowText(platform::display::Display& display, ShadowTextDef def);

    // New words, wrapped again at the same width; the block stays centred.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    platform::display::Text& label() const { return *label_; }

private:
    platform::display::Display& display_;
    ShadowTextDef def_;
    std::string text_;
    std::shared_ptr<platform::display::Text> shadow_, label_;
};

// Breaks `text` at spaces into lines no wider than `width` points in the font.
std::string wrapToWidth(platform::display::FontBook& fonts, const std::string& font, double size,
                        const std::string& text, double width);

std::shared_ptr<ShadowText> newShadowText(platform::display::Display& display, ShadowTextDef def,
                                          platform::display::Group* parent = nullptr);

// ASCII capitals; other bytes stay as they are.
std::string upper(std::string text);

}  // namespace nz::game
