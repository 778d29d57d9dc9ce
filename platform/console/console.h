// The console: every line the game prints goes through here, so a run can be
// watched (stdout for ordinary lines, stderr for failures and warnings),
// recorded (tests) and traced (observers, which see every line alike) in one place.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nz::platform {

class Console {
public:
    using Observer = std::function<void(std::string_view line)>;

    explicit Console(bool echo = true) : echo_(echo) {}

    // Prints one ordinary line (no line end expected in `line`).
    void print(std::string_view line);
    // Prints one line about a failure or a warning: bad input, a missing file,
    // a service or device that is not there.
    void warn(std::string_view line);

    // Lines printed so far, oldest first, ordinary and warnings alike.
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

    // Unbuffered, each echoed line is flushed as it is printed, whatever the
    // process's buffering of stdout (the binary makes it line-buffered).
    void setEcho(bool echo) { echo_ = echo; }
    void setUnbuffered(bool unbuffered) { unbuffered_ = unbuffered; }
    void addObserver(Observer observer) { observers_.push_back(std::move(observer)); }

    // Sinks other modules can hold without knowing the console: ordinary lines
    // and warnings.
    std::function<void(std::string_view)> sink() {
        return [this](std::string_view line) { print(line); };
    }
    std::function<void(std::string_view)> warnings() {
        return [this](std::string_view line) { warn(line); };
    }

private:
    void write(std::string_view line, bool warning);

    bool echo_;
    bool unbuffered_ = false;
    std::vector<std::string> lines_;
    std::vector<Observer> observers_;
};

}  // namespace nz::platform
