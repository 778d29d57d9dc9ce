// The candidate bar of a level: a button for each candidate shape, in an
// order shuffled at every start, each showing the three in turn before its
// own, and the line that asks for a guess; it slides up over the bottom of
// the screen. A part of the game layer: a touch of a button is a guess.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/time/time.h"

namespace nz::platform::display {
class Group;
}
namespace nz::controls {
class RetinaText;
}

namespace nz::game {

class GameLevel;

// A candidate button with its shape and whether it was touched.
struct CandidateButton {
    std::shared_ptr<platform::display::Group> button;
    std::string shape;
    bool touched = false;
};

class CandidateBar {
public:
    using GroupPtr = std::shared_ptr<platform::display::Group>;

    explicit CandidateBar(GameLevel& level) : level_(level) {}
    ~CandidateBar();
    CandidateBar(const CandidateBar&) = delete;
    CandidateBar& operator=(const CandidateBar&) = delete;

    // Shuffles `shapes` in place and makes a button for each, below the screen;
    // the icons turned at random when `randomRotation` asks.
    void create(std::vector<std::string>& shapes, bool randomRotation);
    // Slides up into view or back down below the screen.
    void slide(bool in);
    // The line that asks for a guess.
    void showText(bool show);
    // A guess's press of button `index`: marked touched; its shape.
    const std::string& press(std::size_t index);
    // The slide stopped and the bar emptied.
    void clear();

    const GroupPtr& group() const { return group_; }
    // The buttons in bar order.
    const std::vector<CandidateButton>& buttons() const { return buttons_; }

private:
    GameLevel& level_;
    GroupPtr group_;
    std::vector<CandidateButton> buttons_;
    std::shared_ptr<controls::RetinaText> text_;
    platform::time::Handle slide_;
};

}  // namespace nz::game
