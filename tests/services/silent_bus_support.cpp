// The silent session bus: listen, accept one client, read, never write.
#include "tests/services/silent_bus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace nz::platform::services::testing {

// Makes the socket reachable first and changes the environment last, so a constructor that throws
// leaves DBUS_SESSION_BUS_ADDRESS as it was. Once listen succeeds, the kernel completes
// connections from the backlog, so a client can connect before waitForClient accepts it.
SilentBus::SilentBus() {
    const std::string path = (dir_.path() / "bus").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminator needs a byte as well, so a path exactly as long as sun_path is refused; the
    // copy below takes size + 1 bytes.
    if (path.size() >= sizeof(address.sun_path)) throw std::runtime_error("bus path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 4) != 0)
        throw std::runtime_error("cannot listen on " + path);
    // Copied into a string because the setenv that follows may invalidate the pointer from getenv.
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previous_ = old;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
}

// Puts the old address back, or unsets the variable if there was none, so later tests do not find
// this socket. The descriptors start at -1, which marks them as not open.
SilentBus::~SilentBus() {
    previous_ ? ::setenv("DBUS_SESSION_BUS_ADDRESS", previous_->c_str(), 1) : ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (client_ >= 0) ::close(client_);
    if (listener_ >= 0) ::close(listener_);
}

// One deadline covers the accept and all reads, so a client that sends its line in pieces cannot
// stretch the limit. The accepted descriptor is kept in client_, which holds the connection open
// after the call returns.
bool SilentBus::waitForClient(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    const auto left = [&end] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Clamped at zero because poll takes a negative timeout as waiting without end.
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(ms.count(), 0));
    };
    if (client_ < 0) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, left()) != 1) return false;
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client_ < 0) return false;
    }
    // A D-Bus client opens with a zero byte and an AUTH line, then waits.
    std::string heard;
    // A stream socket may split the line anywhere, even between the two end characters, so the
    // search runs over everything gathered so far.
    while (heard.find("\r\n") == std::string::npos) {
        pollfd readable{client_, POLLIN, 0};
        if (::poll(&readable, 1, left()) != 1) return false;
        char buffer[256];
        const auto got = ::read(client_, buffer, sizeof(buffer));
        // Zero means the client hung up and a negative count is an error; in both cases the line
        // can no longer be completed.
        if (got <= 0) return false;
        heard.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace nz::platform::services::testing
