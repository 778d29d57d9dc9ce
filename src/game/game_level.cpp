// The game layer's frame: construction and the wiring of its parts, set-up,
// the answer, teardown, pausing, the end of an attempt and the calls that
// start and stop the backdrop and the zindle.
// [SECTION] construction and wiring  [SECTION] operations
#include "game/game_level.h"

#include <algorithm>
#include <charconv>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "game/bar_layout.h"
#include "game/level_table.h"
#include "platform/console/assert.h"
#include "platform/particles/particles.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"
#include "platform/textfx/textfx.h"
#include "platform/widgets/button.h"
#include "shapes/shape_ids.h"
#include "zindles/backgrounds.h"
#include "zindles/zindle_registry.h"

namespace nz::game {

namespace {

// Shuffles the first n entries in place: entry i swaps with one drawn from i to n.
template <class T>
void permute(std::vector<T>& list, std::size_t n, foundation::Random& random) {
    n = std::min(n, list.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(random.integer(static_cast<int>(i), static_cast<int>(n) - 1));
        std::swap(list[i], list[j]);
    }
}

// The record of `levelName`, or of level "1" when there is none.
LevelRecord& recordOf(LevelTable& table, std::string_view levelName) {
    if (LevelRecord* r = table.getLevel(levelName)) return *r;
    LevelRecord* first = table.getLevel("1");
    NZ_ASSERT(first != nullptr);  // the table always holds level 1
    return *first;
}

void prepareZindlePictures(GameContext& context, const LevelRecord& record) {
    for (const auto& id : record.zindles)
        if (const auto* kind = context.levels.zindles().getZindle(id))
            for (const auto& picture : kind->pictures) context.runtime.display().prepareImage(picture);
}

}  // namespace

// [SECTION] construction and wiring
GameLevel::GameLevel(GameContext& context, LevelSetup setup)
    : LevelScene(context, std::move(setup)),
      hidden_(hiddenObjectDef()),
      stage_(zindles::Stage::Level{.runtime = context.runtime,
                                   .foundation = context.foundation,
                                   .shapes = context.shapes,
                                   .gameGroup = gameGroup(),
                                   .playerGroup = playerGroup(),
                                   .target = hidden_.target(),
                                   .rotate = hidden_.rotate(),
                                   .barrier = hidden_.barrier(),
                                   .gameIsActive = activeFlag()}),
      toolbar_(toolbarDef()),
      candidates_(candidateBarDef()),
      help_(helpOverlayDef()),
      hints_(hintLinesDef()) {}

HiddenObject::Def GameLevel::hiddenObjectDef() {
    auto& r = runtime();
    return {.display = r.display(),
            .time = r.time(),
            .input = r.input(),
            .physics = r.physics(),
            .random = foundation().random(),
            .shapes = context().shapes,
            .floor = settings().material("player"),
            .active = [this] { return gameIsActive(); },
            .onTouch = [this] { help_.hideHand(); },
            .onClick = [this] { tap(); },
            .onTurn = [this] { hints_.adjust(); }};
}

Toolbar::Def GameLevel::toolbarDef() {
    auto& r = runtime();
    return {.display = r.display(),
            .time = r.time(),
            .input = r.input(),
            .ads = settings().ADS,
            // Paused, decided or over, the bars stay still.
            .onPick = [this](std::size_t i) {
                if (gameIsActive() && !guessMade_) pick(i);
            },
            .onTab = [this](bool open) { showTools(open); },
            .inPlay = [this] { return inPlay(); }};
}

CandidateBar::Def GameLevel::candidateBarDef() {
    auto& r = runtime();
    return {.display = r.display(),
            .time = r.time(),
            .random = foundation().random(),
            .settings = settings(),
            .prompt = lookup("select_shape"),
            .onGuess = [this](std::size_t i) { guess(i); }};
}

HelpOverlay::Def GameLevel::helpOverlayDef() {
    auto& r = runtime();
    auto shown = [](const auto& object, bool visible) {
        if (object) object->isVisible = visible;
    };
    return {.display = r.display(),
            .time = r.time(),
            .input = r.input(),
            .textfx = r.textfx(),
            .settings = settings(),
            .texts = context().foundation.i18n(),
            .onNext =
                [this] {
                    analyticEvent("help");
                    tap();
                    help_.show(true);
                },
            .showToolbar = [this, shown](bool show) { shown(toolbar_.group(), show); },
            .showCandidates = [this, shown](bool show) { shown(candidates_.group(), show); },
            .showPrompt = [this](bool show) { candidates_.showText(show); },
            .showControl = [this, shown](bool show) { shown(hidden_.rotate(), show); },
            .slideCandidates = [this](bool in) { showShapes(in); },
            .control = [this]() -> std::optional<platform::display::Point> {
                if (!hidden_.rotate()) return std::nullopt;
                return platform::display::Point{hidden_.rotate()->x, hidden_.rotate()->y};
            }};
}

HintLines::Def GameLevel::hintLinesDef() {
    return {.display = runtime().display(),
            .settings = settings(),
            .levelCount = context().levels.getLevelCount(),
            .levelNumber = levelNumber(),
            .dragging = [this] { return hidden_.rotating(); }};
}

// [SECTION] operations

GameLevel::~GameLevel() {
    touchListener_.cancel();
    frameListener_.cancel();
    help_.cancel();
}

void GameLevel::prepare(GameContext& context, std::string_view levelName) {
    const LevelRecord& record = recordOf(context.levels, levelName);
    auto& display = context.runtime.display();
    if (const auto* backdrop = context.levels.zindles().backgrounds().getBackground(record.background))
        for (const auto& picture : backdrop->pictures) display.prepareImage(picture.path, picture.mask);
    // A file named twice is read once: the texture cache keeps one entry a file.
    auto prepareAll = [&display](const std::vector<std::string>& files) {
        for (const auto& file : files) display.prepareImage(file);
    };
    prepareAll(Toolbar::pictures(record.zindles));
    prepareAll(CandidateBar::pictures(record.shapes));
    prepareAll(hudPictures());
    if (levelName == "1") prepareAll(HelpOverlay::pictures());
    prepareZindlePictures(context, record);
}

LevelRecord& GameLevel::getLevelData() { return recordOf(context().levels, levelName()); }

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

void GameLevel::pickRandomShape() {
    auto& random = foundation().random();
    const auto& list = record_->shapes;
    if (list.empty()) return;
    record_->correctShape = foundation().progress().drawShape([&list, &random](const std::string& last) {
        const int n = static_cast<int>(list.size());
        std::size_t i = static_cast<std::size_t>(random.integer(1, n) - 1);
        // Candidates are distinct, so this ends unless every one is the last answer.
        const bool anyOther = std::any_of(list.begin(), list.end(), [&](const auto& s) { return s != last; });
        while (!last.empty() && anyOther && list[i] == last) i = static_cast<std::size_t>(random.integer(1, n) - 1);
        return list[i];
    });
}

void GameLevel::prepareZindles() { prepareZindlePictures(context(), *record_); }

void GameLevel::createPlayer() {
    toolbar_.create(record_->zindles);
    // The record's own order changes at every start: the next start shuffles this one again.
    permute(record_->shapes, record_->shapes.size(), foundation().random());
    candidates_.create(record_->shapes, record_->shapesRandomRotation);

    if (!record_->correctShape) pickRandomShape();
    const std::string answer = record_->correctShape.value_or(shapes::SQUARE);
    if (settings().TEST_LEVELS) runtime().console().print("Correct shape: " + answer);
    hidden_.create(answer, {record_->targetX, record_->targetY}, *playerGroup());
    hints_.follow(hidden_.target(), playerGroup(), hidden_.outline());
    hintsText_ = controls::newRetinaText(runtime().display(), {.text = lookup("hints_off"),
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
    if (won) foundation().progress().recordWin(levelName());
    else foundation().progress().recordLoss(levelName());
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

    clock_.reset(foundation().progress().timePenalty(levelName()), runtime().time().wallClock());

    initLevel();
    // A frame on, so that the opening frame, the heaviest, reads no more files;
    // and the menu's pictures too, for the way back (at the scale of now). A
    // level opened from the menu has its zindles' pictures already; one
    // opened straight (a scene named at start-up) has them from here.
    runtime().time().wait(0, guard([this] {
        prepareZindles();
        runtime().scenes().prepareScene("mainmenu");
    }));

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
        foundation().progress().saveHelpShown();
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
