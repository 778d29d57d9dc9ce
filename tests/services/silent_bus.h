// A session bus that takes a connection and never answers: a unix socket
// that DBUS_SESSION_BUS_ADDRESS names while the object lives. It accepts the
// client and reads its first authentication line, so a test knows the client
// is waiting for an answer that will not come.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/headless/temp_dir.h"

namespace nz::platform::services::testing {

class SilentBus {
public:
    SilentBus();
    ~SilentBus();
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    // Waits up to `limit` for a client to connect and send its first line;
    // true when one has.
    bool waitForClient(std::chrono::milliseconds limit);

private:
    platform::headless::TempDir dir_{"nz-bus"};
    int listener_ = -1;
    int client_ = -1;
    std::optional<std::string> previous_;
};

}  // namespace nz::platform::services::testing
