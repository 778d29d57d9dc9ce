// HTTP transport for tests: records every request and answers from a script,
// on the next pump(), so flows run as they would against the network.
#pragma once

#include "platform/services/http.h"

#include <deque>

namespace nz::platform::services {

class ScriptedHttpTransport final : public HttpTransport {
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;

    // Answers every request not answered by a queued response.
    void respondWith(Responder responder) { responder_ = std::move(responder); }
    // Answers the next request, first in first out, before the responder.
    void queueResponse(HttpResponse response) { queued_.push_back(std::move(response)); }

    const std::vector<HttpRequest>& requests() const { return requests_; }

    // Answers the requests sent so far; those sent by a completion wait for
    // the next pump, as a real answer would.
    void pump() override;
    std::size_t pending() const override { return waiting_.size(); }

protected:
    void doSend(HttpRequest request, Completion done) override;

private:
    struct Waiting {
        HttpResponse response;
        Completion done;
    };
    Responder responder_;
    std::deque<HttpResponse> queued_;
    std::vector<HttpRequest> requests_;
    std::deque<Waiting> waiting_;
};

}  // namespace nz::platform::services
