// The keyring-backed secret store where no keyring answers (headless, CI)
// and where a bus takes the connection and never answers: nothing is kept
// anywhere, reads find nothing, one console line says so, no call waits, and
// the trace sees operations and names only.
#include "platform/services/libsecret/libsecret_store.h"

#include "services_support.h"
#include "silent_bus.h"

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

// What each call was answered, in the order the answers came.
struct Answers {
    std::vector<std::string> got;
    SecretStore::Found found(std::string name) {
        return [this, name](std::optional<std::string> v) { got.push_back(name + (v ? " found" : " nothing")); };
    }
    SecretStore::Done done(std::string name) {
        return [this, name](bool ok) { got.push_back(name + (ok ? " done" : " refused")); };
    }
};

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
    Answers answers;
    store.write("twittersecret.dat", kValue, answers.done("write"));
    store.read("twittersecret.dat", answers.found("read"));
    store.remove("twittersecret.dat", answers.done("delete"));
    store.write("twittertoken.dat", "token");
    ASSERT_TRUE(store.waitIdle(std::chrono::seconds(10)));
    store.pump();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"write refused", "read nothing", "delete refused"}));
    EXPECT_FALSE(store.available());

    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_TRUE(console.saw("no desktop keyring answers"));
    EXPECT_FALSE(console.saw(kValue));
    EXPECT_EQ(seen, (std::vector<std::string>{"write twittersecret.dat", "read twittersecret.dat",
                                              "delete twittersecret.dat", "write twittertoken.dat"}));
    EXPECT_FALSE(anyFileHolds(home.path(), kValue));
}

// A bus that takes the connection and never answers: every call returns at
// once, frames go on, and at the deadline each call is answered with nothing
// and one line says so; later calls answer nothing at once.
TEST(LibsecretStoreOnASilentBus, NoCallWaitsAndTheDeadlineAnswersNothing) {
    testing::SilentBus bus;
    ConsoleRecorder console;
    auto now = std::chrono::steady_clock::time_point{};
    auto store = std::make_unique<LibsecretStore>(
        console.sink(), LibsecretOptions{.firstAnswer = std::chrono::seconds(2), .clock = [&now] { return now; }});

    Answers answers;
    store->read("twittertoken.dat", answers.found("read"));
    store->write("twittersecret.dat", "s3cret-value", answers.done("write"));
    store->remove("twittertoken.dat", answers.done("delete"));
    ASSERT_TRUE(bus.waitForClient(std::chrono::seconds(10))) << "the store never reached the bus";

    constexpr auto kFrame = std::chrono::microseconds(16'667);
    for (int frame = 0; frame < 119; ++frame) {
        now += kFrame;
        store->pump();
    }
    EXPECT_TRUE(answers.got.empty());
    EXPECT_TRUE(console.lines.empty());

    now += 2 * kFrame;  // past 2 s
    store->pump();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"read nothing", "write refused", "delete refused"}));
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{"secrets: the desktop keyring did not answer within 2 s; nothing is stored"}));
    EXPECT_FALSE(store->available());

    store->read("twittersecret.dat", answers.found("again"));
    EXPECT_EQ(answers.got.back(), "again nothing");
    store->pump();
    EXPECT_EQ(console.lines.size(), 1u);

    // The worker was cut loose from the bus, so the store ends without waiting on it.
    const auto begin = std::chrono::steady_clock::now();
    store.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}

}  // namespace
}  // namespace nz::platform::services
