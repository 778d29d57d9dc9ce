// The leaderboard dashboard: an overlay over the game listing the best time
// of each board and the achievements unlocked, opened by the leaderboard
// service and closed by a tap anywhere. It takes every touch while open.
#pragma once

#include <memory>

#include "platform/display/display.h"
#include "platform/services/leaderboard.h"

namespace nz::platform::widgets {

class Dashboard {
public:
    Dashboard(display::Display& display, services::Leaderboard& leaderboard);
    ~Dashboard();
    Dashboard(const Dashboard&) = delete;
    Dashboard& operator=(const Dashboard&) = delete;

    void open(const services::DashboardRequest& request);
    void close();
    bool isOpen() const { return overlay_ != nullptr; }
    const std::shared_ptr<display::Group>& overlay() const { return overlay_; }

private:
    display::Display& display_;
    services::Leaderboard& leaderboard_;
    std::shared_ptr<display::Group> overlay_;
};

}  // namespace nz::platform::widgets
