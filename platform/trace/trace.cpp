/*
 * Writes the run's console text and its events to two files in one folder. Until open succeeds
 * both handles are null, and the write methods return at once. Each event is built as an ordered
 * JSON object, stamped from the clock, and flushed as a single line.
 */
#include "platform/trace/trace.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <system_error>

namespace nz::platform::trace {

Trace::~Trace() = default;

bool Trace::open(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    console_.reset(std::fopen((folder / "console.log").string().c_str(), "w"));
    events_.reset(std::fopen((folder / "events.jsonl").string().c_str(), "w"));
    // Both files or neither: closing the one that did open keeps enabled() false after a failure.
    if (!console_ || !events_) {
        console_.reset();
        events_.reset();
        return false;
    }
    return true;
}

void Trace::consoleLine(std::string_view line) {
    if (!console_) return;
    std::fwrite(line.data(), 1, line.size(), console_.get());
    std::fputc('\n', console_.get());
    std::fflush(console_.get());
}

void Trace::event(std::string_view kind, std::initializer_list<Field> fields) {
    if (!events_) return;
    nlohmann::ordered_json j;
    double t = clock_ ? clock_() : 0;
    j["t"] = std::llround(t);
    j["kind"] = kind;
    // Fields are assigned by name after the stamp, so one called t or kind would overwrite it.
    for (const auto& f : fields) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string_view>) j[std::string(f.name)] = std::string(v);
                else j[std::string(f.name)] = v;
            },
            f.value);
    }
    // Invalid UTF-8 is replaced; the default handler would throw.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), events_.get());
    std::fflush(events_.get());
}

}  // namespace nz::platform::trace
