// The offline Facebook stand-in: the failed login arrives as an event on the
// next pump, as a real answer would, never inside the login call.
#include "platform/services/offline/offline_facebook.h"

namespace nz::platform::services {

void OfflineFacebook::login(std::string_view appId, FacebookListener listener, std::vector<std::string>) {
    if (appId.empty()) {
        say(console_, "facebook: off, the deployment configuration lacks FACEBOOK_APP_ID");
        return;
    }
    say(console_, "facebook: no client on this platform; login failed");
    queued_.emplace_back(std::move(listener), FacebookEvent{"session", "loginFailed"});
}

void OfflineFacebook::request(std::string_view, std::string_view, FacebookParams) {}

void OfflineFacebook::pump() {
    auto ready = std::move(queued_);
    queued_.clear();
    for (auto& [listener, event] : ready) {
        if (listener) {
            listener(event);
        }
    }
}

}  // namespace nz::platform::services
