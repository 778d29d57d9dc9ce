// The candidate bar of a level: a button for each candidate shape, in the
// order the level shuffled them to at its start, each showing the three in turn before its
// own, and the line that asks for a guess; it slides up over the bottom of
// the screen. A part of the game layer, wired by the level: it reports a
// touch of a button not touched before; the level decides whether that is a
// guess and tells it to press the button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/lifetime.h"
#include "platform/time/time.h"

namespace nz::platform::display {
class Display;
class Group;
}  // namespace nz::platform::display
namespace nz::controls {
class RetinaText;
}
namespace nz::foundation {
class Random;
struct Settings;
}  // namespace nz::foundation

namespace nz::game {

// A candidate button with its shape and whether it was touched.
struct CandidateButton {
    std::shared_ptr<platform::display::Group> button;
    std::string shape;
    bool touched = false;
};

class CandidateBar {
public:
    using GroupPtr = std::shared_ptr<platform::display::Group>;

    // What a candidate bar is made with: the services it draws with, the
    // prompt, and the level's side of it.
    struct Def {
        platform::display::Display& display;
        platform::time::Time& time;
        foundation::Random& random;             // the icons' turns
        const foundation::Settings& settings;  // the prompt's font and colour
        std::string prompt;                    // the line that asks for a guess
        // A touch began on button i, which no guess has pressed.
        std::function<void(std::size_t i)> onGuess;
    };

    explicit CandidateBar(Def def) : def_(std::move(def)) {}
    ~CandidateBar();
    CandidateBar(const CandidateBar&) = delete;
    CandidateBar& operator=(const CandidateBar&) = delete;

    // Makes a button for each of `shapes`, in that order, below the screen;
    // the icons turned at random when `randomRotation` asks.
    void create(const std::vector<std::string>& shapes, bool randomRotation);
    // The pictures a bar of these candidates shows.
    static std::vector<std::string> pictures(const std::vector<std::string>& shapes);
    // Slides up into view or back down below the screen.
    void slide(bool in);
    // The line that asks for a guess.
    void showText(bool show);
    // A guess's press of button `index`: marked touched, so it reports no
    // more touches; its shape.
    const std::string& press(std::size_t index);
    // The slide stopped and the bar emptied.
    void clear();

    const GroupPtr& group() const { return group_; }
    // The buttons in bar order.
    const std::vector<CandidateButton>& buttons() const { return buttons_; }

private:
    Def def_;
    GroupPtr group_;
    std::vector<CandidateButton> buttons_;
    std::shared_ptr<controls::RetinaText> text_;
    platform::time::Handle slide_;
    Lifetime lifetime_;
};

}  // namespace nz::game
