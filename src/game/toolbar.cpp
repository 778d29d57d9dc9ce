// The toolbar: its strip of zindle buttons, the tab, the tab's pulse and the
// slides open and closed.
#include "game/toolbar.h"

#include "game/bar_layout.h"
#include "platform/display/display.h"
#include "platform/input/input.h"
#include "zindles/zindle_registry.h"

namespace nz::game {

using platform::display::TapEvent;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;

namespace {

// Keeps the button row and the tab below it in one group, so a slide has to move just that group.
// create() builds it out of sight, then open() and close() slide it between y 0 and closedY().
// Touches go out through the def_ callbacks, and the owner answers by calling open(), close() or
// press(). slide_ holds the movement and tabTween_ the pulse, so one can be stopped without the
// other.
constexpr double kTabHeight = 35;
constexpr char kTabPicture[] = "images/ui/tab.png";
constexpr double kToolsHeight = bars::kHeight + kTabHeight;  // the row and the tab below it

}  // namespace

Toolbar::~Toolbar() {
    tabTween_.cancel();
    if (group_) group_->removeSelf();
}

// Comes to 20 - bars::kHeight, or 50 - bars::kHeight with adverts: the row's lower edge rests at
// 20 or 50, and the 35-point tab spans 20 to 55 or 50 to 85.
double Toolbar::closedY() const { return -kToolsHeight + kTabHeight + (def_.ads ? 50 : 20); }

void Toolbar::create(const std::vector<std::string>& zindles) {
    auto& display = def_.display;
    GroupPtr row;
    group_ = bars::newBar(display, "toolsGroup", row);
    buttons_.clear();
    for (std::size_t i = 0; i < zindles.size(); ++i) {
        auto button = bars::newButton(display, *row, "tool" + std::to_string(i + 1), i, bars::kHeight / 2 + 20);
        display.newImage(zindles::getZindleIconImage(zindles[i]), 30, 30, button.get());
        button->setTouchListener(lifetime_.guard([this, i](const TouchEvent& e) {
            // Reported on touch down, not on release; i is the index that press() takes.
            if (e.phase == TouchPhase::Began) def_.onPick(i);
            return true;
        }));
        buttons_.push_back(button);
    }
    auto tab = display.newImage(kTabPicture, 70, kTabHeight, group_.get());
    tab->name = "toolsTab";
    tab->rotation = 180;
    tab->x = bars::kWidth / 2;
    tab->y = bars::kHeight + kTabHeight / 2;
    tab->isVisible = false;
    tab_ = tab;
    // Read from the strip's position at the time of the call: y 0 asks to close, while a strip
    // still more than 1 point up, whichever way it is moving, asks to open.
    auto toggle = [this] { def_.onTab(group_->y < -1); };
    tab->setTouchListener(lifetime_.guard([this, toggle](const TouchEvent& e) {
        auto& input = def_.input;
        // Whatever became of the game meanwhile, the tab lets its touch go:
        // held on, it would take every later touch of the screen.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            if (input.focus(e.id) == tab_) input.setFocus(nullptr, e.id);
        } else if (e.phase == TouchPhase::Began && def_.inPlay()) {
            input.setFocus(tab_, e.id);
            toggle();
        }
        return true;
    }));
    tab->setTapListener(lifetime_.guard([this, toggle](const TapEvent&) {
        // When a touch has just closed the strip, its tap comes with y already under -1 and would
        // ask to open it again; tabPressed_, set by close(), stops that.
        if (!tabPressed_ && def_.inPlay()) toggle();
        return true;
    }));
    // Raised by row and tab together, so the tab's lower edge is at 0.
    group_->y = -kToolsHeight;
}

std::vector<std::string> Toolbar::pictures(const std::vector<std::string>& zindles) {
    std::vector<std::string> files{bars::kStripPicture, bars::kButtonPicture, kTabPicture};
    for (const auto& id : zindles) files.push_back(zindles::getZindleIconImage(id));
    return files;
}

void Toolbar::open() {
    slide_.cancel();
    tabTween_.cancel();
    slide_ = def_.time.to(group_, {.time = bars::kSlideMs, .y = 0, .alpha = 1, .easing = Easing::InOutExpo});
}

void Toolbar::close(std::function<void()> closed) {
    slide_.cancel();
    tabPressed_ = true;
    slide_ = def_.time.to(group_, {.time = bars::kSlideMs,
                                   .y = closedY(),
                                   .alpha = 1,
                                   .easing = Easing::InOutExpo,
                                   .onComplete = lifetime_.guard([this, closed = std::move(closed)] {
                                       // Runs while tabPressed_ is still true, so tabs taps stay
                                       // ignored until it returns.
                                       closed();
                                       tabPressed_ = false;
                                   })});
    tabTween_.cancel();
    startPulse();
}

// One round is 15 s of waiting, 0.5 s down to 0.7 and 0.5 s back, 16 s in all, and then it starts
// itself again. Both stages store their handle in tabTween_, so one cancel ends the cycle wherever
// it stands.
void Toolbar::startPulse() {
    if (!tab_) return;
    tabTween_ = def_.time.to(tab_, {.time = 500,
                                    .delay = 15000,
                                    .alpha = 0.7,
                                    .onComplete = lifetime_.guard([this] {
                                        tabTween_ = def_.time.to(tab_, {.time = 500,
                                                                        .alpha = 1,
                                                                        .onComplete = lifetime_.guard([this] {
                                                                            startPulse();
                                                                        })});
                                    })});
}

void Toolbar::press(std::size_t index) {
    // at() throws std::out_of_range for an index that has no button.
    bars::squeeze(def_.time, buttons_.at(index));
}

void Toolbar::showTab() {
    if (!tab_) return;
    tab_->alpha = 1;
    tab_->isVisible = true;
}

void Toolbar::clear() {
    tabTween_.cancel();
    slide_.cancel();
    if (group_) group_->removeChildren();
}

}  // namespace nz::game
