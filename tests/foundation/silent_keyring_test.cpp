// Start-up's reset and a Twitter post against a session bus that takes the
// connection and never answers, on the harness's virtual clock: both return
// at once, frames go on, and at the keyring's deadline one line says so and
// the post takes the way that needs no keyring, the authorisation.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation_support.h"
#include "platform/services/libsecret/libsecret_store.h"
#include "tests/services/silent_bus.h"

namespace nz::foundation {
namespace {

namespace services = platform::services;

TEST(SilentKeyring, FramesGoOnAndThePostAuthorisesAtTheDeadline) {
    services::testing::SilentBus bus;
    platform::headless::Harness harness;
    auto& runtime = harness.runtime();
    auto& http = runtime.recordingServices()->http;
    const auto virtualNow = [&runtime] {
        const std::chrono::duration<double, std::milli> now(runtime.time().now());
        return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(now));
    };
    services::LibsecretStore keyring(runtime.console().sink(),
                                     {.firstAnswer = std::chrono::seconds(2), .clock = virtualNow});
    auto pumping = runtime.time().addFrameListener([&keyring](const auto&) { keyring.pump(); });
    Foundation foundation(runtime, testing::testDeployment(), {.RESET = true},
                          {nullptr, runtime.services().oauth.get(), &keyring, runtime.services().popup.get()});
    const auto keyringLines = [&harness] {
        std::vector<std::string> out;
        for (const auto& line : harness.consoleLines())
            if (line.starts_with("secrets:")) out.push_back(line);
        return out;
    };

    foundation.resetSavedFiles(50);
    foundation.social().twitterPostStatus("Just did level 7 in 01:23");
    ASSERT_TRUE(bus.waitForClient(std::chrono::seconds(10))) << "the keyring was never asked";

    const auto before = runtime.time().frameCount();
    harness.step(119);  // 1.98 s
    EXPECT_EQ(runtime.time().frameCount() - before, 119u);
    EXPECT_TRUE(keyringLines().empty());
    EXPECT_TRUE(http.requests().empty());

    harness.step(2);
    const std::vector<std::string> once = {"secrets: the desktop keyring did not answer within 2 s; nothing is stored"};
    EXPECT_EQ(keyringLines(), once);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(services::splitUrl(http.requests()[0].url).path, "/oauth/request_token");
    harness.step(10);
    EXPECT_EQ(keyringLines(), once);
    pumping.cancel();
}

}  // namespace
}  // namespace nz::foundation
