// The lock between copies of the game: one holder at a time, a bounded wait
// that says when it starts, and a place that cannot hold a lock file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/headless/temp_dir.h"
#include "platform/storage/file_lock.h"

namespace nz::platform::storage {
namespace {

using namespace std::chrono_literals;

TEST(FileLock, OneHolderAtATimeAndTheNextAfterIt) {
    headless::TempDir folder;
    const auto path = folder.path() / ".lock";
    int told = 0;
    {
        const auto first = FileLock::acquire(path, 0ms, [&] { ++told; });
        ASSERT_TRUE(first.held());
        EXPECT_EQ(told, 0);
        // flock locks belong to an open file, so a second open is another holder,
        // as another process would be.
        const auto second = FileLock::acquire(path, 0ms, [&] { ++told; });
        EXPECT_EQ(second.state(), FileLock::State::Busy);
        EXPECT_EQ(second.error(), EWOULDBLOCK);
        EXPECT_EQ(told, 1);
    }
    EXPECT_TRUE(FileLock::acquire(path, 0ms, [&] { ++told; }).held());
    EXPECT_EQ(told, 1);
}

TEST(FileLock, APlaceThatCannotHoldTheLockFile) {
    headless::TempDir folder;
    std::filesystem::create_directory(folder.path() / "folder");
    const struct {
        const char* what;
        std::filesystem::path path;
        int error;
    } cases[] = {
        {"missing folder", folder.path() / "missing" / ".lock", ENOENT},
        {"a folder in its place", folder.path() / "folder", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lock = FileLock::acquire(c.path, 0ms);
        EXPECT_EQ(lock.state(), FileLock::State::Unavailable);
        EXPECT_EQ(lock.error(), c.error);
    }
}

}  // namespace
}  // namespace nz::platform::storage
