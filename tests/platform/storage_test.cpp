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
    std::filesystem::remove_all(root);
    const auto installed = root / "share/nimbet-zindles/resources";
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(root / "bin");
    const auto binary = root / "bin/nimbet-zindles";
    EXPECT_EQ(Storage::defaultResourceDir(binary), installed);
    std::filesystem::create_directories(root / "bin/resources");
    EXPECT_EQ(Storage::defaultResourceDir(binary), root / "bin/resources");
    std::filesystem::remove_all(root);
    EXPECT_EQ(Storage::defaultResourceDir(binary), root / "bin/resources");
}

}  // namespace
}  // namespace nz::platform::storage
