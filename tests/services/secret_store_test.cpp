// The keyring-backed secret store where no keyring answers (headless, CI):
// nothing is kept anywhere, reads find nothing, one console line says so,
// and the trace sees operations and names only.
#include "platform/services/libsecret/libsecret_store.h"

#include "services_support.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;
using testing::TempDir;

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool anyFileHolds(const std::filesystem::path& root, std::string_view needle) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find(needle) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

class LibsecretStoreWithoutKeyring : public ::testing::TestWithParam<std::optional<std::string>> {};

// No bus configured at all, and a bus address nobody listens on.
INSTANTIATE_TEST_SUITE_P(Buses, LibsecretStoreWithoutKeyring,
                         ::testing::Values(std::nullopt, std::optional<std::string>("unix:path=/nonexistent/nz-bus")));

TEST_P(LibsecretStoreWithoutKeyring, NothingIsKeptAndReadsFindNothing) {
    TempDir home;
    const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", GetParam());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", home.path().string());  // holds no bus socket
    const ScopedEnv homeVar("HOME", home.path().string());
    const ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());

    ConsoleRecorder console;
    std::vector<std::string> seen;
    LibsecretStore store(console.sink());
    store.setObserver([&seen](const SecretCall& call) {
        seen.push_back(std::string(call.op) + " " + std::string(call.name));
    });

    constexpr std::string_view kValue = "access-token-secret-value";
    EXPECT_FALSE(store.write("twittersecret.dat", kValue));
    EXPECT_EQ(store.read("twittersecret.dat"), std::nullopt);
    EXPECT_FALSE(store.remove("twittersecret.dat"));
    EXPECT_FALSE(store.write("twittertoken.dat", "token"));
    EXPECT_FALSE(store.available());

    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_TRUE(console.saw("no desktop keyring answers"));
    EXPECT_FALSE(console.saw(kValue));
    EXPECT_EQ(seen, (std::vector<std::string>{"write twittersecret.dat", "read twittersecret.dat",
                                              "delete twittersecret.dat", "write twittertoken.dat"}));
    EXPECT_FALSE(anyFileHolds(home.path(), kValue));
}

}  // namespace
}  // namespace nz::platform::services
