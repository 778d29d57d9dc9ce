// Analytics: usage events logged by name. The game gates every event on its
// ANALYTICS setting; the service only records what it is sent.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace nz::platform::services {

// What an observer (the run's trace) sees of one logged event.
struct AnalyticsCall {
    std::string_view event{};
};

class Analytics {
public:
    using Observer = std::function<void(const AnalyticsCall&)>;

    virtual ~Analytics() = default;

    // Starts the service with its application key (a service that keeps its
    // events on this machine needs none). Called once at start-up.
    virtual void start(std::string_view appKey) = 0;

    // Logs one event by name. The observer sees every call, started or not.
    void logEvent(std::string_view name) {
        if (observer_) {
            observer_(AnalyticsCall{name});
        }
        record(name);
    }

    void setObserver(Observer observer) { observer_ = std::move(observer); }

protected:
    virtual void record(std::string_view name) = 0;

private:
    Observer observer_;
};

}  // namespace nz::platform::services
