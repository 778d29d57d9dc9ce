// Wrapped, centred captions with their shadow.
#include "game/shadow_text.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace nz::game {

using platform::display::TextAlign;

std::string wrapToWidth(platform::display::FontBook& fonts, const std::string& font, double size,
                        const std::string& text, double width) {
    if (width <= 0) return text;
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && fonts.measure(font, size, candidate).width > width) {
            out += (out.empty() ? "" : "\n") + line;
            line = word;
        } else {
            line = std::move(candidate);
        }
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

ShadowText::ShadowText(platform::display::Display& display, ShadowTextDef def)
    : display_(display), def_(std::move(def)) {
    x = def_.x;
    y = def_.y;
    shadow_ = display_.newText("", def_.shadowX, def_.shadowY, def_.font, def_.size, this);
    shadow_->setFillColor(0, 0, 0, static_cast<int>(def_.color.a * 255));
    shadow_->setAlign(TextAlign::Center);
    label_ = display_.newText("", 0, 0, def_.font, def_.size, this);
    label_->fill = def_.color;
    label_->setAlign(TextAlign::Center);
    setText(def_.text);
}

void ShadowText::setText(const std::string& text) {
    text_ = text;
    const std::string wrapped = wrapToWidth(display_.fonts(), def_.font, def_.size, text, def_.wrapWidth);
    shadow_->setText(wrapped);
    label_->setText(wrapped);
}

std::shared_ptr<ShadowText> newShadowText(platform::display::Display& display, ShadowTextDef def,
                                          platform::display::Group* parent) {
    auto text = std::make_shared<ShadowText>(display, std::move(def));
    (parent != nullptr ? *parent : display.stage()).insert(text);
    return text;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace nz::game
