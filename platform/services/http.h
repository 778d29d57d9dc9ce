// HTTP transport: requests leave at once and their completions arrive later,
// on the event loop, when pump() runs. Tests swap in a scripted transport so
// nothing touches the network.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nz::platform::services {

struct HttpRequest {
    std::string method{};  // "GET", "POST"
    std::string url{};     // the whole address, query included
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    // Names of the parameters carried (query, body, OAuth header), for the
    // trace; never their values.
    std::vector<std::string> parameterNames{};
};

struct HttpResponse {
    long status = 0;    // HTTP status; 0 when no answer came
    std::string body{};
    std::string error{};  // transport failure, empty when an answer came
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// What an observer (the run's trace) sees of one request.
struct HttpCall {
    std::string_view method{};
    std::string_view host{};
    std::string_view path{};
    const std::vector<std::string>& parameterNames;
};

// The scheme (empty when the address names none), host and path of an
// address, without user part, query or fragment; scheme and host in lower
// case, the path "/" when it has none. An address that does not parse has no
// host.
struct UrlParts {
    std::string scheme{};
    std::string host{};      // with its port, when the address gives one
    std::string path{};
    std::string hostName{};  // without the port
};
UrlParts splitUrl(std::string_view url);

class HttpTransport {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using Observer = std::function<void(const HttpCall&)>;

    virtual ~HttpTransport() = default;

    // Sends `request`; `done` runs later, from pump(), exactly once.
    void send(HttpRequest request, Completion done) {
        if (observer_) {
            const UrlParts parts = splitUrl(request.url);
            observer_(HttpCall{request.method, parts.host, parts.path, request.parameterNames});
        }
        doSend(std::move(request), std::move(done));
    }

    // Runs the completions of finished requests, in the order they finished.
    // Called once a frame on the event loop.
    virtual void pump() = 0;

    // Requests sent whose completion has not run yet.
    virtual std::size_t pending() const = 0;

    void setObserver(Observer observer) { observer_ = std::move(observer); }

protected:
    virtual void doSend(HttpRequest request, Completion done) = 0;

private:
    Observer observer_;
};

}  // namespace nz::platform::services
