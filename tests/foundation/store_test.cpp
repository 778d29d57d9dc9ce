// The small-value store, seen in the documents folder and on the console.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "foundation_support.h"
#include "platform/storage/file_lock.h"

namespace nz::foundation {
namespace {

using testing::TestGame;
namespace fs = std::filesystem;

// What the folder holds besides the given names and the lock file that saves
// take (temporary files left behind).
std::vector<std::string> strayFiles(const fs::path& folder, std::initializer_list<std::string_view> expected) {
    std::vector<std::string> stray;
    // The iterator follows no fixed order, so a caller that compares the list must sort it first.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end() &&
            name != platform::storage::kDocumentsLockName)
            stray.push_back(name);
    }
    return stray;
}

TEST(ValueStore, SavesTheValueExactlyAndReadsItBack) {
    TestGame game;
    auto& store = game.foundation->store();
    store.saveValue("levels.dat", "0,1,-1");
    // Reads the file directly, because a line end added by the save and cut off by the load would
    // not show through the store.
    EXPECT_EQ(testing::readFile(game.harness.documentsDir() / "levels.dat"), "0,1,-1");  // no line end
    EXPECT_EQ(store.loadValue("levels.dat"), "0,1,-1");
    store.saveValue("levels.dat", "1");  // a shorter value replaces the whole file
    // The default "x" would come back if the file were not found, so "1" can only be the saved
    // value.
    EXPECT_EQ(store.loadValue("levels.dat", "x"), "1");
    EXPECT_TRUE(strayFiles(game.harness.documentsDir(), {"levels.dat"}).empty());
    EXPECT_TRUE(game.lines().empty());
}

// A missing file, a folder and a pipe under the asked name all give the default, and none of them
// prints a line. Only a readable file, even an empty one, supplies a value of its own.
TEST(ValueStore, MissingEmptyAndUnreadableFiles) {
    TestGame game;
    auto& store = game.foundation->store();
    EXPECT_EQ(store.loadValue("music.dat", "1"), "1");
    // Without a default the result is nullopt, which lets a caller tell a missing file from a
    // saved empty value.
    EXPECT_EQ(store.loadValue("music.dat"), std::nullopt);
    testing::writeFile(game.harness.documentsDir() / "sfx.dat", "");
    EXPECT_EQ(store.loadValue("sfx.dat", "1"), "");  // empty is a value, not the default
    fs::create_directory(game.harness.documentsDir() / "share.dat");
    EXPECT_EQ(store.loadValue("share.dat", "1"), "1");
    // A pipe with nobody writing to it would hold the game at its first read.
    ASSERT_EQ(::mkfifo((game.harness.documentsDir() / "tips.dat").c_str(), 0600), 0);
    EXPECT_EQ(store.loadValue("tips.dat", "1"), "1");
    EXPECT_TRUE(game.lines().empty());
}

TEST(ValueStore, RefusesNamesOutsideTheDocumentsFolder) {
    TestGame game;
    auto& store = game.foundation->store();
    const fs::path outside = game.harness.documentsDir().parent_path() / "nz-store-escape.dat";
    // A file left by an earlier run would make the exists() check at the end fail without cause.
    fs::remove(outside);
    // The last name is absolute: joining it to a folder with the path operator drops the folder
    // and keeps the absolute path alone, so it needs refusing just as ".." does.
    for (const char* name : {"../nz-store-escape.dat", "", "..", "/tmp/nz-store-escape.dat"}) {
        store.saveValue(name, "x");
        EXPECT_EQ(store.loadValue(name, "d"), "d") << name;
    }
    EXPECT_FALSE(fs::exists(outside));
    // Four names are each saved and loaded, eight calls in all, and four lines come out.
    EXPECT_EQ(game.newLines().size(), 4u);
}

TEST(ValueStore, AFailedSaveKeepsTheOldValueAndPrintsOneLine) {
    struct Case {
        const char* what;
        std::string value;
        std::string error;
    };
    const Case cases[] = {
        {"read-only folder", "1,1,1", "Permission denied"},
        // The new value goes in beside the file, so the file's own lock must be asked first.
        {"locked file in a writable folder", "1,1,1", "Permission denied"},
        {"write failing half-way", std::string(4096, '1'), "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, since the cases change the permissions of the folder and of
        // the file in it.
        TestGame game;
        auto& store = game.foundation->store();
        const fs::path docs = game.harness.documentsDir();
        store.saveValue("levels.dat", "0,0,0");
        // Clears the console, so that the comparison after the failed save sees that save's output
        // alone.
        game.newLines();
        {
            // Both guards start empty, and each case fills one. They end with this block, so the
            // permissions are restored and the file is read back outside their effect.
            std::optional<testing::AsUnprivilegedUser> user;
            std::optional<testing::FileSizeLimit> limit;
            // Turning one side into a string_view makes this compare the characters; two plain
            // char pointers would compare addresses.
            if (c.what == std::string_view("read-only folder")) {
                // The permissions change before the user does, because an unprivileged user may
                // not change those of files it does not own.
                fs::permissions(docs, fs::perms::owner_read | fs::perms::owner_exec);
                user.emplace();
            } else if (c.what == std::string_view("locked file in a writable folder")) {
                // The folder is open to everybody here, so only the permissions of the file itself
                // can stop the save.
                fs::permissions(docs, fs::perms::all);
                fs::permissions(docs / "levels.dat", fs::perms::none);
                user.emplace();
            } else {
                // The old value of 5 bytes is already on disk. The new one has 4096 bytes, so
                // writing it runs into the limit of 100 part of the way through.
                limit.emplace(100);
            }
            store.saveValue("levels.dat", c.value);
        }
        fs::permissions(docs, fs::perms::owner_all);
        // The locked file has no permissions at all at this point, so they are given back before
        // loadValue() reads it.
        fs::permissions(docs / "levels.dat", fs::perms::owner_read | fs::perms::owner_write);
        // The line names the file asked for, not the temporary one, followed by the system's error
        // text.
        EXPECT_EQ(game.newLines(), std::vector<std::string>{(docs / "levels.dat").string() + ": " + c.error});
        EXPECT_EQ(store.loadValue("levels.dat"), "0,0,0");
        EXPECT_TRUE(strayFiles(docs, {"levels.dat"}).empty());
    }
}

// Nothing the game writes comes near 64 KiB: a bigger file is damaged. It
// gives one line and the default, and the next save replaces it whole.
TEST(ValueStore, AFileOverTheBoundIsDamagedAndTheNextSaveReplacesIt) {
    TestGame game;
    auto& store = game.foundation->store();
    const fs::path docs = game.harness.documentsDir();
    // The bound itself is allowed: 65536 bytes load as a value, and one byte more counts as
    // damaged.
    const std::string atBound(ValueStore::kMaxValueBytes, '1');
    const std::string overBound = atBound + "1";
    testing::writeFile(docs / "sfx.dat", atBound);
    EXPECT_EQ(store.loadValue("sfx.dat", "1"), atBound);
    testing::writeFile(docs / "levels.dat", overBound);
    // The file holds nothing but the digit 1, so "1,0" cannot be a shortened read of it.
    EXPECT_EQ(store.loadValue("levels.dat", "1,0"), "1,0");
    // A single line also shows that loading the file at the bound printed nothing.
    EXPECT_EQ(game.newLines(), std::vector<std::string>{(docs / "levels.dat").string() +
                                                        ": larger than 65536 bytes, read as damaged; the default "
                                                        "is used and the next save replaces it"});
    store.saveValue("levels.dat", "1,1");
    EXPECT_EQ(testing::readFile(docs / "levels.dat"), "1,1");
    EXPECT_TRUE(strayFiles(docs, {"levels.dat", "sfx.dat"}).empty());
    EXPECT_TRUE(game.newLines().empty());
}

// A save cut short leaves ".NAME.XXXXXX" behind; start-up removes those, and
// nothing else that merely looks like them.
TEST(ValueStore, StartUpRemovesTheTemporariesOfSavesCutShort) {
    TestGame game;
    const fs::path docs = game.harness.documentsDir();
    // Only the first two names fit: a leading dot, a file name, a dot and exactly six letters or
    // digits at the end. The others have five characters, an extra ending, no leading dot, no
    // ending of that form, or a hyphen among the six.
    for (const char* name : {".levels.dat.a1B2c3", ".level3.bestscore.dat.ZZZZZZ", "levels.dat", ".levels.dat.a1B2c",
                             ".levels.dat.a1B2c3.keep", "levels.dat.a1B2c3", ".notes", ".levels.dat.a-B2c3"})
        testing::writeFile(docs / name, "x");
    // A fitting name is not enough, since a folder and a symbolic link that carry one must both
    // stay.
    fs::create_directory(docs / ".folder.dat.QWERTY");
    fs::create_symlink(docs / "levels.dat", docs / ".link.dat.QWERTY");
    // Building a second Foundation on the same runtime runs start-up again, now with the files in
    // place. It is fully constructed before the assignment destroys the first one.
    game.foundation = std::make_unique<Foundation>(game.runtime(), testing::testDeployment(), DebugSwitches{},
                                                   socialServicesOf(game.runtime().services()));
    // With no expected names the list holds everything but the lock file. Ten entries were created
    // and two must go, which leaves eight.
    std::vector<std::string> left = strayFiles(docs, {});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".folder.dat.QWERTY", ".levels.dat.a-B2c3", ".levels.dat.a1B2c",
                                              ".levels.dat.a1B2c3.keep", ".link.dat.QWERTY", ".notes", "levels.dat",
                                              "levels.dat.a1B2c3"}));
}

TEST(ValueStore, RemoveFileReportsEitherWay) {
    TestGame game;
    auto& store = game.foundation->store();
    store.saveValue("tips.dat", "0");
    // removeFile() returns its report and leaves the printing to the caller, which is why the test
    // prints it.
    game.runtime().console().print(store.removeFile("tips.dat"));
    game.runtime().console().print(store.removeFile("tips.dat"));
    const auto lines = game.newLines();
    // Stops the test here if a line is missing, because the checks below index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "file removed");
    EXPECT_EQ(lines[1], "file does not exist " + (game.harness.documentsDir() / "tips.dat").string() +
                            ": No such file or directory");
    EXPECT_FALSE(fs::exists(game.harness.documentsDir() / "tips.dat"));
}

}  // namespace
}  // namespace nz::foundation
