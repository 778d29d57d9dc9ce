// A win writes "levels.dat" and "achievement.dat" entry by entry, whatever
// shape they were left in: entry N stays entry N, a short list grows, a long
// one keeps its tail, a damaged entry is read as 0, written as 0 and reported.
#include <gtest/gtest.h>

#include "game_support.h"
#include "platform/runtime/runtime.h"

namespace nz::game::testing {
namespace {

// Appends n zeros to head with commas between them; an empty head starts the list itself, so
// zeros(2) is "0,0" and zeros(2, "1") is "1,0,0". The result has n entries more than head.
std::string zeros(int n, std::string head = "") {
    for (int i = 0; i < n; ++i) head += head.empty() ? "0" : ",0";
    return head;
}

TEST(ProgressFiles, AWinOfLevelThreeKeepsEveryEntryAtItsLevelWhateverTheDamage) {
    // One saved list: what lies on disk before the level opens, the exact text expected after the
    // win, and the console line the damage must cause, or none when the list is merely short or
    // long.
    struct File {
        std::string stored, written;
        std::optional<std::string> line;
    };
    struct Case {
        const char* what;
        File levels, achievements;
    };
    const std::string notAState = "levels.dat: entry 2 is not a level state; it counts as locked (level 1 is always "
                                  "open) and is written back as 0";
    const std::string firstEmpty = "levels.dat: entry 1 is not a level state; it counts as locked (level 1 is always "
                                   "open) and is written back as 0";
    // Shared tail of the achievement messages; each case puts the file and entry number in front.
    const std::string noWin = "; it counts as no first win recorded and is written back as 0";
    // The win sets entry 3 to 1 in both lists, and in "levels.dat" it also lifts entry 4 from 0 or
    // junk to -1, while a 1 already there stays. So "1, -1 ,7,1" becomes "1,-1,1,1": blanks are
    // dropped, 7 is reported, entry 4 is untouched. A -1 is a valid level state but damage in
    // "achievement.dat". In the long case 2 + 127 and 4 + 125 both make 129 entries, so the tail
    // is neither cut nor grown.
    const std::vector<Case> cases = {
        {"empty", {"", "0,0,1,-1", firstEmpty}, {"", "0,0,1", "achievement.dat: entry 1 is not 0 or 1" + noWin}},
        {"a leading comma",
         {",1,0", "0,1,1,-1", firstEmpty},
         {",1", "0,1,1", "achievement.dat: entry 1 is not 0 or 1" + noWin}},
        {"no numbers",
         {"1,x,0,junk", "1,0,1,-1",
          "levels.dat: 2 entries, the first entry 2, are not level states; they count as locked (level 1 is always "
          "open) and are written back as 0"},
         {"1,x,0", "1,0,1", "achievement.dat: entry 2 is not 0 or 1" + noWin}},
        {"numbers of no state, blanks",
         {"1, -1 ,7,1\n", "1,-1,1,1", "levels.dat: entry 3 is not a level state; it counts as locked (level 1 is "
                                      "always open) and is written back as 0"},
         {"1,-1,0,1", "1,0,1,1", "achievement.dat: entry 2 is not 0 or 1" + noWin}},
        {"short", {"1,-1", "1,-1,1,-1", {}}, {"1", "1,0,1", {}}},
        {"long", {zeros(127, "1,-1"), zeros(125, "1,-1,1,-1"), {}}, {zeros(130), zeros(127, "0,0,1"), {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        g.writeFile("levels.dat", c.levels.stored);
        g.writeFile("achievement.dat", c.achievements.stored);
        g.open("level3");
        g.pick(0);
        g.guessRight();
        // The files are compared only once the win has gone through.
        ASSERT_TRUE(g.level().gameOverPanel());
        EXPECT_EQ(g.file("levels.dat"), c.levels.written);
        EXPECT_EQ(g.file("achievement.dat"), c.achievements.written);
        for (const auto* file : {&c.levels, &c.achievements}) {
            if (file->line) {
                EXPECT_TRUE(g.sawLine(*file->line)) << *file->line;
            }
        }
        const auto& lines = g.harness.consoleLines();
        // Counting all ".dat: " lines catches what sawLine cannot: a report made twice, or one for
        // a list that is not damaged.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find(".dat: ") != std::string::npos; }),
                  (c.levels.line ? 1 : 0) + (c.achievements.line ? 1 : 0));
    }
}

// A list too big to read is damaged: the game plays from the default, and the
// win's save replaces the file with it, this win included.
TEST(ProgressFiles, AWinReplacesListsTooBigToReadWithTheDefaultAndTheWin) {
    TestGame g;
    // "1" and 40,000 times ",0" make 80,001 bytes, past the limit of 65,536. The leading 1 would
    // show in the saved file if any of this list were used.
    const std::string tooBig = zeros(40'000, "1");  // 80 KB of entries
    g.writeFile("levels.dat", tooBig);
    g.writeFile("achievement.dat", tooBig);
    g.open("level3");
    g.pick(0);
    g.guessRight();
    ASSERT_TRUE(g.level().gameOverPanel());
    // Both defaults have 122 entries: 4 + 118 here and 3 + 119 below.
    EXPECT_EQ(g.file("levels.dat"), zeros(118, "0,0,1,-1"));
    EXPECT_EQ(g.file("achievement.dat"), zeros(119, "0,0,1"));
    for (const char* name : {"levels.dat", "achievement.dat"}) {
        EXPECT_TRUE(g.sawLine((g.harness.documentsDir() / name).string() +
                              ": larger than 65536 bytes, read as damaged; the default is used and the next save "
                              "replaces it"))
            << name;
    }
}

}  // namespace
}  // namespace nz::game::testing
