// Appends analytics events as JSON lines; a file that cannot be written
// reports once and the service goes quiet, so play is never disturbed.
#include "platform/services/jsonl/jsonl_analytics.h"

#include <fcntl.h>
#include <unistd.h>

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
    if (out_.isOpen() || failed_) {
        return;
    }
    // A link in the file's place would send the events wherever it points,
    // and a pipe would hold start-up; only a plain file of our own is kept.
    out_ = storage::PlainFile::open(file(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW);
    if (!out_.isOpen()) {
        failed_ = true;
        say(console_, "analytics: cannot open " + storage::errorText(file(), out_.error()) + "; events are not kept");
        return;
    }
    // An append cut short (a full disk) leaves a line without its end; the
    // first event of this run starts a line of its own rather than finish it.
    const std::size_t size = out_.size().value_or(0);
    char last = '\n';
    startLine_ = size > 0 && ::pread(out_.fd(), &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n';
}

void JsonLinesAnalytics::record(std::string_view name) {
    if (!out_.isOpen()) {
        return;
    }
    const nlohmann::json line = {{"t", clock_()}, {"event", name}};
    // Replace bad UTF-8 rather than throw: an event name is never worth a crash.
    // One write a line, so an event is never split by a later failure.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    if (!out_.writeAll(startLine_ ? '\n' + text : text)) {
        say(console_, "analytics: writing " + file().string() + " failed; events are not kept");
        out_.close();
        failed_ = true;
    }
    startLine_ = false;
}

}  // namespace nz::platform::services
