// Facebook for tests: records logins and requests; the test decides which
// session events the listener hears (emit), delivered on the next pump.
#pragma once

#include "platform/services/facebook.h"

#include <deque>

namespace nz::platform::services {

class RecordingFacebook final : public Facebook {
public:
    struct Login {
        std::string appId;
        std::vector<std::string> permissions;
    };
    struct Request {
        std::string graphPath;
        std::string method;
        FacebookParams params;
    };

    void login(std::string_view appId, FacebookListener listener, std::vector<std::string> permissions) override {
        logins_.push_back({std::string(appId), std::move(permissions)});
        listener_ = std::move(listener);
    }
    void request(std::string_view graphPath, std::string_view method, FacebookParams params) override {
        requests_.push_back({std::string(graphPath), std::string(method), std::move(params)});
    }
    void pump() override {
        auto ready = std::move(queued_);
        queued_.clear();
        for (const auto& event : ready) {
            if (listener_) {
                listener_(event);
            }
        }
    }

    // Queues an event for the last login's listener.
    void emit(FacebookEvent event) { queued_.push_back(std::move(event)); }

    const std::vector<Login>& logins() const { return logins_; }
    const std::vector<Request>& requests() const { return requests_; }

private:
    FacebookListener listener_;
    std::deque<FacebookEvent> queued_;
    std::vector<Login> logins_;
    std::vector<Request> requests_;
};

}  // namespace nz::platform::services
