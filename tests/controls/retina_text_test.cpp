// Sharp text and wrapped text blocks, as placed on the display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/retina_text.h"
#include "platform/headless/harness.h"

namespace nz::controls {
namespace {

using platform::display::Color;
using platform::display::Group;
using platform::display::Text;

// Sharp texts and blocks on the stage of a headless runtime.
struct TextStage {
    // The harness owns the runtime and its display, so texts made here are read while the stage is
    // still alive.
    platform::headless::Harness h;
    platform::display::Display& screen() { return h.runtime().display(); }
    std::shared_ptr<RetinaText> text(const RetinaTextDef& def = {}) { return newRetinaText(screen(), def); }
    std::shared_ptr<Group> block(const WrappedTextDef& def) { return wrappedText(screen(), def); }
};

// Height of the letters as seen: the made size times the vertical scale, for example 40 * 0.5 =
// 20.
double shownSize(const Text& text) { return text.size() * text.yScale; }

TEST(RetinaText, DefaultsShowWhiteTextAt20PointsOnTheCentre) {
    TextStage stage;
    auto text = stage.text();
    EXPECT_EQ(text->text(), "Text");
    EXPECT_EQ(text->font(), "Helvetica");
    EXPECT_EQ(text->size(), 40);  // made at 40, not doubled
    EXPECT_EQ(shownSize(*text), 20);
    EXPECT_EQ(text->xScale, 0.5);
    EXPECT_EQ(text->x, 160);
    EXPECT_EQ(text->y, 240);
    EXPECT_EQ(text->fill, Color::rgb255(255, 255, 255));
    // With no parent in the definition the text goes straight onto the stage.
    EXPECT_EQ(text->parent(), &stage.screen().stage());
    // The three copies are null unless emboss or outline is asked for.
    EXPECT_FALSE(text->labelHighlight() || text->labelShadow() || text->labelOutline());

    auto sized = stage.text({.text = "18", .size = 18});
    EXPECT_EQ(sized->size(), 36);
    EXPECT_EQ(shownSize(*sized), 18);
}

TEST(RetinaText, EmbossCopiesFollowTheBrightnessAndSitBehindTheText) {
    struct Case {
        int r, g, b;
        double offset;
        int light, dark;  // opacities of 255
        double dy;        // the offset as applied
    };
    // The mean of the three colour parts picks the opacities. Above 127 the text counts as bright
    // and gets a faint highlight (20) with a strong shadow (128); at 127 or below it gets a strong
    // highlight (140) with a faint shadow (20). The offset of NaN in the last row must act as 0,
    // which is why its dy is 0.
    const Case cases[] = {
        {255, 100, 0, 0, 140, 20, 0},  // brightness 355 / 3, below 127
        {255, 255, 255, 0, 20, 128, 0},
        {128, 128, 127, 0, 20, 128, 0},  // 127.67: above
        {127, 127, 127, 0, 140, 20, 0},  // 127: not above
        {0, 0, 0, 3, 140, 20, 3},
        {255, 255, 255, std::numeric_limits<double>::quiet_NaN(), 20, 128, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        TextStage stage;
        // A group of its own holds nothing but this text and its copies, so the child order below
        // can be checked by index.
        auto group = stage.screen().newGroup();
        auto text = stage.text({.text = "Guess", .x = 100, .y = 50, .size = 20, .r = c.r, .g = c.g, .b = c.b,
                                .parent = group.get(), .emboss = true, .offset = c.offset});
        const int light = c.light;
        const int dark = c.dark;
        ASSERT_TRUE(text->labelHighlight() && text->labelShadow());
        EXPECT_EQ(text->labelHighlight()->fill, Color::rgb255(255, 255, 255, light));
        EXPECT_EQ(text->labelShadow()->fill, Color::rgb255(0, 0, 0, dark));
        EXPECT_EQ(text->labelHighlight()->size(), 40);
        EXPECT_EQ(text->labelHighlight()->xScale, 0.5);
        // The highlight sits one point right of and below the text, the shadow one point left of
        // and above it. The offset moves both copies down and leaves x alone: with an offset of 3
        // and the text at y 50, the highlight is at 54 and the shadow at 52.
        EXPECT_EQ(text->labelHighlight()->x, 101);
        EXPECT_EQ(text->labelHighlight()->y, 51 + c.dy);
        EXPECT_EQ(text->labelShadow()->x, 99);
        EXPECT_EQ(text->labelShadow()->y, 49 + c.dy);
        // Stops here on a wrong count, because the next lines index all three children. Children
        // are drawn in order, so the copies must come before the text to lie behind it.
        ASSERT_EQ(group->numChildren(), 3u);
        EXPECT_EQ(group->child(0), text->labelHighlight());
        EXPECT_EQ(group->child(1), text->labelShadow());
        EXPECT_EQ(group->child(2), text);  // on top
        EXPECT_EQ(text->fill, Color::rgb255(c.r, c.g, c.b));
    }
}

TEST(RetinaText, OutlineIsALargerSoftCopyOnTheCentre) {
    TextStage stage;
    auto text = stage.text({.text = "Hi", .x = 80, .y = 90, .size = 10, .outline = true});
    ASSERT_TRUE(text->labelOutline());
    EXPECT_FALSE(text->labelHighlight());
    // Size 10 is made at 20, and the outline is a tenth larger than that, 22. The tolerance allows
    // for rounding in the product.
    EXPECT_NEAR(text->labelOutline()->size(), 22, 1e-9);
    EXPECT_EQ(text->labelOutline()->fill, Color::rgb255(255, 255, 255, 20));
    EXPECT_EQ(text->labelOutline()->x, 80);
    EXPECT_EQ(text->labelOutline()->y, 90);
}

TEST(RetinaText, AlignmentHoldsAfterUpdateText) {
    struct Case {
        TextAlign align;
        double edge;  // left edge for Left, centre for Center, right edge for Right
    };
    const Case cases[] = {{TextAlign::Left, 10}, {TextAlign::Center, 160}, {TextAlign::Right, 300}};
    for (const auto& c : cases) {
        TextStage stage;
        auto text = stage.text({.text = "Time", .x = c.edge, .y = 30, .size = 16, .align = c.align});
        // Measures the edge that the alignment must hold still. It reads the bounds afresh on each
        // call, so the same helper serves before and after the update.
        auto edgeOf = [&] {
            const auto b = text->contentBounds();
            return c.align == TextAlign::Left ? b.xMin : c.align == TextAlign::Right ? b.xMax : (b.xMin + b.xMax) / 2;
        };
        EXPECT_NEAR(edgeOf(), c.edge, 1e-9);
        const double shortWidth = text->contentBounds().width();
        text->updateText("Best Time This Level: 01:23");
        // Proves that the new text really is wider; otherwise an unchanged edge would say nothing
        // about the alignment.
        EXPECT_GT(text->contentBounds().width(), shortWidth);
        EXPECT_NEAR(edgeOf(), c.edge, 1e-9);
        EXPECT_EQ(text->y, 30);
    }
}

TEST(RetinaText, UpdateTextKeepsOrSetsTheTextAndLeavesTheCopies) {
    TextStage stage;
    auto text = stage.text({.text = "7", .x = 10, .y = 20, .size = 12, .align = TextAlign::Left,
                            .emboss = true, .outline = true});
    const double highlightX = text->labelHighlight()->x;
    // Spoils the scale on purpose: an update without an argument must keep the text but set the
    // scale back to one half.
    text->xScale = text->yScale = 2;
    text->updateText();
    EXPECT_EQ(text->text(), "7");
    EXPECT_EQ(text->xScale, 0.5);
    EXPECT_EQ(text->yScale, 0.5);
    struct Case {
        double number;
        std::string shown;
    };
    // Numbers are shown in their short form, so 42 has no decimal point and 2.5 no trailing zeros.
    for (const Case& c : {Case{42, "42"}, Case{2.5, "2.5"}, Case{-3, "-3"}}) {
        text->updateText(c.number);
        EXPECT_EQ(text->text(), c.shown);
    }
    // Updates reach only the main text. The copies still read "7" after four updates, and the
    // highlight has not moved, so a caller who changes an embossed text must not expect the copies
    // to follow.
    EXPECT_EQ(text->labelHighlight()->text(), "7");
    EXPECT_EQ(text->labelOutline()->text(), "7");
    EXPECT_EQ(text->labelHighlight()->x, highlightX);
}

TEST(RetinaText, SetVisibleHidesTheTextAndEmbossButNotTheOutline) {
    TextStage stage;
    // Both kinds of copy are made, to show that setVisible treats them differently: the emboss
    // copies follow the text, the outline stays as it was.
    auto text = stage.text({.emboss = true, .outline = true});
    text->setVisible(false);
    EXPECT_FALSE(text->isVisible || text->labelHighlight()->isVisible || text->labelShadow()->isVisible);
    EXPECT_TRUE(text->labelOutline()->isVisible);
    text->setVisible(true);
    EXPECT_TRUE(text->isVisible && text->labelHighlight()->isVisible && text->labelShadow()->isVisible);
}

struct Line {
    std::string text;
    double y;
};

// Reads a block's lines in child order, which runs from top to bottom. The cast to a reference
// throws if a child is not a RetinaText, and each line must be centred on x 160.
std::vector<Line> linesOf(const Group& group) {
    std::vector<Line> lines;
    for (const auto& child : group.children()) {
        const auto& text = dynamic_cast<const RetinaText&>(*child);
        EXPECT_EQ(text.x, 160);
        lines.push_back({text.text(), text.y});
    }
    return lines;
}

TEST(WrappedText, LaysOutOneCentredLinePerWrappedLine) {
    struct Case {
        std::string text;
        int limit;
        double size;
        std::vector<std::string> lines;
    };
    // Each block starts with an empty line before the first words. The limit counts characters,
    // spaces included: "AAA BBB" is exactly 7 and fits a limit of 7, while "CCC" moves on to the
    // next line. A newline in the text always starts a new line.
    const Case cases[] = {
        {"ABCDE", 18, 30, {"", "ABCDE"}},
        {"ONE TWO\nTHREE", 18, 30, {"", "ONE TWO", "THREE"}},
        {"AAA BBB CCC\nDD", 7, 10, {"", "AAA BBB", "CCC", "DD"}},
        {"ABC", 18, std::numeric_limits<double>::quiet_NaN(), {"", "ABC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStage stage;
        auto group = stage.block({.text = c.text, .limit = c.limit, .size = c.size, .color = {255, 100, 0}});
        // A size of NaN falls back to 12, which puts the first words at 0.7 * 12 = 8.4.
        const double size = std::isnan(c.size) ? 12 : c.size;
        const auto lines = linesOf(*group);
        // The loop and the fixed indexes below rely on the count, so a mismatch must end the test
        // here.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, c.lines[i]);
        EXPECT_EQ(lines[0].y, 0);
        EXPECT_NEAR(lines[1].y, 0.7 * size, 1e-9) << "the first words 0.7 x size below the top";
        // Child 0 is the empty line, so child 1 is the first one with words.
        const auto& first = dynamic_cast<const RetinaText&>(*group->child(1));
        EXPECT_EQ(first.size(), 2 * size);
        EXPECT_EQ(first.fill, Color::rgb255(255, 100, 0));
    }
}

// The lines stay 0.7 x size apart unless the font's ink would make two of them
// meet so close; then they are a line of the font's own height apart.
TEST(WrappedText, LinesThatWouldRunIntoEachOtherAreSpacedByTheFontsLineHeight) {
    struct Case {
        std::string text;
        int limit;
        double size;
        bool spread;
    };
    // At size 30 the usual step is 0.7 * 30 = 21 points. Whether lines are spread depends on the
    // letters that meet and not on the size alone, so rows of the same size differ in the last
    // column.
    const Case cases[] = {
        {"ace mow run", 3, 30, false},    // short letters leave room
        {"ONE TWO\nTHREE", 18, 30, true},  // capitals taller than 21 points
        {"AAA BBB CCC\nDD", 7, 10, true},
        {"Hop Jug", 3, 30, true},  // an ascender meets a descender
        {"ONE\n\nTWO", 18, 30, false},  // a blank line between parts them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStage stage;
        auto group = stage.block({.text = c.text, .limit = c.limit, .size = c.size});
        const auto& lines = group->children();
        // The empty line and at least two lines with words are needed, or the loop below would
        // compare nothing.
        ASSERT_GE(lines.size(), 3u);
        const auto& first = dynamic_cast<const Text&>(*lines[1]);
        EXPECT_NEAR(first.y, 0.7 * c.size, 1e-9);
        // The font's line height is measured on the text as made, at twice its size, so it is
        // scaled down to the height shown on the screen.
        const double pitch = c.spread ? first.height() * first.yScale : 0.7 * c.size;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            // One pitch holds for the whole block: line i lies i - 1 pitches below the first
            // words. Without spreading at size 30, the lines are at 21, 42 and 63.
            EXPECT_NEAR(lines[i]->y, first.y + pitch * static_cast<double>(i - 1), 1e-9) << i;
            // Checks the reason for the spacing itself: whichever pitch was chosen, no two
            // neighbouring lines may have touching ink.
            EXPECT_FALSE(inksMeet(dynamic_cast<const Text&>(*lines[i - 1]), dynamic_cast<const Text&>(*lines[i])))
                << "lines " << i - 1 << " and " << i;
        }
    }
}

// The worked case in plain numbers: five characters fit the limit of 18, so there is one line, at
// 0.7 * 30 = 21.
TEST(WrappedText, FiveCharactersAtSize30SitAt21) {
    TextStage stage;
    auto group = stage.block({.text = "HELLO", .limit = 18, .size = 30});
    const auto lines = linesOf(*group);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "");
    EXPECT_EQ(lines[0].y, 0);
    EXPECT_EQ(lines[1].text, "HELLO");
    EXPECT_NEAR(lines[1].y, 21, 1e-9);
}

TEST(RetinaText, ATextWiderThanItsLimitIsShownSmallerToFitAndFitsAgainAfterAnUpdate) {
    TextStage stage;
    auto text =
        stage.text({.text = "ALL RIGHTS RESERVED", .x = 160, .y = 50, .size = 30, .emboss = true, .maxWidth = 100});
    // At the usual scale of 0.5 this text would be wider than 100 points, so its scale is lowered
    // until the width equals the limit.
    EXPECT_NEAR(text->contentBounds().width(), 100, 1e-6);
    EXPECT_LT(text->xScale, 0.5);
    EXPECT_EQ(text->yScale, text->xScale) << "shrunk evenly";
    EXPECT_EQ(text->x, 160) << "about its anchor";
    EXPECT_EQ(text->labelShadow()->xScale, text->xScale) << "the copies at the text's scale";
    // The fit is worked out anew on each update and not carried over: the short text returns to
    // 0.5, and the long one after it shrinks again.
    text->updateText("OK");
    EXPECT_EQ(text->xScale, 0.5) << "a text that fits is shown at half its made size";
    text->updateText("ALL RIGHTS RESERVED AGAIN");
    EXPECT_NEAR(text->contentBounds().width(), 100, 1e-6);
    // Without maxWidth no fitting takes place, however long the text is.
    auto unlimited = stage.text({.text = "ALL RIGHTS RESERVED", .size = 30});
    EXPECT_EQ(unlimited->xScale, 0.5);
}

TEST(WrappedText, ABlockWithALineWiderThanItsLimitShowsEveryLineSmallerByOneShare) {
    TextStage stage;
    // The twelve W fill the limit of 12 characters, so "I" wraps to a line of its own. With the
    // empty first line that makes three children.
    auto group = stage.block({.text = "WWWWWWWWWWWW I", .limit = 12, .size = 30, .maxWidth = 120});
    ASSERT_EQ(group->numChildren(), 3u);
    const auto& wide = *group->child(1);
    const auto& narrow = *group->child(2);
    EXPECT_NEAR(wide.contentBounds().width(), 120, 1e-6);
    // The narrow line would fit at 0.5 by itself, but the widest line sets the scale for all, so
    // the letters of a block keep one size.
    EXPECT_EQ(narrow.xScale, wide.xScale) << "one size for the block";
    EXPECT_LT(wide.xScale, 0.5);
    // Two steps of 0.7 * 30 = 21 give 42: the spacing comes from the size asked for and is not
    // reduced with the letters.
    EXPECT_NEAR(narrow.y, 42, 1e-9) << "the lines keep their places";
    auto fits = stage.block({.text = "I", .limit = 12, .size = 30, .maxWidth = 120});
    EXPECT_EQ(fits->child(1)->xScale, 0.5);
}

}  // namespace
}  // namespace nz::controls
