// Where the saved files and the resources are looked for.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fstream>

#include "platform/storage/storage.h"

namespace nz::platform::storage {
namespace {

// Checks how Storage chooses its folders from outside values. The documents and home tests run
// tables of strings through functions that take the environment as arguments, and the home test
// then repeats the lookup in the real process with HOME taken away for a moment. The resource test
// builds small install trees under the temporary folder and asks for the resource folder as parts
// of the tree come and go.
TEST(Storage, DocumentsFollowTheXdgRules) {
    const auto here = std::filesystem::current_path() / "documents";
    struct Case {
        std::string_view xdg;
        std::string_view home;
        std::filesystem::path expected;
    };
    // A relative path counts as unset at both steps: with "relative/data" the home decides, and
    // with "relative/home" as well the working folder is used.
    const Case cases[] = {
        {"/data", "/home/p", "/data/nimbet-zindles"},
        {"", "/home/p", "/home/p/.local/share/nimbet-zindles"},
        {"relative/data", "/home/p", "/home/p/.local/share/nimbet-zindles"},
        {"relative/data", "relative/home", here},
        {"", "", here},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        const auto dir = Storage::defaultDocumentsDirFrom(c.xdg, c.home, [&](std::string_view l) { lines.emplace_back(l); });
        EXPECT_EQ(dir, c.expected) << c.xdg << " | " << c.home;
        // Files kept under the working folder are said to be there, once.
        const std::vector<std::string> said = {
            "No home folder (HOME is unset and the password database names none); saved files go to " + here.string()};
        // Comparing whole vectors also checks the silence: a case that finds a proper folder must
        // report no line at all.
        EXPECT_EQ(lines, c.expected == here ? said : std::vector<std::string>{}) << c.xdg << " | " << c.home;
    }
}

// Without HOME (some service managers and sandboxes) the home comes from the password database.
TEST(Storage, TheHomeIsHomeElseThePasswordDatabasesEntry) {
    struct Case {
        std::string_view variable;
        std::string_view passwordHome;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/home/p", "/home/db", "/home/p"},
        {"", "/home/db", "/home/db"},
        {"relative", "/home/db", "/home/db"},
        {"", "relative", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Storage::homeDirFrom(c.variable, c.passwordHome), c.expected) << c.variable << " | " << c.passwordHome;
    }

    const passwd* entry = ::getpwuid(::getuid());
    // This stops the test before HOME is touched, so a failure here cannot leave the process
    // without it.
    ASSERT_NE(entry, nullptr);
    const char* saved = std::getenv("HOME");
    // The text is copied because unsetenv may invalidate what getenv returned; after that, saved
    // only tells whether HOME was set.
    const std::string home = saved != nullptr ? saved : "";
    ::unsetenv("HOME");
    const auto withoutHome = Storage::homeDir();
    const auto documents = Storage::defaultDocumentsDir();
    if (saved != nullptr) ::setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(withoutHome, std::filesystem::path(entry->pw_dir));
    // An XDG_DATA_HOME from the caller's environment may decide the folder instead, so the
    // home-based path is expected only without one.
    if (std::getenv("XDG_DATA_HOME") == nullptr) {
        EXPECT_EQ(documents, std::filesystem::path(entry->pw_dir) / ".local/share/nimbet-zindles");
    }
}

TEST(Storage, ResourcesBesideTheBinaryElseInstalledElseBeside) {
    const auto root = std::filesystem::temp_directory_path() / ("nz-storage-" + std::to_string(::getpid()));
    // The GNU layout and Debian's games layout, each from its binary's folder.
    struct Layout {
        const char* bin;
        const char* installed;
        const char* fromBinary;
    };
    for (const Layout& l : {Layout{"bin", "share/nimbet-zindles/resources", "../share/nimbet-zindles/resources"},
                            Layout{"games", "share/games/nimbet-zindles/resources",
                                   "../share/games/nimbet-zindles/resources"}}) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / l.installed);
        std::filesystem::create_directories(root / l.bin);
        const auto binary = root / l.bin / "nimbet-zindles";
        const auto beside = root / l.bin / "resources";
        // Paths compare as text, so bin/../share/nimbet-zindles/resources has to come back with
        // the ".." resolved to equal the expected path.
        EXPECT_EQ(Storage::defaultResourceDir(binary, l.fromBinary), root / l.installed) << l.bin;
        EXPECT_EQ(Storage::defaultResourceDir(binary, root / l.installed), root / l.installed) << l.bin;
        // With no installed path to try, the folder beside the binary is the answer although it
        // does not exist yet.
        EXPECT_EQ(Storage::defaultResourceDir(binary, ""), beside) << l.bin;
        // From here both folders exist, and the one beside the binary must win.
        std::filesystem::create_directories(beside);
        EXPECT_EQ(Storage::defaultResourceDir(binary, l.fromBinary), beside) << l.bin;
        std::filesystem::remove_all(root);
        // Neither folder exists now, and the answer is still a path, the one beside the binary.
        EXPECT_EQ(Storage::defaultResourceDir(binary, l.fromBinary), beside) << l.bin;
    }
}

}  // namespace
}  // namespace nz::platform::storage
