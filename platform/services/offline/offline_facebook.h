// Facebook stand-in for this platform: no client exists, so a login prints
// one line and its listener hears "loginFailed"; without an application id
// the login is not even tried. Requests are dropped.
#pragma once

#include "platform/services/console_sink.h"
#include "platform/services/facebook.h"

#include <deque>

namespace nz::platform::services {

class OfflineFacebook final : public Facebook {
public:
    explicit OfflineFacebook(ConsoleSink console) : console_(std::move(console)) {}

    void login(std::string_view appId, FacebookListener listener, std::vector<std::string> permissions) override;
    void request(std::string_view graphPath, std::string_view method, FacebookParams params) override;
    void pump() override;

private:
    ConsoleSink console_;
    std::deque<std::pair<FacebookListener, FacebookEvent>> queued_;
};

}  // namespace nz::platform::services
