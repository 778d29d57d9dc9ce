// The game layer's frame: construction, set-up, teardown, pausing, the end of
// an attempt and the calls that start and stop the backdrop and the zindle.
#include "game/game_level.h"

#include <algorithm>
#include <charconv>

#include "foundation/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/utils.h"
#include "game/bar_layout.h"
#include "game/level_table.h"
#include "platform/console/assert.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "zindles/backgrounds.h"
#include "zindles/zindle_registry.h"

namespace nz::game {

GameLevel::GameLevel(GameContext& context, LevelSetup setup)
    : LevelScene(context, std::move(setup)),
      stage_(zindles::Stage::Level{.runtime = context.runtime,
                                   .foundation = context.foundation,
                                   .shapes = context.shapes,
                                   .gameGroup = gameGroup(),
                                   .playerGroup = playerGroup(),
                                   .target = hidden_.target(),
                                   .rotate = hidden_.rotate(),
                                   .barrier = hidden_.barrier(),
                                   .gameIsActive = activeFlag()}) {}

GameLevel::~GameLevel() {
    touchListener_.cancel();
    frameListener_.cancel();
    help_.cancel();
}

LevelRecord& GameLevel::getLevelData() {
    auto& table = context().levels;
    if (LevelRecord* r = table.getLevel(levelName())) return *r;
    LevelRecord* first = table.getLevel("1");
    NZ_ASSERT(first != nullptr);  // the table always holds level 1
    return *first;
}

void GameLevel::createBackground() {
    if (record_ == nullptr) return;
    auto* kind = context().levels.zindles().backgrounds().getBackground(record_->background);
    if (kind != nullptr && kind->createScene) kind->createScene(stage_);
}

void GameLevel::removeBackground() {
    if (record_ == nullptr) return;
    auto* kind = context().levels.zindles().backgrounds().getBackground(record_->background);
    if (kind != nullptr && kind->removeScene) kind->removeScene(stage_);
}

void GameLevel::createScene() {
    if (zindle_.empty()) return;
    if (auto* kind = context().levels.zindles().getZindle(zindle_)) kind->createScene(stage_);
}

void GameLevel::removeScene() {
    if (zindle_.empty()) return;
    if (auto* kind = context().levels.zindles().getZindle(zindle_)) kind->removeScene(stage_);
}

void GameLevel::prepareZindles() {
    auto& display = runtime().display();
    for (const auto& id : record_->zindles)
        if (const auto* kind = context().levels.zindles().getZindle(id))
            for (const auto& picture : kind->pictures) display.prepareImage(picture);
}

void GameLevel::createPlayer() {
    toolbar_.create(record_->zindles);
    candidates_.create(record_->shapes, record_->shapesRandomRotation);
    hidden_.create(*record_, {record_->targetX, record_->targetY});
    hintsText_ = utils().newRetinaText({.text = lookup("hints_off"),
                                       .x = runtime().display().contentWidth() / 2,
                                       .y = 300,
                                       .font = settings().BODY_FONT,
                                       .size = 18,
                                       .parent = playerGroup().get()});
    hintsText_->setVisible(false);
}

void GameLevel::destroyObjects() {
    objectsDestroyed_ = true;
    runtime().textfx().cleanUp();
    removeBackground();
    removeScene();
    destroyLevelObjects();
    if (record_) record_->correctShape.reset();
}

void GameLevel::pausePlay(bool paused) {
    const std::int64_t now = runtime().time().wallClock();
    if (paused) {
        clock_.pause(now);
        runtime().particles().freeze();
    } else {
        clock_.resume(now);
        runtime().particles().wake();
    }
}

void GameLevel::callGameOver(bool won) {
    candidates_.showText(false);
    toolbar_.stopPulse();
    runtime().physics().pause();
    runtime().particles().freeze();
    if (won) utils().progress().recordWin(levelName());
    else utils().progress().recordLoss(levelName());
}

void GameLevel::endAttempt(bool won) {
    if (attemptOver_) return;  // the reveal and the time limit may both reach here
    attemptOver_ = true;
    gameOver(won ? Result::Won : Result::Lost);
    removeBackground();
    removeScene();
}

void GameLevel::init() {
    record_ = &getLevelData();
    hintsPenalty_ = record_->hintsScorePenalty;
    initScene();

    auto& physics = runtime().physics();
    physics.start(true);
    physics.setGravity(0, 9.8);
    // The level before may have ended (and so frozen the kit) without the menu between.
    runtime().particles().wake();

    dropMusic();

    clock_.reset(utils().progress().timePenalty(levelName()), runtime().time().wallClock());

    initLevel();
    // A frame on, so that the opening frame, the heaviest, reads no more files.
    runtime().time().wait(0, guard([this] { prepareZindles(); }));

    touchListener_ = runtime().input().addTouchListener(
        guard([this](const platform::display::TouchEvent& e) { return hidden_.touch(e); }));
    frameListener_ =
        runtime().time().addFrameListener(guard([this](const platform::time::FrameEvent& e) { onFrame(e); }));
    // The level's set-up made the hidden object and, unless asked not to, the floor.
    NZ_ASSERT(hidden_.target() != nullptr && hidden_.barrier() != nullptr);
    hidden_.listen(guard([this](const CollisionEvent& e) { onTargetCollision(e); }),
                   guard([this](const CollisionEvent& e) { onBarrierCollision(e); }));

    if (scoreText()) scoreText()->setVisible(false);
    if (pauseMenuButton()) pauseMenuButton()->y = runtime().display().contentHeight() - bars::kHeight;
    if (pauseButton()) pauseButton()->isVisible = false;
    hideHints();
    setScore(record_->startScore);

    if (levelName() == "1") {
        utils().progress().saveHelpShown();
        help_.show(true);
    } else {
        showShapes(true);
    }
}

void GameLevel::remove() {
    // Left by a bare scene change (a script, a test): the kind and the
    // backdrop must not outlive the level they act on.
    if (!objectsDestroyed_) {
        removeBackground();
        removeScene();
    }
    touchListener_.cancel();
    frameListener_.cancel();
    hidden_.listen(nullptr, nullptr);
    help_.cancel();
    toolbar_.clear();
    candidates_.clear();
    removeLevel();
}

}  // namespace nz::game
