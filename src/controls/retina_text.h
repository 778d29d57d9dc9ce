// Sharp text: a text made at twice its size and shown at half scale, placed by
// a horizontal alignment about an anchor, with optional emboss and outline
// copies behind it; and blocks of word-wrapped, centred lines built from it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/display.h"

namespace nz::controls {

using platform::display::TextAlign;

struct RetinaTextDef;

class RetinaText : public platform::display::Text {
public:
    RetinaText(std::shared_ptr<platform::display::FontBook> fonts, std::string text, std::string font,
               double madeSize, TextAlign align, double anchorX, double centreY);

    // The copies drawn with it: the highlight and shadow of an emboss, the
    // outline; each empty unless made.
    const std::shared_ptr<platform::display::Text>& labelHighlight() const { return labelHighlight_; }
    const std::shared_ptr<platform::display::Text>& labelShadow() const { return labelShadow_; }
    const std::shared_ptr<platform::display::Text>& labelOutline() const { return labelOutline_; }

    TextAlign alignment() const { return alignment_; }

    // Sets the text (or keeps it), scale 0.5 again (less where maxWidth asks), and
    // places it by the alignment of creation about defaultX, defaultY. The copies
    // stay as made.
    void updateText();
    void updateText(std::string_view newText);
    void updateText(double number);  // shown as its decimal text

    // Shows or hides the text and its emboss copies; the outline is left alone.
    void setVisible(bool visible);

    // The centre x that puts the shown text where its alignment says.
    void place();

    // Moves the text, with its copies, so that its vertical centre (and the
    // defaultY that updateText keeps) is at `centreY`.
    void setDefaultY(double centreY);

private:
    friend std::shared_ptr<RetinaText> newRetinaText(platform::display::Display& display, const RetinaTextDef& def);

    double defaultX_;  // anchor of the alignment
    double defaultY_;  // vertical centre
    // Widest the text may be shown, in points; a longer text is shown evenly smaller
    // to fit. 0: no limit.
    double maxWidth_ = 0;
    std::shared_ptr<platform::display::Text> labelHighlight_;
    std::shared_ptr<platform::display::Text> labelShadow_;
    std::shared_ptr<platform::display::Text> labelOutline_;
    TextAlign alignment_;
};

struct RetinaTextDef {
    std::string text = "Text";
    std::optional<double> x;  // default: half the content width
    std::optional<double> y;  // default: half the content height
    std::string font = "Helvetica";
    std::optional<double> size;  // points shown; left out: made at 40, shown at 20
    int r = 255, g = 255, b = 255;
    TextAlign align = TextAlign::Center;
    platform::display::Group* parent = nullptr;  // the stage when none
    bool emboss = false;
    double offset = 0;  // extra vertical shift of the emboss copies; not finite counts as 0
    bool outline = false;
    double maxWidth = 0;  // points shown at most, copies included; 0: no limit
};

// Makes a sharp text; its copies and then the text go into the parent.
std::shared_ptr<RetinaText> newRetinaText(platform::display::Display& display, const RetinaTextDef& def);

// Whether two texts of one parent, as placed there, show ink over or against
// each other, without a gap between.
bool inksMeet(const platform::display::Text& a, const platform::display::Text& b);

struct WrappedTextDef {
    std::string text;
    int limit = 72;      // characters per line
    double size = 12;    // not a finite positive number counts as 12
    std::string font = "Helvetica";
    std::array<int, 3> color{255, 255, 255};
    std::string indent;
    std::optional<std::string> firstIndent;  // default: indent
    // Widest a line may be shown, in points; when one is wider, every line of
    // the block is shown smaller by the same share, so the block keeps one size.
    double maxWidth = 0;  // 0: no limit
};

// A group (made on the stage) of one centred sharp text per line: the first
// line empty at y 0, each next line 0.7 x size lower, all at x 160; unless the
// font's ink would make two lines meet so close, when the lines after the
// first that shows are spaced by the font's own line height.
std::shared_ptr<platform::display::Group> wrappedText(platform::display::Display& display,
                                                      const WrappedTextDef& def);

}  // namespace nz::controls
