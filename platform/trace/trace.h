// The run trace: with a folder set, every console line goes to console.log and
// every observable act (scenes, sounds, files, services, physics, alerts) to
// events.jsonl as one JSON object a line, flushed as written so a crashed run
// keeps what it wrote. Off, it does no formatting work at all.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nz::platform::trace {

// One field of an event: a name and a string, number or boolean value.
struct Field {
    using Value = std::variant<std::string_view, double, long long, bool, std::vector<std::string>>;
    std::string_view name;
    Value value;
};

class Trace {
public:
    // `clock` gives the millisecond clock stamped on every event.
    explicit Trace(std::function<double()> clock) : clock_(std::move(clock)) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts writing into `folder` (created when missing); false when it cannot.
    bool open(const std::filesystem::path& folder);
    bool enabled() const { return events_ != nullptr; }

    void consoleLine(std::string_view line);
    // Writes {"t":..., "kind": kind, fields...}; a no-op when off.
    void event(std::string_view kind, std::initializer_list<Field> fields);

private:
    struct FileCloser {
        void operator()(std::FILE* f) const {
            if (f != nullptr) std::fclose(f);
        }
    };
    std::function<double()> clock_;
    std::unique_ptr<std::FILE, FileCloser> console_;
    std::unique_ptr<std::FILE, FileCloser> events_;
};

}  // namespace nz::platform::trace
