// A one-connection-at-a-time HTTP peer on 127.0.0.1 for transport tests: it
// records each request and answers from a responder, then closes.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nz::platform::services::testing {

struct PeerRequest {
    std::string method;
    std::string target;  // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string header(std::string_view name) const;
};

struct PeerResponse {
    int status = 200;
    std::string body;
};

class LoopbackPeer {
public:
    using Responder = std::function<PeerResponse(const PeerRequest&)>;

    explicit LoopbackPeer(Responder responder);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::vector<PeerRequest> requests() const;

private:
    void serve();

    Responder responder_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<PeerRequest> requests_;
    std::thread thread_;
};

}  // namespace nz::platform::services::testing
