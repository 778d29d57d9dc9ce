// Analytics for tests: keeps every event name in order, started or not.
#pragma once

#include "platform/services/analytics.h"

#include <string>
#include <vector>

namespace nz::platform::services {

// Copies the app key and event names into its own strings, so a test can read them after the
// caller's views are gone; a second start() replaces the key and keeps the events.
class RecordingAnalytics final : public Analytics {
public:
    void start(std::string_view appKey) override {
        started_ = true;
        appKey_ = std::string(appKey);
    }
    bool started() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    const std::vector<std::string>& events() const { return events_; }
    // Drops the events alone: started() and appKey() answer as before.
    void clear() { events_.clear(); }

protected:
    void record(std::string_view name) override { events_.emplace_back(name); }

private:
    bool started_ = false;
    std::string appKey_;
    std::vector<std::string> events_;
};

}  // namespace nz::platform::services
