// The text-effects kit: the character set, wrapping at spaces, spacing,
// alignment of the block and of its lines, drop shadows, the origin marker,
// the clean-up, a family nobody knows, and a screenshot of a caption.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/headless/harness.h"
#include "platform/textfx/textfx.h"

using namespace nz::platform;

namespace {

// The captions' set: digits, capitals with A, O and U with diaeresis (Latin-1 bytes), and signs.
const std::string kCaptionSet = "0123456789A\xC4" "BCDEFGHIJKLMNO\xD6" "PQRSTU\xDC" "VWXYZ'*@():,$.!-%+?;#/_";

// Each stage has its own harness and so its own kit, which keeps the text and font counts of one
// test out of another.
struct TextStage {
    nz::platform::headless::Harness harness;
    textfx::TextFx& kit() { return harness.runtime().textfx(); }
    display::Display& display() { return harness.runtime().display(); }
    std::shared_ptr<const textfx::VectorFont> font(double size = 26) {
        return kit().newVectorFont("DejaVu Sans", size, kCaptionSet);
    }
};

// The content bounds of every glyph picture of the text.
display::Bounds glyphBounds(const textfx::TextObject& t) {
    // Grows from a default Bounds, so a text without glyphs gives that default back.
    display::Bounds b;
    for (const auto& g : t.glyphs().children()) b.add(g->contentBounds());
    return b;
}

// The glyphs' centre heights, one per line.
std::set<double> lineHeights(const textfx::TextObject& t) {
    std::set<double> ys;
    // The set merges only exactly equal heights, so this counts lines correctly only while all
    // glyphs of a line share the very same y. A line without glyphs adds nothing.
    for (const auto& g : t.glyphs().children()) ys.insert(g->y);
    return ys;
}

}  // namespace

TEST(TextFx, OnlyCharactersOfTheSetAreDrawnWhateverTheirEncoding) {
    TextStage s;
    // The literals are split after the escape because B and C are hex digits too: "\xC4BC" would
    // be read as one oversized escape.
    for (const char* text : {"\xC3\x84" "BC abc", "\xC4" "BC abc"}) {  // UTF-8, then Latin-1
        auto t = s.kit().newText(s.font(), {.text = text});
        ASSERT_EQ(t->lines().size(), 1u);
        // Both inputs come back as UTF-8, so the one-byte \xC4 is expected as \xC3\x84.
        EXPECT_EQ(t->lines()[0], "\xC3\x84" "BC") << "lower case is not in the set, and leaves no space behind";
        // Three characters, although the line is four bytes long.
        EXPECT_EQ(t->glyphCount(), 3u);
    }
    // Compares the pointers, so the kit must hand out the same font object again and not an equal
    // copy.
    EXPECT_EQ(s.kit().newVectorFont("DejaVu Sans", 26, kCaptionSet), s.font()) << "the same font twice is one font";
    EXPECT_NE(s.font(30), s.font());
}

TEST(TextFx, LongCaptionsWrapAtSpacesWithinTheWidth) {
    struct Case {
        std::string text;
        double size, wrap, spacing;
        std::size_t lines;
    };
    const Case cases[] = {
        {"LOADING...LEVEL 12", 30, 0, 1, 1},
        {"SELECT A LEVEL", 26, 320, 1, 1},
        {"TAP A ZINDLE TO FIRE IT AT THE HIDDEN OBJECT, THEN GUESS ITS SHAPE BEFORE THE CLOCK RUNS OUT", 18, 180,
         -2, 0},
        {"ONE\nTWO THREE", 18, 0, 0, 2},
        {"SUPERCALIFRAGILISTIC WORD", 30, 100, 0, 2},  // a word wider than the width keeps a line of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStage s;
        auto font = s.font(c.size);
        auto t = s.kit().newText(font, {.text = c.text, .x = 160, .y = 240, .wrapWidth = c.wrap, .charSpacing = c.spacing});
        if (c.lines > 0) {
            EXPECT_EQ(t->lines().size(), c.lines);
        }
        // Each line must have its own height, so two lines laid on top of each other would fail
        // here.
        EXPECT_EQ(lineHeights(*t).size(), t->lines().size());
        std::string joined;
        for (const auto& line : t->lines()) joined += (joined.empty() ? "" : " ") + line;
        std::string expected = c.text;
        // The lines are joined with spaces, so a line break in the source text has to become a
        // space before the two can be compared.
        std::replace(expected.begin(), expected.end(), '\n', ' ');
        EXPECT_EQ(joined, expected) << "nothing lost, broken only at spaces";

        // How wide a line would be, asked of the kit itself.
        auto width = [&](const std::string& line) {
            // Measured without a wrap width, so the line stays whole, but with the case's own font
            // and spacing, so the width is comparable.
            return s.kit().newText(font, {.text = line, .charSpacing = c.spacing})->blockWidth();
        };
        for (std::size_t i = 0; i < t->lines().size(); ++i) {
            const auto& line = t->lines()[i];
            // A line without a space is a single word, which may be wider than the limit because
            // words are not split.
            if (c.wrap > 0 && line.find(' ') != std::string::npos) {
                EXPECT_LE(width(line), c.wrap) << line;
            }
            if (c.wrap > 0 && i + 1 < t->lines().size()) {
                const auto& next = t->lines()[i + 1];
                // Shows that no line was broken too early: with the first word of the next line
                // added, it would have been too wide. If the next line has no space, find gives
                // npos and substr takes all of it.
                EXPECT_GT(width(line + " " + next.substr(0, next.find(' '))), c.wrap) << "the next word did not fit";
            }
        }
        EXPECT_NEAR(glyphBounds(*t).width(), t->blockWidth(), 1e-9);
        // The SUPERCALIFRAGILISTIC case is left out because its first word alone may exceed the
        // width of 100.
        if (c.wrap > 0 && t->lines().size() > 1 && c.text.find("SUPER") == std::string::npos) {
            EXPECT_LE(glyphBounds(*t).width(), c.wrap);
        }
    }
}

TEST(TextFx, SpacingWidensTheLinesAndMovesTheLinesApart) {
    TextStage s;
    auto font = s.font();
    auto plain = s.kit().newText(font, {.text = "LEVEL\nSELECT"});
    auto spaced = s.kit().newText(font, {.text = "LEVEL\nSELECT", .charSpacing = 3, .lineSpacing = -5});
    // SELECT is the wider line in both texts, and its six letters have five gaps, so the block
    // grows by 3 * 5 = 15.
    EXPECT_NEAR(spaced->blockWidth() - plain->blockWidth(), 3 * 5, 1e-9) << "SELECT: five gaps";
    // Two lines have one gap between them, so the -5 counts once.
    EXPECT_NEAR(spaced->blockHeight() - plain->blockHeight(), -5, 1e-9);
    auto ys = lineHeights(*spaced);
    ASSERT_EQ(ys.size(), 2u);
    // The set is sorted, so its first and last entries are the upper and the lower line.
    EXPECT_NEAR(*ys.rbegin() - *ys.begin(), font->lineHeight() - 5, 1e-9);

    // Tight spacing pulls letters together but never hides a point under its neighbour.
    auto tight = s.kit().newText(s.font(18), {.text = "WE.", .charSpacing = -2});
    auto w = tight->glyphs().child(0)->contentBounds(), e = tight->glyphs().child(1)->contentBounds(),
         dot = tight->glyphs().child(2)->contentBounds();
    // Between two ordinary letters the spacing applies in full.
    EXPECT_NEAR(e.xMin - w.xMax, -2, 1e-9);
    // The point may slide under the E by at most a quarter of its own width: a point 4 wide may
    // overlap by 1, not by the full 2.
    EXPECT_GE(dot.xMin - e.xMax, -0.25 * dot.width() - 1e-9);
}

// Lines -7 apart at 18 points would run into each other: the whole text's lines
// are eased apart just far enough to leave one point between the closest two.
TEST(TextFx, ATightLineSpacingNeverRunsLinesIntoEachOther) {
    TextStage s;
    auto font = s.font(18);
    // The second line has a Q and a comma reaching down and the third has dots reaching up, so the
    // gaps between the lines differ and the closest pair sets the spacing.
    auto t = s.kit().newText(font, {.text = "AB\nQ,J\n\xC4" "CD", .lineSpacing = -7});
    std::map<double, display::Bounds> inks;  // by line
    for (const auto& g : t->glyphs().children()) {
        // The cast is unchecked and relies on every child of glyphs() being a display::Text.
        const auto& glyph = static_cast<const display::Text&>(*g);
        // Ink bounds are in the glyph's own coordinates, so they are mapped to content coordinates
        // before glyphs of one line are put together.
        inks[g->y].add(g->contentTransform().map(glyph.inkBounds()));
    }
    ASSERT_EQ(inks.size(), 3u);
    std::vector<double> middles, gaps;
    // Stops one short of the end since each step compares a line with the next. Three lines give
    // two entries in each list; the check above rules out an empty map, where std::next would be
    // invalid.
    for (auto it = inks.begin(); std::next(it) != inks.end(); ++it) {
        middles.push_back(std::next(it)->first - it->first);
        gaps.push_back(std::next(it)->second.yMin - it->second.yMax);
    }
    EXPECT_NEAR(middles[0], middles[1], 1e-9) << "one spacing for the whole text";
    // Proves that the lines were eased apart: without that, the distance would be exactly the line
    // height less 7.
    EXPECT_GT(middles[0], font->lineHeight() - 7);
    EXPECT_NEAR(std::min(gaps[0], gaps[1]), 1, 1e-9) << "a point of air between the closest lines";
    // Two distances plus one line height: with a distance of 16 and a line height of 20 that makes
    // 52.
    EXPECT_NEAR(t->blockHeight(), 2 * middles[0] + font->lineHeight(), 1e-9);
}

TEST(TextFx, TheOriginSitsWhereTheAlignmentsSay) {
    using textfx::Align;
    using textfx::VerticalAlign;
    TextStage s;
    for (Align ax : {Align::Left, Align::Center, Align::Right}) {
        for (VerticalAlign ay : {VerticalAlign::Top, VerticalAlign::Center, VerticalAlign::Bottom}) {
            auto t = s.kit().newText(s.font(), {.text = "AB", .x = 100, .y = 200, .alignX = ax, .alignY = ay});
            auto b = glyphBounds(*t);
            // Picks the edge or middle of the block that the alignment names; that point has to
            // fall on the given x, and likewise for y.
            double expectX = ax == Align::Left ? b.xMin : ax == Align::Center ? (b.xMin + b.xMax) / 2 : b.xMax;
            double expectY = ay == VerticalAlign::Top ? b.yMin : ay == VerticalAlign::Center ? (b.yMin + b.yMax) / 2 : b.yMax;
            EXPECT_NEAR(expectX, 100, 1e-9);
            EXPECT_NEAR(expectY, 200, 1e-9);
        }
    }
    for (Align line : {Align::Left, Align::Center, Align::Right}) {
        auto t = s.kit().newText(s.font(), {.text = "WWWW\nI", .lineAlign = line});
        const auto& g = t->glyphs().children();
        ASSERT_EQ(g.size(), 5u);
        auto first = g[0]->contentBounds(), lastOfFirst = g[3]->contentBounds(), single = g[4]->contentBounds();
        // The distance between the two lines' left edges, right edges or centres, whichever the
        // alignment should bring together, so 0 is right in all three cases.
        double want = line == Align::Left     ? first.xMin - single.xMin
                      : line == Align::Right  ? lastOfFirst.xMax - single.xMax
                                              : (first.xMin + lastOfFirst.xMax) / 2 - (single.xMin + single.xMax) / 2;
        EXPECT_NEAR(want, 0, 1e-9);
    }
}

TEST(TextFx, ADropShadowFollowsTheGlyphsAtItsOffsetAndAlpha) {
    TextStage s;
    auto t = s.kit().newText(s.font(), {.text = "LOADING 7", .color = display::Color::rgb255(255, 100, 0),
                                        .shadow = textfx::Shadow{.dx = 1, .dy = 2, .alpha = 0.5}});
    // Stops the test on a mismatch, because the loop reads both groups with the same index.
    ASSERT_EQ(t->shadowGlyphs().numChildren(), t->glyphCount());
    for (std::size_t i = 0; i < t->glyphCount(); ++i) {
        auto glyph = t->glyphs().child(i)->contentBounds();
        auto shade = t->shadowGlyphs().child(i)->contentBounds();
        EXPECT_NEAR(shade.xMin - glyph.xMin, 1, 1e-9);
        EXPECT_NEAR(shade.yMin - glyph.yMin, 2, 1e-9);
        // No shadow colour was given, so black is expected at the alpha asked for; 0.5 is exact in
        // a float, which lets the colours be compared for equality.
        EXPECT_EQ(t->shadowGlyphs().child(i)->fill, (display::Color{0, 0, 0, 0.5f}));
        EXPECT_EQ(t->glyphs().child(i)->fill, display::Color::rgb255(255, 100, 0));
    }
    EXPECT_LT(t->indexOf(t->shadowGlyphs()).value(), t->indexOf(t->glyphs()).value()) << "drawn under the glyphs";

    t->setShadow(std::nullopt);
    EXPECT_EQ(t->shadowGlyphs().numChildren(), 0u);
    t->setText("LEVEL 12");
    // LEVEL and 12 make seven; the space has no glyph.
    EXPECT_EQ(t->glyphCount(), 7u);
    // Setting a new text builds the glyphs again, and that must not bring the dropped shadow back.
    EXPECT_EQ(t->shadowGlyphs().numChildren(), 0u);
}

TEST(TextFx, TheOriginMarkerShowsOnlyWhenAsked) {
    TextStage s;
    auto hidden = s.kit().newText(s.font(), {.text = "A"});
    auto shown = s.kit().newText(s.font(), {.text = "A", .showOrigin = true});
    EXPECT_FALSE(hidden->isOriginShown());
    EXPECT_TRUE(shown->isOriginShown());
    shown->showOrigin(false);
    EXPECT_FALSE(shown->isOriginShown());
}

TEST(TextFx, CleanUpRemovesEveryTextOfTheKit) {
    TextStage s;
    auto layer = s.display().newGroup();
    auto a = s.kit().newText(s.font(), {.text = "ONE"}, layer.get());
    auto b = s.kit().newText(s.font(), {.text = "TWO"}, layer.get());
    auto c = s.kit().newText(s.font(18), {.text = "THREE"});
    auto others = s.display().newRect(0, 0, 1, 1);
    b->removeSelf();  // one already gone
    // Three were made and one removed itself, so the kit must stop counting a text that goes
    // without its help.
    EXPECT_EQ(s.kit().textCount(), 2u);
    s.kit().cleanUp();
    EXPECT_EQ(s.kit().textCount(), 0u);
    EXPECT_EQ(s.kit().fontCount(), 0u);
    EXPECT_TRUE(a->isRemoved());
    EXPECT_TRUE(c->isRemoved());
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_FALSE(others->isRemoved()) << "only the kit's texts";
    a->setText("LATER");  // harmless on a removed text
    EXPECT_EQ(a->glyphCount(), 0u);
    // A second clean-up finds nothing left and must simply return.
    s.kit().cleanUp();
}

TEST(TextFx, AFamilyNobodyKnowsFallsBackWithOneConsoleLine) {
    TextStage s;
    auto font = s.kit().newVectorFont("NoSuchFamilyAnywhere", 20, kCaptionSet);
    auto t1 = s.kit().newText(font, {.text = "ABC"});
    // Another size makes a second font of the same unknown family, yet the console line below is
    // expected only once.
    auto t2 = s.kit().newText(s.kit().newVectorFont("NoSuchFamilyAnywhere", 30, kCaptionSet), {.text = "ABC"});
    const auto& lines = s.harness.consoleLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("NoSuchFamilyAnywhere") != std::string::npos; }),
              1);
    EXPECT_EQ(t1->glyphCount(), 3u);
    EXPECT_GT(t1->blockWidth(), 0) << "drawn in the fallback";
    // A size of 0 gives no font at all, and a text made with a null font is still an object, only
    // without glyphs.
    EXPECT_EQ(s.kit().newVectorFont("DejaVu Sans", 0, kCaptionSet), nullptr);
    EXPECT_EQ(s.kit().newText(nullptr, {.text = "ABC"})->glyphCount(), 0u);
}

// Writes the loading caption and the help bubble's text into "screens/" of
// the working folder, for a person to look at.
TEST(TextFx, ScreenshotOfWrappedShadowedCaptions) {
    TextStage s;
    // Made before the captions so that it is drawn behind them.
    auto back = s.display().newRect(160, 240, 320, 480);
    back->setFillColor(70, 110, 160);
    auto caption = s.kit().newVectorFont("Comic Neue:bold", 30, kCaptionSet);
    auto small = s.kit().newVectorFont("Comic Neue:bold", 18, kCaptionSet);
    auto orange = display::Color::rgb255(255, 100, 0);
    auto loading = s.kit().newText(caption, {.text = "LOADING...LEVEL 12", .x = 160, .y = 120,
                                             .wrapWidth = 240, .charSpacing = 1, .lineSpacing = -5,
                                             .color = orange, .shadow = textfx::Shadow{}});
    auto help = s.kit().newText(small, {.text = "TAP A ZINDLE TO FIRE IT AT THE HIDDEN OBJECT. EACH HIT DRAWS A LINE "
                                                "ON ITS OUTLINE. \xC4, \xD6 AND \xDC TOO!",
                                        .x = 160, .y = 300, .wrapWidth = 180, .charSpacing = -2, .lineSpacing = -7,
                                        .showOrigin = true, .color = orange, .shadow = textfx::Shadow{.dx = 0}});
    // The caption has a single space, so two lines mean that it was broken exactly there.
    EXPECT_EQ(loading->lines().size(), 2u);
    EXPECT_GE(help->lines().size(), 4u);
    const auto folder = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(folder);
    // Only the writing of the picture is checked, not what it shows.
    EXPECT_TRUE(s.harness.screenshot(folder / "textfx_captions.png"));
}
