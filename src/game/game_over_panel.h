// The game-over panel over a finished level: the shade, the panel picture
// with the result's title and the level label, Menu, Restart and Next, on a
// win the share strip that slides out below it, and the best-time line. A
// part of the level base, wired by it: it reports the release of each button
// after its own press; the level decides what that does. Its buttons and
// texts are laid out as data in game_over_panel.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/lifetime.h"

namespace nz::platform::display {
class Display;
class DisplayObject;
class Group;
class Rect;
}  // namespace nz::platform::display
namespace nz::platform::input {
class Input;
}
namespace nz::platform::time {
class Time;
}
namespace nz::platform::widgets {
class Button;
}
namespace nz::foundation {
struct Settings;
}

namespace nz::game {

class GameOverPanel {
public:
    using ButtonPtr = std::shared_ptr<platform::widgets::Button>;

    // The panel's buttons. Menu, Restart, Next, the rating, Facebook and
    // Twitter act once each (Menu, Restart and Next once between them); the
    // leaderboard on every release; the share tab is the strip's background.
    enum class Button { ShareTab, Rating, Facebook, Twitter, Leaderboard, Menu, Restart, Next };

    // What a panel is made with: the services it draws, moves and listens
    // with, its texts, what the attempt came to, and the level's side of it.
    struct Def {
        platform::display::Display& display;
        platform::time::Time& time;
        platform::input::Input& input;
        const foundation::Settings& settings;  // the texts' fonts and colours
        std::string title;                     // the result, "Correct!" or "Wrong!"
        std::string levelLabel;                // "LEVEL 7"
        bool won = false;
        bool hasNext = false;      // a win below the last level: Next shows
        bool shareTab = false;     // a win with the player's share strip on: its tab shows
        bool social = false;       // a win where Facebook and Twitter are offered
        bool leaderboard = false;  // a win with the leaderboard on
        bool ratingAlone = false;  // the rating button stands alone, in the middle (Android)
        // A button was released after its own press (Menu, Restart and Next
        // share one press): the level leaves or shares.
        std::function<void(Button)> onRelease;
    };

    // Builds the panel in `layer` (the level's heads-up layer), bottom to
    // top, and starts it coming in.
    GameOverPanel(Def def, platform::display::Group& layer);
    GameOverPanel(const GameOverPanel&) = delete;
    GameOverPanel& operator=(const GameOverPanel&) = delete;

    // The best-time line, on top of the layer.
    void showBest(const std::string& text);

    // The panel's objects, for tests and screenshots; a button that does not
    // show is empty, as is the best line until it shows.
    struct Objects {
        std::shared_ptr<platform::display::Rect> shade;
        std::shared_ptr<platform::display::DisplayObject> panel, title, levelLabel, bestLine;
        ButtonPtr menu, restart, next, shareTab, rating, facebook, twitter, leaderboard;
    };
    const Objects& objects() const { return objects_; }

private:
    bool shows(Button button) const;
    ButtonPtr& slot(Button button);
    void listen(Button button, const ButtonPtr& b);

    Def def_;
    platform::display::Group& layer_;
    Objects objects_;
    // Which presses began: Menu, Restart and Next share one.
    bool navigationPressed_ = false;
    bool sharePressed_[4] = {};  // the rating, Facebook, Twitter, the leaderboard
    Lifetime lifetime_;
};

}  // namespace nz::game
