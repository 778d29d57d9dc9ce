// Where the saved files and the resources are looked for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/storage/storage.h"

namespace nz::platform::storage {
namespace {

TEST(Storage, DocumentsFollowTheXdgRules) {
    const auto here = std::filesystem::current_path() / "documents";
    struct Case {
        std::string_view xdg;
        std::string_view home;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/nimbet-zindles"},
        {"", "/home/p", "/home/p/.local/share/nimbet-zindles"},
        {"relative/data", "/home/p", "/home/p/.local/share/nimbet-zindles"},
        {"relative/data", "relative/home", here},
        {"", "", here},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Storage::defaultDocumentsDirFrom(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;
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
        EXPECT_EQ(Storage::defaultResourceDir(binary, l.fromBinary), root / l.installed) << l.bin;
        EXPECT_EQ(Storage::defaultResourceDir(binary, root / l.installed), root / l.installed) << l.bin;
        EXPECT_EQ(Storage::defaultResourceDir(binary, ""), beside) << l.bin;
        std::filesystem::create_directories(beside);
        EXPECT_EQ(Storage::defaultResourceDir(binary, l.fromBinary), beside) << l.bin;
        std::filesystem::remove_all(root);
        EXPECT_EQ(Storage::defaultResourceDir(binary, l.fromBinary), beside) << l.bin;
    }
}

}  // namespace
}  // namespace nz::platform::storage
