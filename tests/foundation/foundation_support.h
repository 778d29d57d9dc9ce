// A headless game for the foundation's tests: the foundation built on a
// harness runtime and its recording services (scripted HTTP, secrets in
// memory, a recording Facebook, the web pop-up model), and small helpers.
#pragma once

#include <string>
#include <vector>

#include "foundation/startup.h"
#include "platform/services/deploy_config.h"
#include "platform/services/oauth.h"
#include "platform/services/recording/memory_secret_store.h"
#include "platform/services/recording/recording_facebook.h"
#include "platform/services/recording/scripted_http.h"
#include "platform/services/web_popup.h"
#include "tests/support/whole_game.h"

namespace nz::foundation::testing {

namespace services = platform::services;

inline constexpr char kGameUrl[] = "https://nimbet.example/";
inline constexpr char kApiHost[] = "api.twitter.test";

// Consumer pair, API host and site links as a deployment would supply them.
services::DeployConfig testDeployment();

struct GameOptions {
    platform::headless::HarnessOptions harness;
    DebugSwitches debug;
    services::DeployConfig deploy = testDeployment();
    std::string environment = "device";
};

// The whole game built up to the foundation only.
class TestGame : public nz::support::WholeGame {
public:
    explicit TestGame(GameOptions options = {});

    services::ScriptedHttpTransport& http;
    services::MemorySecretStore& secrets;
    services::RecordingFacebook& facebook;
    services::WebPopup& popup;
    struct PopupSeen {
        std::string op;
        std::string address;
        services::PopupRect rect;
    };
    std::vector<PopupSeen> popupCalls;  // what the pop-up was asked, in order

    const Settings& settings() const { return foundation->settings(); }
    const std::vector<std::string>& lines() { return harness.consoleLines(); }
    // Console lines printed since the last call.
    std::vector<std::string> newLines();

    // Plays one frame, which delivers what the services finished.
    void pump();

private:
    std::size_t seen_ = 0;
};

// Switches the effective user to "nobody" while it lives, so folder
// permissions hold for a test run as root; does nothing otherwise.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser();
    ~AsUnprivilegedUser();
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    bool switched_ = false;
};

// Caps the size of files this process may write while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long soft_ = 0;
    void (*previous_)(int) = nullptr;
};

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& content);

}  // namespace nz::foundation::testing
