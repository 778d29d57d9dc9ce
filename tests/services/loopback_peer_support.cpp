// The loopback HTTP peer: plain POSIX sockets, enough HTTP/1.1 for one
// request per connection with a Content-Length body.
#include "loopback_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace nz::platform::services::testing {
namespace {

// Serves HTTP answers on a loopback port from one background thread. The constructor opens the
// listener and starts the thread, which reads a request, asks the responder for an answer, records
// the request, replies and closes before accepting the next connection. The recorded list is
// shared with the test's thread and guarded by a mutex. The destructor shuts the listener down,
// which ends the thread.
std::string lower(std::string text) {
    // tolower() accepts only unsigned char values and EOF, and a plain char may be negative, hence
    // the lambda's parameter type.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Returns false if the connection ends or fails before the whole request is in; out may then be
// partly filled, and serve() drops it.
bool readRequest(int fd, PeerRequest& out) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    // A read may end anywhere, even inside the blank line, so the search covers all the data
    // gathered so far.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t lineStart = data.find("\r\n") + 2;
    const std::string requestLine = data.substr(0, lineStart - 2);
    const auto space1 = requestLine.find(' ');
    const auto space2 = requestLine.find(' ', space1 + 1);
    out.method = requestLine.substr(0, space1);
    // For "GET /fail HTTP/1.1" the spaces are at 3 and 9, so the target is the 5 characters from
    // 4.
    out.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    std::size_t length = 0;
    // The last header line ends at headerEnd itself, so lineStart then moves to headerEnd + 2 and
    // the loop stops.
    while (lineStart < headerEnd) {
        const auto lineEnd = data.find("\r\n", lineStart);
        const std::string line = data.substr(lineStart, lineEnd - lineStart);
        const auto colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (lower(name) == "content-length") {
            length = std::stoul(value);
        }
        out.headers.emplace_back(std::move(name), std::move(value));
        lineStart = lineEnd + 2;
    }
    // The reads above may already have taken in part of the body; the loop below fetches only what
    // is still short of length.
    out.body = data.substr(headerEnd + 4);
    while (out.body.size() < length) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        out.body.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string PeerRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (lower(key) == lower(std::string(name))) {
            return value;
        }
    }
    return {};
}

LoopbackPeer::LoopbackPeer(Responder responder) : responder_(std::move(responder)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() then writes back into address.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("loopback peer: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackPeer::~LoopbackPeer() {
    ::shutdown(listener_, SHUT_RDWR);  // wakes accept()
    // Joining before the close keeps serve() from calling accept() on a descriptor that is already
    // closed.
    thread_.join();
    ::close(listener_);
}

std::vector<PeerRequest> LoopbackPeer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackPeer::serve() {
    while (true) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) {
            return;
        }
        PeerRequest request;
        if (readRequest(fd, request)) {
            const PeerResponse response = responder_(request);
            {
                // Recording comes before the reply, so a test that has its answer will also find
                // the request.
                const std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(response.status) +
                                      " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                                      std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                      response.body;
            std::size_t sent = 0;
            while (sent < reply.size()) {
                // send() may take only part of the reply. MSG_NOSIGNAL turns a connection closed
                // by the client into an error return instead of a SIGPIPE that would end the test
                // program.
                const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                sent += static_cast<std::size_t>(n);
            }
        }
        ::close(fd);
    }
}

}  // namespace nz::platform::services::testing
