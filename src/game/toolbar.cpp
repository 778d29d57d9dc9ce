// The toolbar: its strip of zindle buttons, the tab, the tab's pulse and the
// slides open and closed.
#include "game/toolbar.h"

#include "foundation/settings.h"
#include "game/bar_layout.h"
#include "game/game_level.h"
#include "platform/runtime/runtime.h"
#include "zindles/zindle_registry.h"

namespace nz::game {

using platform::display::TapEvent;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;

namespace {

constexpr double kTabHeight = 35;
constexpr double kToolsHeight = bars::kHeight + kTabHeight;  // the row and the tab below it

}  // namespace

Toolbar::~Toolbar() {
    tabTween_.cancel();
    if (group_) group_->removeSelf();
}

double Toolbar::closedY() const { return -kToolsHeight + kTabHeight + (level_.settings().ADS ? 50 : 20); }

void Toolbar::create(const std::vector<std::string>& zindles) {
    auto& display = level_.runtime().display();
    GroupPtr row;
    group_ = bars::newBar(display, "toolsGroup", row);
    buttons_.clear();
    for (std::size_t i = 0; i < zindles.size(); ++i) {
        auto button = bars::newButton(display, *row, "tool" + std::to_string(i + 1), i, bars::kHeight / 2 + 20);
        display.newImage(zindles::getZindleIconImage(zindles[i]), 30, 30, button.get());
        // Paused, decided or over, the bars stay still.
        button->setTouchListener(level_.guard([this, i](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began && level_.gameIsActive() && !level_.guessMade_) level_.pick(i);
            return true;
        }));
        buttons_.push_back(button);
    }
    auto tab = display.newImage("images/ui/tab.png", 70, kTabHeight, group_.get());
    tab->name = "toolsTab";
    tab->rotation = 180;
    tab->x = bars::kWidth / 2;
    tab->y = bars::kHeight + kTabHeight / 2;
    tab->isVisible = false;
    tab_ = tab;
    auto toggle = [this] { level_.showTools(group_->y < -1); };
    auto inPlay = [this] { return !level_.zindle().empty() && level_.gameIsActive() && !level_.guessMade_; };
    tab->setTouchListener(level_.guard([this, toggle, inPlay](const TouchEvent& e) {
        auto& input = level_.runtime().input();
        // Whatever became of the game meanwhile, the tab lets its touch go:
        // held on, it would take every later touch of the screen.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            if (input.focus(e.id) == tab_) input.setFocus(nullptr, e.id);
        } else if (e.phase == TouchPhase::Began && inPlay()) {
            input.setFocus(tab_, e.id);
            toggle();
        }
        return true;
    }));
    tab->setTapListener(level_.guard([this, toggle, inPlay](const TapEvent&) {
        if (!tabPressed_ && inPlay()) toggle();
        return true;
    }));
    group_->y = -kToolsHeight;
}

void Toolbar::open() {
    slide_.cancel();
    tabTween_.cancel();
    slide_ = level_.runtime().time().to(group_,
                                        {.time = bars::kSlideMs, .y = 0, .alpha = 1, .easing = Easing::InOutExpo});
}

void Toolbar::close(std::function<void()> closed) {
    slide_.cancel();
    tabPressed_ = true;
    slide_ = level_.runtime().time().to(group_, {.time = bars::kSlideMs,
                                                 .y = closedY(),
                                                 .alpha = 1,
                                                 .easing = Easing::InOutExpo,
                                                 .onComplete = level_.guard([this, closed = std::move(closed)] {
                                                     closed();
                                                     tabPressed_ = false;
                                                 })});
    tabTween_.cancel();
    startPulse();
}

void Toolbar::startPulse() {
    if (!tab_) return;
    auto& time = level_.runtime().time();
    tabTween_ = time.to(tab_, {.time = 500,
                               .delay = 15000,
                               .alpha = 0.7,
                               .onComplete = level_.guard([this] {
                                   tabTween_ = level_.runtime().time().to(
                                       tab_, {.time = 500, .alpha = 1, .onComplete = level_.guard([this] {
                                                  startPulse();
                                              })});
                               })});
}

void Toolbar::press(std::size_t index) {
    bars::squeeze(level_.runtime().time(), buttons_.at(index));
}

void Toolbar::showTab() {
    if (!tab_) return;
    tab_->alpha = 1;
    tab_->isVisible = true;
}

void Toolbar::clear() {
    tabTween_.cancel();
    slide_.cancel();
    level_.removeGroup(group_);
}

}  // namespace nz::game
