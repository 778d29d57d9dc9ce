// The level base: the frame every level is built on. It owns the five content
// layers on the stage, the level's sounds, the heads-up display, pausing and
// the pause menu, the app's events, analytics names, the game-over panel and
// the teardown. The game layer (GameLevel) fills its hooks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_context.h"
#include "game/game_over_panel.h"
#include "game/lifetime.h"
#include "platform/audio/sound.h"
#include "platform/time/time.h"

namespace nz::platform::display {
class Group;
class Rect;
}  // namespace nz::platform::display
namespace nz::platform::widgets {
class Button;
}
namespace nz::foundation {
struct Settings;
}  // namespace nz::foundation
namespace nz::controls {
class RetinaText;
}

namespace nz::game {

// What a level's definition sets: its name and the next level's ("" after the last).
struct LevelSetup {
    std::string levelName = "1";
    std::string nextLevelName = "2";
};

class LevelScene {
public:
    using GroupPtr = std::shared_ptr<platform::display::Group>;
    using ButtonPtr = std::shared_ptr<platform::widgets::Button>;
    using TextPtr = std::shared_ptr<controls::RetinaText>;

    // decorateLevel: sets the base fields and loads the level's sounds.
    explicit LevelScene(GameContext& context, LevelSetup setup = {});
    virtual ~LevelScene();
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    // The scene's own group; it stays empty (the layers live on the stage).
    const GroupPtr& sceneGroup() const { return sceneGroup_; }

    platform::Runtime& runtime() const { return context_.runtime; }
    foundation::Foundation& foundation() const { return context_.foundation; }
    const foundation::Settings& settings() const;
    std::string lookup(std::string_view key) const;
    GameContext& context() const { return context_; }

    // What the level is: its own name and the next level's.
    const std::string& levelName() const { return setup_.levelName; }
    const std::string& nextLevelName() const { return setup_.nextLevelName; }

    // The five content layers, lowest first; empty until initLevel.
    const GroupPtr& gameGroup() const { return gameGroup_; }
    const GroupPtr& playerGroup() const { return playerGroup_; }
    const GroupPtr& skyGroup() const { return skyGroup_; }
    const GroupPtr& hudGroup() const { return hudGroup_; }
    const GroupPtr& levelGroup() const { return levelGroup_; }

    // The heads-up display: the clock, the pause and pause-menu buttons, and
    // the shade while paused (empty otherwise).
    const TextPtr& scoreText() const { return scoreText_; }
    const ButtonPtr& pauseButton() const { return pauseButton_; }
    const ButtonPtr& pauseMenuButton() const { return pauseMenuButton_; }
    const std::shared_ptr<platform::display::Rect>& shadeRect() const { return shadeRect_; }

    double gameScore() const { return gameScore_; }
    double bestScore() const { return bestScore_; }
    // False while paused and once the attempt is over.
    bool gameIsActive() const { return gameIsActive_; }
    // The player's sound switches as the level found them; a level plays no music.
    bool doSfx() const { return doSfx_; }
    bool doMusic() const { return doMusic_; }

    // Hooks and operations, in the base's order.
    virtual void createBackground() {}
    virtual void createLevel() {}
    virtual void createPlayer() {}
    virtual void createSky() {}
    void destroyLevelObjects();
    virtual void pausePlay(bool paused) { (void)paused; }
    void createHUD();
    // The pictures the heads-up display shows.
    static std::vector<std::string> hudPictures();
    virtual void callGameOver(bool won) { (void)won; }
    // How an attempt ended.
    enum class Result { Won, Lost };
    void gameOver(Result result);
    virtual void persistBestScore();
    virtual std::string formatScore(double value) const;
    void gameOverVertical(Result result);
    virtual void setScore(double value, bool showDelta = false);
    void analyticEvent(std::string_view name);
    void tap();
    void playSfx(platform::audio::Sound sound);
    void initLevel();
    void removeGroup(const GroupPtr& group);
    void removeSounds();
    void removeLevel();
    // Required of the layer above: releases what it built for play.
    virtual void destroyObjects() = 0;

    // The per-level file names: "level" + levelName + "." + base.
    std::string levelFile(std::string_view baseName) const;
    // levelName as a level number, when it is one.
    std::optional<int> levelNumber() const;

    // The game-over panel's objects, for tests and screenshots; nullptr before gameOver.
    const GameOverPanel::Objects* gameOverPanel() const { return panel_ ? &panel_->objects() : nullptr; }

    // The text posted to Facebook and Twitter after a win.
    std::string shareMessage() const;

    // Pauses under the shade, as the pause button and the app's suspend do.
    void pauseLevel();

protected:
    // Sets gameScore and shows it, and its change rising and fading beneath it
    // when `showDelta` asks and the score is on screen; true when it did.
    bool showScore(double value, bool showDelta);
    // Where gameIsActive is kept, for a view that reads it as it changes.
    const bool& activeFlag() const { return gameIsActive_; }
    // The level's music off for good: the switch cleared and the stream released.
    void dropMusic();
    // Wraps a callback so that it does nothing once this level has gone.
    template <class F>
    auto guard(F fn) const {
        return lifetime_.guard(std::move(fn));
    }
    // An image button with a blank label, as every button of a level carries.
    ButtonPtr imageButton(std::string id, const std::string& image, const std::string& over, double w, double h,
                          double x, double y, const GroupPtr& parent);

    // Ways out of a level.
    void leaveToMenu();
    void leaveToRestart();
    void leaveToNext();

private:
    void onPauseRelease();
    void onPauseMenuRelease();
    // A game-over panel button released: the way out or the share it stands for.
    void onPanelRelease(GameOverPanel::Button button);
    void achievementStep();

    GameContext& context_;
    LevelSetup setup_;
    Lifetime lifetime_;
    GroupPtr sceneGroup_;
    std::string wonText_, loseText_;
    GroupPtr hudGroup_, gameGroup_, levelGroup_, playerGroup_, skyGroup_;
    TextPtr scoreText_, scoreUpdateText_;
    ButtonPtr pauseMenuButton_, pauseButton_;
    std::shared_ptr<platform::display::Rect> shadeRect_;
    double gameScoreInit_ = 0;
    double gameScore_ = 0;
    double bestScore_ = 0;
    bool gameIsActive_ = true;
    std::vector<std::shared_ptr<platform::display::DisplayObject>> images_;
    // The level's four sounds, loaded when it is made.
    struct Sounds {
        platform::audio::Sound music, click, win, lose;
    } sounds_;
    bool doSfx_ = true;
    bool doMusic_ = true;
    bool vertical_ = true;
    platform::time::Handle systemListener_;
    std::optional<GameOverPanel> panel_;
};

}  // namespace nz::game
