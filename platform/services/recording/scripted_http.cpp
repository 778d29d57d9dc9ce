// The scripted transport's bookkeeping: answers are chosen when a request is
// sent and delivered on the following pump.
#include "platform/services/recording/scripted_http.h"

namespace nz::platform::services {

void ScriptedHttpTransport::doSend(HttpRequest request, Completion done) {
    HttpResponse response;
    if (!queued_.empty()) {
        response = std::move(queued_.front());
        queued_.pop_front();
    } else if (responder_) {
        response = responder_(request);
    } else {
        response.error = "no scripted response";
    }
    requests_.push_back(std::move(request));
    waiting_.push_back({std::move(response), std::move(done)});
}

void ScriptedHttpTransport::pump() {
    auto ready = std::move(waiting_);
    waiting_.clear();
    for (auto& item : ready) {
        if (item.done) {
            item.done(item.response);
        }
    }
}

}  // namespace nz::platform::services
