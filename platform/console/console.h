// The console: every line the game prints goes through here, so a run can be
// watched (stdout), recorded (tests) and traced (observers) in one place.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nz::platform {

class Console {
public:
    using Observer = std::function<void(std::string_view line)>;

    explicit Console(bool echoToStdout = true) : echo_(echoToStdout) {}

    // Prints one line (no line end expected in `line`).
    void print(std::string_view line);

    // Lines printed so far, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

    void setEcho(bool echo) { echo_ = echo; }
    void setUnbuffered(bool unbuffered) { unbuffered_ = unbuffered; }
    void addObserver(Observer observer) { observers_.push_back(std::move(observer)); }

    // A sink other modules can hold without knowing the console.
    std::function<void(std::string_view)> sink() {
        return [this](std::string_view line) { print(line); };
    }

private:
    bool echo_;
    bool unbuffered_ = false;
    std::vector<std::string> lines_;
    std::vector<Observer> observers_;
};

}  // namespace nz::platform
