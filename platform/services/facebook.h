// Facebook: a login asking for permissions, whose listener hears session
// events, and graph requests with named fields. This platform has no client,
// so the real stand-in reports a failed login; tests record and script it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nz::platform::services {

struct FacebookEvent {
    std::string type{};   // "session", "request"
    std::string phase{};  // "login", "loginFailed", "loginCancelled", "logout"
};

using FacebookListener = std::function<void(const FacebookEvent&)>;
using FacebookParams = std::vector<std::pair<std::string, std::string>>;

class Facebook {
public:
    virtual ~Facebook() = default;

    // Logs in with the application id; `listener` hears later events, from pump().
    virtual void login(std::string_view appId, FacebookListener listener, std::vector<std::string> permissions) = 0;
    // A request on a graph path ("me/feed") with a method and named fields.
    virtual void request(std::string_view graphPath, std::string_view method, FacebookParams params) = 0;
    // Delivers queued events to the listener. Called once a frame.
    virtual void pump() = 0;
};

}  // namespace nz::platform::services
