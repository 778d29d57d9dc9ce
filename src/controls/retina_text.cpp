// Sharp text and wrapped text blocks on the display's text objects.
#include "controls/retina_text.h"

#include <algorithm>
#include <cmath>

#include "foundation/strings.h"

namespace nz::controls {
namespace {

using foundation::explode;
using foundation::numberText;
using foundation::wrap;
using platform::display::Bounds;
using platform::display::Display;
using platform::display::FontBook;
using platform::display::Group;
using platform::display::Text;

// The display's font book, shared as every text object shares it.
std::shared_ptr<FontBook> fontBookOf(Display& display) { return display.fontBook(); }

// The scale that shows a text made `made` points wide at half size, or smaller
// so that it is at most `limit` points wide (no limit when 0).
double fittedScale(double made, double limit) {
    // Compares the width as shown at half size. Made 400 wide with a limit of 150, 200 is too wide
    // and the scale is 150 / 400 = 0.375; with a limit of 250 it stays 0.5.
    return limit > 0 && made * 0.5 > limit ? limit / made : 0.5;
}

// A block whose neighbouring lines' ink would meet with the font in use (its
// capitals may stand taller than the lines' pitch allows for) has its lines
// spaced by the font's own line height instead; the first line that shows (the
// one after the empty first) keeps its place.
void keepLinesApart(Group& block) {
    const auto& lines = block.children();
    bool meet = false;
    for (std::size_t i = 1; i + 1 < lines.size() && !meet; ++i)
        meet = inksMeet(static_cast<const Text&>(*lines[i]), static_cast<const Text&>(*lines[i + 1]));
    if (!meet) return;
    // Runs downwards, since each line is placed from the one above after that one has moved. The
    // height is multiplied by yScale to get the height as shown.
    for (std::size_t i = 2; i < lines.size(); ++i)
        lines[i]->y = lines[i - 1]->y + lines[i - 1]->height() * lines[i - 1]->yScale;
}

}  // namespace

bool inksMeet(const Text& a, const Text& b) {
    // Each ink box is mapped by its own text's transform into the parent's coordinates, which is
    // why both texts must have the same parent.
    return a.localTransform().map(a.inkBounds()).meets(b.localTransform().map(b.inkBounds()));
}

RetinaText::RetinaText(std::shared_ptr<FontBook> fonts, std::string text, std::string font, double madeSize,
                       TextAlign align, double anchorX, double centreY)
    : Text(std::move(fonts), std::move(text), std::move(font), madeSize), defaultX_(anchorX), defaultY_(centreY),
      alignment_(align) {
    // The scale is set before place, which reads xScale to find the shown width.
    xScale = 0.5;
    yScale = 0.5;
    place();
}

void RetinaText::place() {
    // x is the text's centre, so side alignments shift it by half the shown width. A text 200 wide
    // at scale 0.5 has a half of 50: anchored left at 10 its centre is 60, anchored right at 10 it
    // is -40.
    const double halfShown = width() * xScale / 2;
    switch (alignment_) {
        case TextAlign::Left: x = defaultX_ + halfShown; break;
        case TextAlign::Center: x = defaultX_; break;
        case TextAlign::Right: x = defaultX_ - halfShown; break;
    }
    y = defaultY_;
}

void RetinaText::setDefaultY(double centreY) {
    // The copies move by the difference, not to centreY itself, which preserves their emboss
    // offsets. defaultY_ changes as well, or the next place would put the text back.
    const double dy = centreY - defaultY_;
    defaultY_ = centreY;
    y = centreY;
    for (const auto* copy : {&labelHighlight_, &labelShadow_, &labelOutline_})
        if (*copy) (*copy)->y += dy;
}

void RetinaText::updateText() {
    // The width is measured from the current text, so new text has to be set before this. place
    // follows because the shown width depends on the new scale.
    xScale = yScale = fittedScale(width(), maxWidth_);
    place();
}

void RetinaText::updateText(std::string_view newText) {
    setText(std::string(newText));
    updateText();
}

void RetinaText::updateText(double number) { updateText(numberText(number)); }

void RetinaText::setVisible(bool visible) {
    isVisible = visible;
    if (labelHighlight_) labelHighlight_->isVisible = visible;
    if (labelShadow_) labelShadow_->isVisible = visible;
}

std::shared_ptr<RetinaText> newRetinaText(Display& display, const RetinaTextDef& def) {
    // A size of 12 is made at 24 and shown at 12.
    const double madeSize = def.size ? 2 * *def.size : 40;
    auto text = std::make_shared<RetinaText>(fontBookOf(display), def.text, def.font, madeSize, def.align,
                                             def.x.value_or(display.contentWidth() / 2),
                                             def.y.value_or(display.contentHeight() / 2));
    text->setFillColor(def.r, def.g, def.b);
    // Done before any copy is made, because the copies take their position and scale from the text
    // as fitted here.
    if (def.maxWidth > 0) {
        text->maxWidth_ = def.maxWidth;
        text->updateText();
    }
    Group& parent = def.parent != nullptr ? *def.parent : display.stage();

    // The plain mean of the channels, 0 to 255, picks the opacities. White text (255) gets a faint
    // highlight of 20 and a strong shadow of 128; black text gets 140 and 20.
    const double brightness = (def.r + def.g + def.b) / 3.0;
    const bool bright = brightness > 127;
    auto copy = [&](const char* name, double size, int shade, int opacity, double dx, double dy) {
        auto c = display.newText(def.text, text->x + dx, text->y + dy, def.font, size, &parent);
        c->name = name;
        c->setFillColor(shade, shade, shade, opacity);
        c->xScale = c->yScale = text->xScale;
        return c;
    };
    if (def.emboss) {
        // The offset moves both copies the same way: with 2, the highlight sits 3 below the text's
        // centre and the shadow 1 below, instead of 1 below and 1 above.
        const double offset = std::isfinite(def.offset) ? def.offset : 0;
        text->labelHighlight_ = copy("labelHighlight", madeSize, 255, bright ? 20 : 140, 1, 1 + offset);
        text->labelShadow_ = copy("labelShadow", madeSize, 0, bright ? 128 : 20, -1, -1 + offset);
    }
    if (def.outline) {
        text->labelOutline_ = copy("labelOutline", madeSize * 1.1, 255, bright ? 20 : 140, 0, 0);
    }
    // Last, so that the text lies above its copies.
    parent.insert(text);
    return text;
}

std::shared_ptr<Group> wrappedText(Display& display, const WrappedTextDef& def) {
    const double size = std::isfinite(def.size) && def.size > 0 ? def.size : 12;
    std::string block;
    // Each paragraph is put after a newline, so the block always opens with an empty line: "a" and
    // "b" give "", "a", "b". keepLinesApart counts on that first line.
    for (const auto& paragraph : explode("\n", def.text).value_or(std::vector<std::string>{})) {
        block += '\n';
        block += wrap(paragraph, def.limit, def.indent,
                      def.firstIndent ? std::optional<std::string_view>(*def.firstIndent) : std::nullopt);
    }
    auto group = display.newGroup();
    const auto lines = explode("\n", block).value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto line = newRetinaText(display, {.text = lines[i],
                                            .x = 0,
                                            .y = 0,
                                            .font = def.font,
                                            .size = size,
                                            .r = def.color[0],
                                            .g = def.color[1],
                                            .b = def.color[2],
                                            .parent = group.get()});
        line->setFillColor(def.color[0], def.color[1], def.color[2]);
        line->x = display.contentWidth() / 2;
        // At size 12 the lines are 8.4 apart, so the fourth is at 25.2.
        line->y = size * 0.7 * static_cast<double>(i);
    }
    // One scale is worked out from the widest line and given to all. With the widest made at 600
    // and a limit of 240, every line shows at 0.4, even those that would fit at 0.5.
    double widest = 0;
    for (const auto& line : group->children()) widest = std::max(widest, line->width());
    const double scale = fittedScale(widest, def.maxWidth);
    for (const auto& line : group->children()) line->xScale = line->yScale = scale;
    // Comes after the scaling, because both the ink test and the new spacing depend on the final
    // scale.
    keepLinesApart(*group);
    return group;
}

}  // namespace nz::controls
