// Glyph-by-glyph captions with their shadow.
#include "game/shadow_text.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace nz::game {

namespace {

// A vector font's glyph cell carries a point of room on each side, and its
// line box two points, which the kit's spacings are counted against.
constexpr double kGlyphRoom = 2;
constexpr double kLineRoom = 2;

// One glyph: a byte, or a whole UTF-8 sequence.
std::vector<std::string> glyphs(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is
        // 14, so three; 0xF0 >> 3 is 30, so four. A stray continuation byte counts as one, so the
        // loop moves forward on malformed text too.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

ShadowText::ShadowText(platform::display::Display& display, ShadowTextDef def)
    : display_(display), def_(std::move(def)) {
    // Read from def_, since def has already been moved from.
    x = def_.x;
    y = def_.y;
    setText(def_.text);
}

double ShadowText::advance(const std::string& glyph) const {
    return display_.fonts().measure(def_.font, def_.size, glyph).width;
}

double ShadowText::lineWidth(const std::string& line) const {
    const auto list = glyphs(line);
    double w = 0;
    for (const auto& g : list) w += advance(g);
    // Spacing goes between glyphs only: widths 10, 8 and 10 with charSpacing 1 give 28 + 3 * 2 =
    // 34. The empty case is split off because size() - 1 would wrap round.
    return list.empty() ? 0 : w + (def_.charSpacing + kGlyphRoom) * static_cast<double>(list.size() - 1);
}

void ShadowText::setText(const std::string& text) {
    text_ = text;
    while (numChildren() > 0) child(numChildren() - 1)->removeSelf();
    lines_.clear();
    widths_.clear();

    // Reading by words folds runs of spaces, tabs and newlines into single spaces, so a newline in
    // the text does not break a line.
    std::istringstream words(text);
    std::string line, word;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than wrapWidth is not split: it gets a line of its own and overhangs.
        // Testing line first keeps an empty line from being stored ahead of it.
        if (!line.empty() && def_.wrapWidth > 0 && lineWidth(candidate) > def_.wrapWidth) {
            lines_.push_back(line);
            line = word;
        } else {
            line = std::move(candidate);
        }
    }
    if (!line.empty()) lines_.push_back(line);

    const double lineHeight =
        display_.fonts().measure(def_.font, def_.size, "A").height + def_.lineSpacing + kLineRoom;
    // Centre of the first line: three lines of height 20 give -30 + 10 = -20, so the centres fall
    // at -20, 0 and 20.
    const double top = -lineHeight * static_cast<double>(lines_.size()) / 2 + lineHeight / 2;
    std::vector<std::shared_ptr<platform::display::Text>> shown;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const double w = lineWidth(lines_[i]);
        widths_.push_back(w);
        double left = -w / 2;
        const double cy = top + lineHeight * static_cast<double>(i);
        for (const auto& g : glyphs(lines_[i])) {
            const double a = advance(g);
            // A space makes no text object but still moves left on below, matching the width
            // lineWidth() counted.
            if (g != " ") {
                auto shadow = display_.newText(g, left + a / 2 + def_.shadowX, cy + def_.shadowY, def_.font,
                                               def_.size, this);
                shadow->setFillColor(0, 0, 0, static_cast<int>(def_.color.a * 255));
                auto glyph = display_.newText(g, left + a / 2, cy, def_.font, def_.size);
                glyph->fill = def_.color;
                shown.push_back(glyph);
            }
            left += a + def_.charSpacing + kGlyphRoom;
        }
    }
    for (auto& glyph : shown) insert(glyph);  // every glyph above every shadow
    height_ = lineHeight * static_cast<double>(lines_.size());
}

std::shared_ptr<ShadowText> newShadowText(platform::display::Display& display, ShadowTextDef def,
                                          platform::display::Group* parent) {
    auto text = std::make_shared<ShadowText>(display, std::move(def));
    (parent != nullptr ? *parent : display.stage()).insert(text);
    return text;
}

std::string upper(std::string text) {
    // Taking unsigned char matters: std::toupper is undefined for negative values, which UTF-8
    // bytes become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace nz::game
