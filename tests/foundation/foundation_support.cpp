// The foundation tests' headless game and process helpers.
#include "foundation_support.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace nz::foundation::testing {

// Builds the game that the foundation tests run on, and two guards that change the whole process
// while they live. TestGame passes its options to WholeGame, which must be built first because the
// reference members bind to services of its runtime, and then records what the pop-up is asked.
// Each guard notes the earlier state in its constructor and puts it back in its destructor, so it
// belongs in the smallest scope that needs it.
services::DeployConfig testDeployment() {
    services::DeployConfig deploy;
    deploy.set("TWITTER_CONSUMER_KEY", "consumerkey");
    deploy.set("TWITTER_CONSUMER_SECRET", "consumersecret");
    deploy.set("TWITTER_API_HOST", kApiHost);
    deploy.set("FACEBOOK_APP_ID", "123456789012345");
    deploy.set("GAME_URL", kGameUrl);
    deploy.set("GAME_IMAGE_URL", std::string(kGameUrl) + "images/icon90.png");
    return deploy;
}

TestGame::TestGame(GameOptions options)
    : WholeGame({.harness = options.harness,
                 .deploy = options.deploy,
                 .debug = options.debug,
                 .environment = options.environment,
                 .build = nz::support::Build::Foundation}),
      http(harness.runtime().recordingServices()->http),
      secrets(harness.runtime().recordingServices()->secrets),
      facebook(harness.runtime().recordingServices()->facebook), popup(*harness.runtime().services().popup) {
    // The observer keeps this, and copies the operation and address into strings so that the
    // record outlasts the call.
    popup.setObserver([this](const services::PopupCall& call) {
        popupCalls.push_back({std::string(call.op), std::string(call.address), call.rect});
    });
}

std::vector<std::string> TestGame::newLines() {
    const auto& all = lines();
    // With 5 lines seen and 8 printed, the last 3 are returned; min keeps the start inside the
    // list should it have become shorter.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return fresh;
}

void TestGame::pump() { harness.step(); }

AsUnprivilegedUser::AsUnprivilegedUser() {
    if (::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        // Only the effective user changes; the real one stays root, which lets the destructor
        // switch back.
        switched_ = ::seteuid(kNobody) == 0;
    }
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
    if (switched_) {
        [[maybe_unused]] const int ignored = ::seteuid(0);
    }
}

FileSizeLimit::FileSizeLimit(long bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    soft_ = limit.rlim_cur;
    // Past the cap a write fails with EFBIG instead of ending the process.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, since a process without privileges could not raise a lowered
    // hard limit again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(soft_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The old handler returns only after the cap is lifted, so no write can meet the small cap
    // with the signal's default action, which ends the process.
    std::signal(SIGXFSZ, previous_);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace nz::foundation::testing
