// The game layer: the guessing game played in every level, built on the level
// base and composed of its parts: the toolbar of three zindles, the candidate
// bar, the hidden object with its rotation control, the hint lines, the help
// overlay and the clock. The level wires its parts (each reports to it and
// none sees it), keeps the two moves (pick and guess), draws the answer and
// keeps the record of progress. Zindle kinds and backdrops act through its stage.
// [SECTION] parts  [SECTION] operations
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/candidate_bar.h"
#include "game/help_overlay.h"
#include "game/hidden_object.h"
#include "game/hint_lines.h"
#include "game/level_clock.h"
#include "game/level_scene.h"
#include "game/text_case.h"
#include "game/toolbar.h"
#include "platform/display/geometry.h"
#include "platform/physics/physics.h"
#include "platform/time/time.h"
#include "zindles/stage.h"

namespace nz::platform::display {
class Image;
class Line;
class Text;
}  // namespace nz::platform::display
namespace nz::platform::textfx {
class TextObject;
}

namespace nz::game {

struct LevelRecord;
class GameLevel;

// A collision of the hidden object or of the floor, as the hooks see it.
using CollisionEvent = zindles::CollisionEvent;
using CollisionPhase = zindles::CollisionPhase;

class GameLevel : public LevelScene {
public:
    // decorate: the base first, then the game layer's fields.
    // A level made without a setup is named "level1", its next "level2".
    explicit GameLevel(GameContext& context, LevelSetup setup = {.levelName = "level1", .nextLevelName = "level2"});
    ~GameLevel() override;

    // [SECTION] parts
    // The playfield the zindle kinds and backdrops act on: the hooks they
    // replace, the backdrop's slot, and views of the layers and objects below.
    zindles::Stage& stage() { return stage_; }
    // The first level's help.
    HelpOverlay& helpOverlay() { return help_; }
    // The hint lines drawn where instruments strike.
    const HintLines& hintLines() const { return hints_; }
    // The attempt's clock.
    const LevelClock& clock() const { return clock_; }
    // The hidden object, its rotation control and the floor.
    const HiddenObject& hiddenObject() const { return hidden_; }
    // The toolbar of zindles and the candidate bar.
    const Toolbar& toolbar() const { return toolbar_; }
    const CandidateBar& candidateBar() const { return candidates_; }
    // The zindle picked last (a ZindleKindId); empty until the first pick.
    const std::string& zindle() const { return zindle_; }

    // Has what level `levelName` shows as it opens read ahead (its backdrop,
    // bars, icons and buttons, and its zindles' pictures), so that opening it
    // soon after waits on no file; builds nothing.
    static void prepare(GameContext& context, std::string_view levelName);

    // [SECTION] operations, in the layer's order
    LevelRecord& getLevelData();
    void createBackground() override;
    void removeBackground();
    void createLevel() override {}
    void createScene();
    void removeScene();
    virtual void initScene() {}
    void pickRandomShape();
    void createPlayer() override;
    void showTools(bool show);
    void showShapes(bool show);
    void createSky() override;
    void setHints() {}
    void hideHints();
    void moveHints(double x, double y, std::optional<double> time = std::nullopt);
    void displayHintsText(const std::string& text);
    void toggleHints(bool force);
    std::string formatScore(double seconds) const override;
    void setScore(double value, bool showDelta = false) override;
    void destroyObjects() override;
    void pausePlay(bool paused) override;
    void callGameOver(bool won) override;
    void init();
    void remove();

    // The record taken by init.
    LevelRecord* record() const { return record_; }

private:
    // What each part is made with: the services it uses and the level's answers to what it reports.
    HiddenObject::Def hiddenObjectDef();
    Toolbar::Def toolbarDef();
    CandidateBar::Def candidateBarDef();
    HelpOverlay::Def helpOverlayDef();
    HintLines::Def hintLinesDef();

    // A zindle is in play and the attempt is neither paused nor decided.
    bool inPlay() const { return !zindle_.empty() && gameIsActive() && !guessMade_; }
    // Has the pictures of the level's zindles read, and their textures made, before any pick shows them.
    void prepareZindles();
    void pick(std::size_t index);
    void guess(std::size_t index);
    void recordSolved();
    void onFrame(const platform::time::FrameEvent& event);
    void onTargetCollision(const CollisionEvent& event);
    void onBarrierCollision(const CollisionEvent& event);
    void endAttempt(bool won);

    LevelRecord* record_ = nullptr;
    std::string zindle_;
    double hintsPenalty_ = 0;
    // The hint controls.
    TextPtr hintsText_;
    ButtonPtr hintsOn_, hintsOff_;
    platform::time::Handle hintsTextTween_;
    HiddenObject hidden_;
    zindles::Stage stage_;
    Toolbar toolbar_;
    CandidateBar candidates_;
    HelpOverlay help_;
    HintLines hints_;
    LevelClock clock_;
    platform::time::Handle touchListener_;
    platform::time::Handle frameListener_;
    platform::time::Handle pauseSlide_;
    bool guessMade_ = false;
    bool attemptOver_ = false;
    bool objectsDestroyed_ = false;  // a way out ran destroyObjects before the scene left
};

}  // namespace nz::game
