// The toolbar of a level: a button for each of its zindles on a strip that
// slides down from above the screen, and the tab that stays on screen below
// it, pulsing now and then, to open it again. A part of the game layer, wired
// by the level: it reports a touch of button i and the tab's ask to open or
// close; the level decides, and tells it to press, open or close.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/lifetime.h"
#include "platform/time/time.h"

namespace nz::platform::display {
class Display;
class DisplayObject;
class Group;
}  // namespace nz::platform::display
namespace nz::platform::input {
class Input;
}

namespace nz::game {

class Toolbar {
public:
    using GroupPtr = std::shared_ptr<platform::display::Group>;

    // What a toolbar is made with: the services it draws and listens with,
    // and the level's side of it.
    struct Def {
        platform::display::Display& display;
        platform::time::Time& time;
        platform::input::Input& input;
        bool ads = false;  // the advert banner takes the top strip: more of the closed bar shows
        // A touch began on button i.
        std::function<void(std::size_t i)> onPick;
        // The tab asks for the strip open (true: it is closed or closing) or closed.
        std::function<void(bool open)> onTab;
        // Whether the tab answers: a zindle is in play and the attempt undecided.
        std::function<bool()> inPlay;
    };

    explicit Toolbar(Def def) : def_(std::move(def)) {}
    ~Toolbar();
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Makes the strip with a button for each zindle, in order, above the screen.
    void create(const std::vector<std::string>& zindles);
    // The pictures a toolbar of these zindles shows.
    static std::vector<std::string> pictures(const std::vector<std::string>& zindles);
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

    Def def_;
    GroupPtr group_;
    std::shared_ptr<platform::display::DisplayObject> tab_;
    bool tabPressed_ = false;
    std::vector<GroupPtr> buttons_;
    platform::time::Handle tabTween_, slide_;
    Lifetime lifetime_;
};

}  // namespace nz::game
