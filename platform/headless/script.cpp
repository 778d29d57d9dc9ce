// A script line split into words and checked whole (command, numbers and
// their ranges) before it plays on the driver; the first bad line stops the
// run with its number.
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/display/display.h"
#include "platform/scenes/scenes.h"
#include "platform/trace/tree_dump.h"
#include "platform/widgets/alerts.h"

namespace nz::platform::headless {

using display::TouchPhase;

namespace {

// Splits at any whitespace, so an argument such as a path or scene name cannot contain a space,
// and a blank line gives no words.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be used up, so "12px" fails, and so does a leading '+', which from_chars
// does not accept. "inf" and "nan" do parse, and are turned away by the isfinite test.
bool number(const std::string& text, double& out) {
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

// Checks the words of one command; an error message, empty when it is good.
std::string check(const std::vector<std::string>& w, ScriptCommand& c) {
    // `w` must hold at least one word; parseScriptLine() returns before calling this for a blank
    // line.
    const std::string& cmd = w[0];
    const auto args = w.size() - 1;
    c.name = cmd;
    // Reads `count` numbers starting at word `from` and requires them to be the last words. For
    // "touch began 5 6", from = 2 and count = 2 demand exactly 3 arguments. The count is tested
    // first, so no index passes the end of `w`.
    auto numbers = [&](std::size_t from, std::size_t count) {
        if (args != from + count - 1) return false;
        c.numbers.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i)
            if (!number(w[from + i], c.numbers[i])) return false;
        return true;
    };
    auto text = [&] {
        if (args != 1) return false;
        c.text = w[1];
        return true;
    };
    // A reference, so it shows the values that numbers() stores later. The conditions below rely
    // on || stopping early: n[0] or n[4] is read only once numbers() has succeeded and filled the
    // list.
    const auto& n = c.numbers;
    if (cmd == "tap") {
        if (!numbers(1, 2)) return "usage: tap X Y";
    } else if (cmd == "touch") {
        // The argument count is tested first because w[1] does not exist for a bare "touch".
        if (args != 3 || !phase(w[1], c.phase) || !numbers(2, 2)) return "usage: touch began|moved|ended|cancelled X Y";
    } else if (cmd == "drag") {
        if (!numbers(1, 5) || !(n[4] >= 0 && n[4] <= Driver::kMaxDragMs))
            return "usage: drag X1 Y1 X2 Y2 MS (MS from 0 to " + std::to_string(Driver::kMaxDragMs) + ")";
    } else if (cmd == "wait") {
        if (!numbers(1, 1) || n[0] < 0) return "usage: wait MS";
    } else if (cmd == "scene" || cmd == "expect-scene" || cmd == "screenshot" || cmd == "dump") {
        if (!text()) return "usage: " + cmd + (cmd == "screenshot" || cmd == "dump" ? " PATH" : " NAME");
    } else if (cmd == "answer-alert") {
        // Fractions are refused rather than cut off, so the cast to int in play() keeps the value
        // exactly.
        if (!numbers(1, 1) || !wholeIn(n[0], 0, std::numeric_limits<int>::max())) return "usage: answer-alert N";
    } else if (cmd == "suspend" || cmd == "resume" || cmd == "quit") {
        if (args != 0) return "usage: " + cmd;
    } else if (cmd == "wall-clock") {
        if (!numbers(1, 1) || !wholeIn(n[0], 0, kMaxWallClock))
            return "usage: wall-clock SECONDS (a whole number from 0 to 253402300799)";
    } else {
        return "unknown command \"" + cmd + "\"";
    }
    return {};
}

// Plays one checked command; an error message, empty on success.
std::string play(Driver& d, const ScriptCommand& c, bool& quit) {
    // Indexes `n` without looking at its size, and so depends on check() having accepted this
    // command and stored its numbers.
    const std::string& cmd = c.name;
    const auto& n = c.numbers;
    if (cmd == "tap") {
        d.tap(n[0], n[1]);
    } else if (cmd == "touch") {
        d.touch(c.phase, n[0], n[1]);
    } else if (cmd == "drag") {
        d.drag(n[0], n[1], n[2], n[3], n[4]);
    } else if (cmd == "wait") {
        d.runFor(n[0]);
    } else if (cmd == "scene") {
        if (!d.runtime().scenes().gotoScene(c.text)) return "scene \"" + c.text + "\" could not be opened";
        // One frame is played after the change, so the next script line meets a runtime that has
        // run with the new scene.
        d.step(1);
    } else if (cmd == "expect-scene") {
        // Compares the name as it is now and plays no frame; a script that expects a later change
        // has to wait first.
        const auto& current = d.runtime().scenes().currentName();
        if (current != c.text) return "expected scene \"" + c.text + "\" but the scene is \"" + current + "\"";
    } else if (cmd == "screenshot") {
        if (!d.screenshot(c.text)) return "screenshot " + c.text + " could not be written";
    } else if (cmd == "dump") {
        auto& display = d.runtime().display();
        if (!trace::writeTree(display.stage(), display.contentScale(), c.text))
            return "dump " + c.text + " could not be written";
    } else if (cmd == "answer-alert") {
        if (!d.runtime().alerts().answer(static_cast<int>(n[0])))
            return "no open alert has a button " + std::to_string(static_cast<int>(n[0]));
        d.step(1);
    } else if (cmd == "suspend" || cmd == "resume") {
        // The event is only queued here; the frame played after it gives the runtime its chance to
        // handle it.
        d.runtime().system().queueEvent(cmd == "suspend" ? system::SystemEventType::Suspend
                                                         : system::SystemEventType::Resume);
        d.step(1);
    } else if (cmd == "wall-clock") {
        d.runtime().time().setWallClock(static_cast<std::int64_t>(n[0]));
    } else if (cmd == "quit") {
        // Only raises the flag. runScript() sees it after this call and stops reading.
        quit = true;
    }
    return {};
}

}  // namespace

// Has three outcomes: a blank line or one whose first word starts with '#' gives neither command
// nor error, a bad line gives an error, and a good one gives a command. A '#' further on is an
// ordinary word, so "tap 1 2 # here" fails on its argument count.
ParsedScriptLine parseScriptLine(const std::string& line) {
    ParsedScriptLine parsed;
    const auto w = words(line);
    if (w.empty() || w[0].starts_with("#")) return parsed;
    ScriptCommand command;
    parsed.error = check(w, command);
    if (parsed.error.empty()) parsed.command = std::move(command);
    return parsed;
}

ScriptOutcome runScript(Driver& driver, std::istream& script) {
    ScriptOutcome outcome;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the number reported matches the line in the
        // script.
        ++number;
        const auto parsed = parseScriptLine(line);
        std::string error = parsed.error;
        // Each line is checked just before it is played, so the lines ahead of a bad one have
        // already taken effect when the run stops.
        if (error.empty() && parsed.command) error = play(driver, *parsed.command, outcome.quit);
        if (!error.empty()) {
            outcome = {false, number, error, false};
            driver.runtime().console().warn("script:" + std::to_string(number) + ": " + error);
            return outcome;
        }
        // A quit asked for by the app ends the script as well, without an error and without
        // setting outcome.quit; the remaining lines are not even checked.
        if (outcome.quit || driver.runtime().quitRequested()) break;
    }
    return outcome;
}

}  // namespace nz::platform::headless
