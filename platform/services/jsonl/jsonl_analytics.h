// Analytics stand-in: each event appended as one JSON line, {"t": ms, "event":
// name}, to "analytics.jsonl" in the documents folder, flushed line by line.
#pragma once

#include "platform/services/analytics.h"
#include "platform/services/console_sink.h"
#include "platform/storage/plain_file.h"

#include <cstdint>
#include <filesystem>

namespace nz::platform::services {

class JsonLinesAnalytics final : public Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    // Milliseconds for the "t" field; defaults to the wall clock since the epoch.
    using Clock = std::function<std::int64_t()>;

    JsonLinesAnalytics(std::filesystem::path documents, ConsoleSink console, Clock clock = {});

    void start(std::string_view appKey) override;
    bool started() const { return out_.isOpen(); }
    std::filesystem::path file() const { return documents_ / kFileName; }

protected:
    void record(std::string_view name) override;

private:
    std::filesystem::path documents_;
    ConsoleSink console_;
    Clock clock_;
    storage::PlainFile out_;
    bool failed_ = false;
    bool startLine_ = false;  // the file ends inside a line: break it before the next event
};

}  // namespace nz::platform::services
