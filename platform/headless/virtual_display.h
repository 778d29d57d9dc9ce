// An X server of a test's own (Xvfb on a free display number), so that a test
// can open a real window and play it through the window's own event path.
// While it stands, DISPLAY names it for the whole process.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace nz::platform::headless {

class VirtualDisplay {
public:
    // Starts the server and waits until it takes connections (at most 10 s).
    VirtualDisplay();
    // Stops the server and gives DISPLAY back its old value.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    // ":N" once started.
    const std::string& name() const { return name_; }
    // Why it did not start; empty when it did.
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
    std::optional<std::string> oldDisplay_;
    std::optional<std::string> oldDriver_;
};

}  // namespace nz::platform::headless
