/*
 * Builds the leaderboard overlay from scratch at each opening, reading scores and achievements
 * from the service at that moment. The constructor registers open as the service's dashboard
 * handler, and the destructor withdraws it. The only state between calls is overlay_, which is
 * empty while closed. The display and the service are held by reference and must outlive the
 * dashboard.
 */
#include "platform/widgets/dashboard.h"

#include <algorithm>

namespace nz::platform::widgets {

namespace {
constexpr std::size_t kRows = 9;  // rows of boards that fit the panel
constexpr const char* kFont = "Helvetica";

// A bare number is an identifier and says "Board" before it; a board with a name shows its name.
std::string boardLabel(const std::string& board) {
    // The empty test is needed because all_of is true for an empty range. "12" becomes "Board 12",
    // while "12a" stays as it is.
    const bool number = !board.empty() && std::all_of(board.begin(), board.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number ? "Board " + board : board;
}
}  // namespace

Dashboard::Dashboard(display::Display& display, services::Leaderboard& leaderboard)
    : display_(display), leaderboard_(leaderboard) {
    leaderboard_.setDashboardHandler([this](const services::DashboardRequest& r) { open(r); });
}

Dashboard::~Dashboard() {
    // The handler captures this, so it is withdrawn before the object goes.
    leaderboard_.setDashboardHandler(nullptr);
    close();
}

void Dashboard::close() {
    if (overlay_) overlay_->removeSelf();
    overlay_.reset();
}

void Dashboard::open(const services::DashboardRequest& request) {
    // A request while one is open replaces the overlay, so two never stack up.
    close();
    auto& d = display_;
    overlay_ = d.newGroup();
    overlay_->name = "dashboard";
    auto shade = d.newRect(160, 240, 320, 480, overlay_.get());
    shade->setFillColor(0, 0, 0, 150);
    // Every phase is claimed, but only the end closes, so the whole touch stays with the overlay.
    shade->setTouchListener([this](const display::TouchEvent& e) {
        if (e.phase == display::TouchPhase::Ended) close();
        return true;
    });
    shade->setTapListener([](const display::TapEvent&) { return true; });  // nothing below hears it either
    auto panel = d.newRoundedRect(160, 240, 280, 360, 16, overlay_.get());
    panel->setFillColor(250, 246, 236);
    panel->strokeWidth = 3;
    panel->setStrokeColor(59, 35, 70);
    auto title = d.newText(request.page == "highscore" ? "High score" : "Leaderboards", 160, 88, kFont, 22,
                           overlay_.get());
    title->setFillColor(59, 35, 70);

    // A local copy, so reordering leaves the service's list alone. Moving the requested board
    // forward before the cut at kRows keeps it visible even if it was tenth; the others keep their
    // order.
    auto boards = leaderboard_.bestScores();
    // The board asked for comes first.
    if (!request.board.empty())
        std::stable_partition(boards.begin(), boards.end(),
                              [&](const services::BoardBest& b) { return b.board == request.board; });
    double y = 122;
    if (boards.empty()) {
        auto none = d.newText("No best times yet", 160, y, kFont, 15, overlay_.get());
        none->setFillColor(90, 80, 100);
        y += 24;
    }
    for (std::size_t i = 0; i < boards.size() && i < kRows; ++i, y += 24) {
        const auto& b = boards[i];
        auto name = d.newText(boardLabel(b.board), 40, y, kFont, 15, overlay_.get());
        name->setReferencePoint(display::ReferencePoint::CenterLeft);
        // x is set again once the reference point has changed, so that 40 means the left edge and
        // not the centre.
        name->x = 40;
        auto time = d.newText(b.text.empty() ? std::to_string(b.score) : b.text, 280, y, kFont, 15, overlay_.get());
        time->setReferencePoint(display::ReferencePoint::CenterRight);
        time->x = 280;
        bool asked = b.board == request.board;
        for (auto* t : {name.get(), time.get()}) t->setFillColor(asked ? 214 : 59, asked ? 90 : 35, asked ? 30 : 70);
    }
    auto achievements = leaderboard_.unlockedAchievements();
    // Nine rows from 122 in steps of 24 leave y at 338, and 338 + 14 is exactly 352. Shorter lists
    // keep the heading at 352, so raising kRows would push it down towards the hint at 396.
    auto heading = d.newText(std::to_string(achievements.size()) + " achievements unlocked", 160, std::max(y + 14, 352.0),
                             kFont, 15, overlay_.get());
    heading->setFillColor(59, 35, 70);
    auto hint = d.newText("Tap to close", 160, 396, kFont, 13, overlay_.get());
    hint->setFillColor(120, 110, 130);
}

}  // namespace nz::platform::widgets
