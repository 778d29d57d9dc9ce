/*
 * Runs a text script against a Driver, one command per line, to play input, change scenes, check
 * the current one and write captures. Each line is split into words and passed to perform, which
 * checks the arguments before acting and returns an error text, empty on success. runScript stops
 * at the first error, which it prints with its line number, or once the script or the runtime asks
 * to quit.
 */
#include "platform/testing/script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/trace/tree_dump.h"

namespace nz::platform::testing {

using display::TouchPhase;

namespace {

// There is no quoting: "scene Main Menu" gives two arguments and fails with the usage text, so
// names and paths can't hold spaces.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool number(const std::string& text, double& out) {
    // from_chars ignores the locale and stops at the first character it can't use, so the end
    // check rejects "12px". It does accept "inf" and "nan", which isfinite then refuses.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

// A number that is whole and within [low, high], so the cast after it is defined.
bool wholeIn(double value, double low, double high) {
    return value >= low && value <= high && value == std::floor(value);
}

// The last second of the year 9999: a date anything can still print.
constexpr double kMaxWallClock = 253'402'300'799;

bool phase(const std::string& text, TouchPhase& out) {
    if (text == "began") out = TouchPhase::Began;
    else if (text == "moved") out = TouchPhase::Moved;
    else if (text == "ended") out = TouchPhase::Ended;
    else if (text == "cancelled") out = TouchPhase::Cancelled;
    else return false;
    return true;
}

// Runs one command; returns an error message, empty on success.
std::string perform(Driver& d, const std::vector<std::string>& w, bool& quit) {
    const std::string& cmd = w[0];
    auto args = w.size() - 1;
    std::vector<double> n;
    // Reads count numbers starting at word `from`, and requires that they end the line. For touch,
    // numbers(2, 2) needs exactly 3 arguments: the phase at 1, then X and Y at 2 and 3.
    auto numbers = [&](std::size_t from, std::size_t count) {
        if (args != from + count - 1) return false;
        n.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i)
            if (!number(w[from + i], n[i])) return false;
        return true;
    };
    if (cmd == "tap") {
        if (!numbers(1, 2)) return "usage: tap X Y";
        d.tap(n[0], n[1]);
    } else if (cmd == "touch") {
        TouchPhase p{};
        if (args != 3 || !phase(w[1], p) || !numbers(2, 2)) return "usage: touch began|moved|ended|cancelled X Y";
        d.touch(p, n[0], n[1]);
    } else if (cmd == "drag") {
        if (!numbers(1, 5) || !(n[4] >= 0 && n[4] <= Driver::kMaxDragMs))
            return "usage: drag X1 Y1 X2 Y2 MS (MS from 0 to " + std::to_string(Driver::kMaxDragMs) + ")";
        d.drag(n[0], n[1], n[2], n[3], n[4]);
    } else if (cmd == "wait") {
        if (!numbers(1, 1) || n[0] < 0) return "usage: wait MS";
        d.runFor(n[0]);
    } else if (cmd == "scene") {
        if (args != 1) return "usage: scene NAME";
        if (!d.runtime().scenes().gotoScene(w[1])) return "scene \"" + w[1] + "\" could not be opened";
        d.step(1);
    } else if (cmd == "expect-scene") {
        if (args != 1) return "usage: expect-scene NAME";
        const auto& current = d.runtime().scenes().currentName();
        if (current != w[1]) return "expected scene \"" + w[1] + "\" but the scene is \"" + current + "\"";
    } else if (cmd == "screenshot") {
        if (args != 1) return "usage: screenshot PATH";
        if (!d.screenshot(w[1])) return "screenshot " + w[1] + " could not be written";
    } else if (cmd == "dump") {
        if (args != 1) return "usage: dump PATH";
        if (!trace::writeTree(d.runtime().display().stage(), w[1])) return "dump " + w[1] + " could not be written";
    } else if (cmd == "answer-alert") {
        // Checked before the cast, since converting a double outside int's range is undefined;
        // "-1" and "2.5" get the usage text.
        if (!numbers(1, 1) || !wholeIn(n[0], 0, std::numeric_limits<int>::max())) return "usage: answer-alert N";
        if (!d.runtime().alerts().answer(static_cast<int>(n[0]))) return "no open alert has a button " + w[1];
        d.step(1);
    } else if (cmd == "suspend" || cmd == "resume") {
        if (args != 0) return "usage: " + cmd;
        d.runtime().system().queueEvent(cmd == "suspend" ? system::SystemEventType::Suspend
                                                         : system::SystemEventType::Resume);
        // The queued event is only delivered in a frame's input step, so one frame runs here to
        // let the app react before the next command.
        d.step(1);
    } else if (cmd == "wall-clock") {
        if (!numbers(1, 1) || !wholeIn(n[0], 0, kMaxWallClock))
            return "usage: wall-clock SECONDS (a whole number from 0 to 253402300799)";
        d.runtime().time().setWallClock(static_cast<std::int64_t>(n[0]));
    } else if (cmd == "quit") {
        if (args != 0) return "usage: quit";
        // Only raises the flag; runScript leaves its loop after this command and reads no further
        // lines.
        quit = true;
    } else {
        return "unknown command \"" + cmd + "\"";
    }
    return {};
}

}  // namespace

ScriptOutcome runScript(Driver& driver, std::istream& script) {
    ScriptOutcome outcome;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Counted before blank lines and comments are skipped, so the reported number matches the
        // script's own lines, from 1.
        ++number;
        auto w = words(line);
        // A "#" starts a comment only at the first word. In "tap 1 2 #x" it is a third argument,
        // and the command fails.
        if (w.empty() || w[0].starts_with("#")) continue;
        std::string error = perform(driver, w, outcome.quit);
        if (!error.empty()) {
            outcome = {false, number, error, false};
            driver.runtime().console().print("script:" + std::to_string(number) + ": " + error);
            return outcome;
        }
        // The runtime is asked after each command too, so a script ends when the app itself quits.
        if (outcome.quit || driver.runtime().quitRequested()) break;
    }
    return outcome;
}

}  // namespace nz::platform::testing
