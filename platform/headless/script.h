// The script driver: plays a text file of commands, one a line, through a
// Driver. Commands: tap X Y | touch PHASE X Y | drag X1 Y1 X2 Y2 MS | wait MS |
// scene NAME | expect-scene NAME | screenshot PATH | dump PATH | answer-alert N |
// suspend | resume | wall-clock SECONDS | quit. Blank lines and lines starting
// with # are skipped. A bad line stops the run.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/driver.h"

namespace nz::platform::headless {

struct ScriptOutcome {
    bool ok = true;
    int line = 0;         // the failing line, 1-based
    std::string message;  // why it failed
    bool quit = false;    // the script asked to quit
};

// One command, checked: its name, numbers, text (scene name or path) and phase.
struct ScriptCommand {
    std::string name;
    std::vector<double> numbers;
    std::string text;
    display::TouchPhase phase{};
};

// A line read: a command, nothing (a blank or # line), or why it is bad.
struct ParsedScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;
};

// Reads one line without playing it.
ParsedScriptLine parseScriptLine(const std::string& line);

// Runs the script; a failure is also printed as "script:LINE: MESSAGE".
ScriptOutcome runScript(Driver& driver, std::istream& script);

}  // namespace nz::platform::headless
