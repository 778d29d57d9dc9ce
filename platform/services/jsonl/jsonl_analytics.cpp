// Appends analytics events as JSON lines; a file that cannot be written
// reports once and the service goes quiet, so play is never disturbed.
#include "platform/services/jsonl/jsonl_analytics.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace nz::platform::services {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path documents, ConsoleSink console, Clock clock)
    : documents_(std::move(documents)), console_(std::move(console)), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            using namespace std::chrono;
            return static_cast<std::int64_t>(
                duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
        };
    }
}

void JsonLinesAnalytics::start(std::string_view /*appKey*/) {
    if (out_.is_open() || failed_) {
        return;
    }
    out_.open(file(), std::ios::app | std::ios::binary);
    if (!out_.is_open()) {
        failed_ = true;
        say(console_, "analytics: cannot open " + file().string() + "; events are not kept");
    }
}

void JsonLinesAnalytics::record(std::string_view name) {
    if (!out_.is_open()) {
        return;
    }
    const nlohmann::json line = {{"t", clock_()}, {"event", name}};
    // Replace bad UTF-8 rather than throw: an event name is never worth a crash.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_.good()) {
        say(console_, "analytics: writing " + file().string() + " failed; events are not kept");
        out_.close();
        failed_ = true;
    }
}

}  // namespace nz::platform::services
