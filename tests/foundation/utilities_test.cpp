// The pure helpers: comma lists, number text, word wrap and geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/strings.h"

namespace nz::foundation {
namespace {

using List = std::vector<std::string>;

// The functions under test take values and return new ones, so the cases share no state and rows
// can be added freely. explode() and implode() undo each other except for leading empty entries,
// and explode() also serves to cut the output of wrap() into lines. The geometry functions work in
// screen coordinates, where y grows downwards. Text is compared exactly, computed coordinates and
// angles mostly within a small tolerance.
TEST(Explode, SplitsAtEveryPlainSeparatorKeepingEmptyPieces) {
    struct Case {
        std::string separator, text;
        List pieces;
    };
    // The number of pieces is one more than the number of separators: "a,,b" has two and gives
    // three pieces. By the same rule an empty text gives one empty piece and not an empty list.
    const Case cases[] = {
        {",", "0,1,-1", {"0", "1", "-1"}},
        {",", "a,,b", {"a", "", "b"}},
        {",", ",a", {"", "a"}},
        {",", "a,", {"a", ""}},
        {",", "", {""}},
        {",", "abc", {"abc"}},
        {"\n", "one\ntwo", {"one", "two"}},
        {".", "a.b", {"a", "b"}},  // plain text, not a pattern
        {"::", "a::b:c", {"a", "b:c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pieces = explode(c.separator, c.text);
        // Stops here on nullopt, because the next check dereferences the result.
        ASSERT_TRUE(pieces.has_value());
        EXPECT_EQ(*pieces, c.pieces);
    }
    // An empty separator marks no place to split and gives nullopt, so callers with a fixed
    // separator may dereference the result directly.
    EXPECT_FALSE(explode("", "a,b").has_value());
}

TEST(Implode, JoinsAndDropsOnlyLeadingEmptyEntries) {
    struct Case {
        List list;
        std::string joined;
    };
    // Empty entries count once a filled one has come before them: "a", "" gives "a,", while "",
    // "a" gives just "a".
    const Case cases[] = {
        {{"", "a"}, "a"},         {{"", "", "a"}, "a"},        {{"a", "", "b"}, "a,,b"},
        {{}, ""},                 {{"", "a", "b"}, "a,b"},     {{"0", "1", "-1"}, "0,1,-1"},
        {{"a", ""}, "a,"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(implode(",", c.list), c.joined);
    }
}

TEST(Implode, RoundTripOfExplodeLosesOnlyALeadingEmptyEntry) {
    struct Case {
        std::string text, back;
    };
    // ",,1,0" splits into four entries but joins to "1,0", so the entries that remain move to
    // lower positions.
    const Case cases[] = {{"0,1,-1", "0,1,-1"}, {"a,,b", "a,,b"}, {"a,", "a,"}, {",a", "a"}, {",,1,0", "1,0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(implode(",", *explode(",", c.text)), c.back) << c.text;
    }
}

TEST(CommaValue, GroupsTheLeadingWholePartOnly) {
    struct Case {
        double number;
        std::string text;
    };
    // Groups are counted from the right of the whole part. The sign takes no place, so -999 gets
    // no comma, and digits after the point stay ungrouped.
    const Case cases[] = {
        {1000, "1,000"},       {999, "999"},         {1234567, "1,234,567"}, {-1234, "-1,234"},
        {123, "123"},          {0, "0"},             {1234.5, "1,234.5"},    {-999, "-999"},
        {100000, "100,000"},   {-1234567.25, "-1,234,567.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(comma_value(c.number), c.text) << c.number;
    }
    // A number given as text keeps all its decimals.
    EXPECT_EQ(comma_value("12345.678901"), "12,345.678901");
}

TEST(Wrap, BreaksBeforeTheWordThatWouldOverflow) {
    struct Case {
        std::string text;
        int limit;
        std::string indent;
        std::optional<std::string> first;
        std::string wrapped;
    };
    // The limit is inclusive and counts the indent. "abc def" has 7 characters and fits a limit of
    // 7, but with an indent of two it needs 9 and breaks at 8. An empty first indent gives that
    // line its two places back.
    const Case cases[] = {
        {"abc def ghi", 7, "", std::nullopt, "abc def\nghi"},
        {"abc def ghi", 6, "", std::nullopt, "abc\ndef\nghi"},
        {"abcdefghijk", 5, "", std::nullopt, "abcdefghijk"},     // a long word stays whole
        {"ab abcdefghijk cd", 5, "", std::nullopt, "ab\nabcdefghijk\ncd"},
        {"abc def ", 7, "", std::nullopt, "abc def "},           // trailing white space stays
        {"abc def ghi", 8, "  ", std::nullopt, "  abc\n  def\n  ghi"},
        {"abc def ghi", 8, "  ", "", "abc def\n  ghi"},
        {"abc   def", 9, "", std::nullopt, "abc   def"},
        {"abc   def", 8, "", std::nullopt, "abc\ndef"},          // the whole run becomes the break
        {"", 10, "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.limit));
        // nullopt makes the first line use the common indent, while an empty string gives it none,
        // so the two must stay distinct on the way in.
        EXPECT_EQ(wrap(c.text, c.limit, c.indent, c.first ? std::optional<std::string_view>(*c.first) : std::nullopt),
                  c.wrapped);
    }
}

TEST(Wrap, NoLineExceedsTheLimitUnlessOneWordDoes) {
    const std::string text =
        "Use the tab at the top of the screen to try each zindle on each level and see which works best";
    // The longest words have 6 letters and the indent takes 2, so 8 is the smallest limit that
    // each line can keep.
    for (int limit = 8; limit <= 40; ++limit) {
        const auto lines = explode("\n", wrap(text, limit, "> "));
        for (const auto& line : *lines) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(limit)) << limit << ": " << line;
        }
    }
}

TEST(RotatePoint, TurnsClockwiseOnTheScreen) {
    struct Case {
        double x, y, cx, cy, degrees, ex, ey;
    };
    // The point is turned about the centre by its offset: (12, 5) around (2, 5) has the offset
    // (10, 0), which 180 degrees turns into (-10, 0), giving (-8, 5).
    const Case cases[] = {
        {10, 0, 0, 0, 90, 0, 10},       // right of the centre goes below it
        {10, 0, 0, 0, -90, 0, -10},
        {0, -5, 0, 0, 90, 5, 0},        // above goes right
        {12, 5, 2, 5, 180, -8, 5},
        {3, 4, 3, 4, 45, 3, 4},         // the centre itself stays
        {1, 0, 0, 0, 360, 1, 0},
    };
    for (const auto& c : cases) {
        const auto p = rotatePoint(c.x, c.y, c.cx, c.cy, c.degrees);
        // Sines and cosines of these angles are not exact in floating point, so an exact
        // comparison could fail.
        EXPECT_NEAR(p.x, c.ex, 1e-9);
        EXPECT_NEAR(p.y, c.ey, 1e-9);
    }
}

TEST(AngleBetween, IsTheHeadingClockwiseFromStraightUp) {
    struct Case {
        Point to;
        double degrees;
    };
    // Directions to the left are negative and those to the right positive, and straight down is
    // 180, not -180. Right and down by 10 each is 90 plus 45, so 135.
    const Case cases[] = {
        {{10, 0}, 90},  {{-10, 0}, -90}, {{0, 10}, 180}, {{0, -10}, 0},
        {{10, 10}, 135}, {{10, -10}, 45}, {{-10, 10}, -135}, {{-10, -10}, -45},
    };
    for (const auto& c : cases) {
        const double a = angleBetween({0, 0}, c.to);
        // Targets straight above or below have no horizontal distance, where a plain quotient of
        // the two distances would divide by zero.
        EXPECT_TRUE(std::isfinite(a));
        EXPECT_NEAR(a, c.degrees, 1e-9) << c.to.x << "," << c.to.y;
    }
    // Two equal points have no direction, and the result is fixed at 0.
    EXPECT_EQ(angleBetween({4, 4}, {4, 4}), 0);
    // The offsets are 3 and 4, so the distance is 5.
    EXPECT_NEAR(distanceBetween({1, 2}, {4, 6}), 5, 1e-12);
}

}  // namespace
}  // namespace nz::foundation
