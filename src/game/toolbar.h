// The toolbar of a level: a button for each of its zindles on a strip that
// slides down from above the screen, and the tab that stays on screen below
// it, pulsing now and then, to open it again. A part of the game layer: a
// touch of a button picks that zindle, a touch of the tab opens or closes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/time.h"

namespace nz::platform::display {
class DisplayObject;
class Group;
}  // namespace nz::platform::display

namespace nz::game {

class GameLevel;

class Toolbar {
public:
    using GroupPtr = std::shared_ptr<platform::display::Group>;

    explicit Toolbar(GameLevel& level) : level_(level) {}
    ~Toolbar();
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Makes the strip with a button for each zindle, in order, above the screen.
    void create(const std::vector<std::string>& zindles);
    // Slides it open; the tab stops pulsing.
    void open();
    // Slides it closed, `closed` after; the tab pulses again after a while.
    void close(std::function<void()> closed);
    // A pick's press of button `index`.
    void press(std::size_t index);
    // The tab shown at full strength, as after a pick.
    void showTab();
    void stopPulse() { tabTween_.cancel(); }
    // Every slide and wait stopped and the strip emptied.
    void clear();

    // The strip's y once closed: only its last strip and the tab stay on screen.
    double closedY() const;
    const GroupPtr& group() const { return group_; }
    const std::shared_ptr<platform::display::DisplayObject>& tab() const { return tab_; }
    // True from a close until the strip is up: a tap of the tab then does nothing.
    bool tabPressed() const { return tabPressed_; }

private:
    void startPulse();

    GameLevel& level_;
    GroupPtr group_;
    std::shared_ptr<platform::display::DisplayObject> tab_;
    bool tabPressed_ = false;
    std::vector<GroupPtr> buttons_;
    platform::time::Handle tabTween_, slide_;
};

}  // namespace nz::game
