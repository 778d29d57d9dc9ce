// The script driver's reading of its lines: any bytes give a command, a skip
// or a usage line, never a crash or a number cast out of range.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        const auto parsed = nz::platform::headless::parseScriptLine(line);
        if (parsed.command && !parsed.error.empty()) __builtin_trap();  // one or the other, never both
    }
    return 0;
}
