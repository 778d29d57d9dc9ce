// The level base: fields and sounds, the layers, the heads-up display, pausing
// and the pause menu, the app's events, analytics names and the teardown.
#include "game/level_scene.h"

#include <charconv>
#include <cmath>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/strings.h"
#include "game/image_button.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"
#include "platform/widgets/alerts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/web_panel.h"

namespace nz::game {

using platform::display::TouchPhase;
using platform::widgets::ButtonEvent;

// Carries a level from loading to leaving: construction reads the sound switches and loads the
// sounds, and initLevel() then builds the layers, calling a virtual hook to fill most of them. It
// has to be a separate call, because a derived class's hooks cannot be reached from this
// constructor. During play, gameIsActive_ decides whether the pause button pauses or resumes, and
// scores pass through setScore() to the text on screen. The ways out call destroyObjects() while
// the level is still whole and change scene as their last step. Callbacks handed to the runtime
// are wrapped in guard(), since they may fire after the level has gone.
LevelScene::LevelScene(GameContext& context, LevelSetup setup)
    : context_(context), setup_(std::move(setup)), sceneGroup_(std::make_shared<platform::display::Group>()) {
    const auto& s = settings();
    wonText_ = lookup("youve_won");
    loseText_ = lookup("youve_lost");
    doSfx_ = foundation().progress().effectsOn();
    doMusic_ = foundation().progress().musicOn();
    vertical_ = s.RESOLUTION_WIDTH < s.RESOLUTION_HEIGHT;
    auto& audio = runtime().audio();
    sounds_ = {.music = audio.loadStream(s.LEVEL_BACKGROUND_SOUND),
              .click = audio.loadSound(s.CLICK_SOUND),
              .win = audio.loadSound(s.WIN_SOUND),
              .lose = audio.loadSound(s.LOSE_SOUND)};
}

// Ending the lifetime comes first, so that guarded callbacks still waiting elsewhere do nothing
// while the members they use are torn down. The layers are null when initLevel() was not run,
// hence the check on each group.
LevelScene::~LevelScene() {
    lifetime_.end();
    systemListener_.cancel();
    // The emptied layers leave the stage with the level, so visits do not pile them up.
    for (auto* group : {&gameGroup_, &playerGroup_, &skyGroup_, &hudGroup_, &levelGroup_})
        if (*group) (*group)->removeSelf();
    auto& audio = runtime().audio();
    for (auto* sound : {&sounds_.music, &sounds_.click, &sounds_.win, &sounds_.lose}) audio.release(*sound);
}

const foundation::Settings& LevelScene::settings() const { return context_.foundation.settings(); }
std::string LevelScene::lookup(std::string_view key) const { return context_.foundation.lookup(key); }

// For a level named "7", the base name "back.png" gives "level7.back.png".
std::string LevelScene::levelFile(std::string_view baseName) const {
    return "level" + levelName() + "." + std::string(baseName);
}

// The whole name has to be a number: "12" gives 12, while "12b" stops before the end and gives
// none. An empty name or a number too large for an int is reported through ec and gives none as
// well.
std::optional<int> LevelScene::levelNumber() const {
    int n = 0;
    const char* end = levelName().data() + levelName().size();
    auto [p, ec] = std::from_chars(levelName().data(), end, n);
    if (ec != std::errc() || p != end) return std::nullopt;
    return n;
}

// Silences the channels but keeps the sounds loaded; removeSounds() also releases them. A channel
// whose switch is off is left alone, so it is not stopped on behalf of a level that plays nothing
// there.
void LevelScene::destroyLevelObjects() {
    auto& audio = runtime().audio();
    if (doSfx_) audio.stop(settings().LEVEL_SFX_AUDIO_CHANNEL);
    if (doMusic_) audio.stop(settings().LEVEL_BACKGROUND_AUDIO_CHANNEL);
}

void LevelScene::analyticEvent(std::string_view name) {
    if (!settings().ANALYTICS) return;
    // The analytics service is optional, so the setting may be on while there is nothing to log
    // to. On level 3 the name "pause" is logged as "level3.pause".
    if (auto* analytics = runtime().services().analytics.get())
        analytics->logEvent("level" + levelName() + "." + std::string(name));
}

void LevelScene::tap() {
    if (!doSfx_) return;
    // A click replaces the one before, so quick clicks are all heard.
    const int channel = settings().LEVEL_SFX_AUDIO_CHANNEL;
    runtime().audio().stop(channel);
    runtime().audio().play(sounds_.click, {.channel = channel});
}

// Uses the channel of a different setting from tap(), so while the two settings differ a click
// does not cut this sound off, nor this sound a click. Stopping the channel first lets a new sound
// replace one still playing there.
void LevelScene::playSfx(platform::audio::Sound sound) {
    if (!doSfx_) return;
    const int channel = settings().UI_AUDIO_CHANNEL;
    runtime().audio().stop(channel);
    runtime().audio().play(sound, {.channel = channel});
}

std::string LevelScene::formatScore(double value) const { return foundation::numberText(value); }

// Negative values are raised to 0 here and not in showScore(), so a derived class that calls
// showScore() directly gets its value stored as given.
void LevelScene::setScore(double value, bool showDelta) { showScore(value < 0 ? 0 : value, showDelta); }

bool LevelScene::showScore(double value, bool showDelta) {
    const double old = gameScore_;
    // Stored before the check for the text, so a score set before createHUD() is not lost:
    // createHUD() writes the stored value into the new text.
    gameScore_ = value;
    if (!scoreText_) return false;
    scoreText_->updateText(formatScore(gameScore_));
    // The difference is signed: going from 12 to 15 shows the format of 3, and from 15 to 12 that
    // of -3. A change of 0 shows nothing.
    const double change = gameScore_ - old;
    if (!showDelta || !scoreText_->isVisible || change == 0 || !scoreUpdateText_) return false;
    scoreUpdateText_->updateText(formatScore(change));
    // The previous fade ended with the text transparent and hidden, so both have to be undone
    // before it can be seen again.
    scoreUpdateText_->alpha = 1;
    scoreUpdateText_->isVisible = true;
    auto text = scoreUpdateText_;
    // The completion callback holds only a weak pointer, so it does not itself keep the text
    // alive, and it does nothing if the text has been destroyed by then.
    runtime().time().to(text, {.time = 1000,
                               .y = text->y + 50,
                               .alpha = 0,
                               .easing = platform::time::Easing::OutInExpo,
                               .onComplete = [weak = std::weak_ptr(text)] {
                                   if (auto t = weak.lock()) t->isVisible = false;
                               }});
    return true;
}

// The order of creation is the stacking order, from the backdrop up to the level layer. Each hook
// runs right after its group is made, so it can put objects into that group and the ones below,
// but must not count on the groups above.
void LevelScene::initLevel() {
    analyticEvent("start");
    auto& display = runtime().display();
    gameGroup_ = display.newGroup();
    gameGroup_->name = "gameGroup";
    // The banner lies over the backdrop only: the clock, the help and the bars stay readable.
    if (auto* banner = runtime().webPanel()) banner->keepAbove(gameGroup_);
    createBackground();
    playerGroup_ = display.newGroup();
    playerGroup_->name = "playerGroup";
    createPlayer();
    skyGroup_ = display.newGroup();
    skyGroup_->name = "skyGroup";
    createSky();
    hudGroup_ = display.newGroup();
    hudGroup_->name = "hudGroup";
    createHUD();
    levelGroup_ = display.newGroup();
    levelGroup_->name = "levelGroup";
    createLevel();

    bestScore_ = foundation().progress().bestTime(levelName());
    // Comes after createHUD(), so the starting score reaches the text. The call is virtual, so a
    // derived class may handle it in its own way.
    setScore(gameScoreInit_);

    systemListener_ = runtime().system().addListener(guard([this](const platform::system::SystemEvent& e) {
        using Type = platform::system::SystemEventType;
        switch (e.type) {
            case Type::Suspend:
                // An app suspend pauses only a running attempt whose pause button is shown. A
                // level already paused is skipped, so pausePlay(true) is not called a second time
                // for it.
                if (gameIsActive_ && pauseButton_ && pauseButton_->isVisible) pauseLevel();
                break;
            case Type::Exit:
                // Elsewhere than on a device the exit event is ignored.
                if (runtime().system().environment() == "device") runtime().system().exit(0);
                break;
            case Type::LowMemory: runtime().console().warn("Memory warning"); break;
            default: break;
        }
    }));

    // Done last, because the layers just created would otherwise lie over the performance display.
    if (settings().FPS && context_.performance) {
        context_.performance->toFront();
        context_.performance->isVisible = true;
    }
}

LevelScene::ButtonPtr LevelScene::imageButton(std::string id, const std::string& image, const std::string& over,
                                              double w, double h, double x, double y,
                                              const GroupPtr& parent) {
    return newImageButton(runtime().display(), runtime().input(), std::move(id), image, over, w, h, x, y,
                          parent.get());
}

namespace {

// These paths are shared by createHUD() and hudPictures(), so the list of pictures stays in step
// with the buttons that show them.
constexpr char kPausePicture[] = "images/ui/pausebutton.png";
constexpr char kPausePressed[] = "images/ui/pausebutton-over.png";
constexpr char kMenuPicture[] = "images/ui/menubutton.png";
constexpr char kMenuPressed[] = "images/ui/menubutton-over.png";

}  // namespace

std::vector<std::string> LevelScene::hudPictures() { return {kPausePicture, kPausePressed, kMenuPicture, kMenuPressed}; }

// Needs hudGroup_ to exist, as everything made here goes into it. pauseLevel() and the release
// handlers use the buttons without checking them, so they in turn depend on this having run.
void LevelScene::createHUD() {
    const double w = runtime().display().contentWidth(), h = runtime().display().contentHeight();
    // The score and its change are made by the same function, so they start out with the same
    // font, alignment and place, and the change appears to come out of the score.
    auto clock = [&] {
        return controls::newRetinaText(runtime().display(), {.text = "0",
                                                             .x = w - 30,
                                                             .y = 40,
                                                             .font = "native.systemFont",
                                                             .size = 30,
                                                             .r = 200,
                                                             .g = 200,
                                                             .b = 200,
                                                             .align = controls::TextAlign::Right,
                                                             .parent = hudGroup_.get()});
    };
    scoreText_ = clock();
    scoreText_->updateText(formatScore(gameScore_));
    scoreUpdateText_ = clock();
    scoreUpdateText_->isVisible = false;

    pauseButton_ = imageButton("pauseButton", kPausePicture, kPausePressed, 32, 32,
                              w - 40, h - 50, hudGroup_);
    // Only the release acts, so a press alone does not pause. The handler returns true for the
    // other phases too.
    pauseButton_->setHandler(guard([this](const ButtonEvent& e) {
        if (e.phase == ButtonEvent::Phase::Release) onPauseRelease();
        return true;
    }));
    pauseButton_->isWayBack = true;  // Escape pauses and resumes, while the button can be pressed
    pauseMenuButton_ = imageButton("pauseMenuButton", kMenuPicture, kMenuPressed,
                                  32, 32, 40, h - 50, hudGroup_);
    pauseMenuButton_->isVisible = false;
    pauseMenuButton_->setHandler(guard([this](const ButtonEvent& e) {
        if (e.phase == ButtonEvent::Phase::Release) onPauseMenuRelease();
        return true;
    }));
}

// Clears the flag first, so pausePlay() already sees the level as inactive. Calling it again while
// paused reuses the shade instead of stacking a second, darker one.
void LevelScene::pauseLevel() {
    gameIsActive_ = false;
    runtime().physics().pause();
    if (!shadeRect_) {
        const double w = runtime().display().contentWidth(), h = runtime().display().contentHeight();
        shadeRect_ = runtime().display().newRect(w / 2, h / 2, w, h, hudGroup_.get());
        shadeRect_->setFillColor(0, 0, 0);
        shadeRect_->name = "shadeRect";
    }
    shadeRect_->alpha = 0.5;
    pauseMenuButton_->isVisible = true;
    // The shade is added to the same group as the buttons and would cover them, so both are
    // brought in front of it. They must stay usable, as they are how the player resumes or leaves.
    pauseMenuButton_->toFront();
    pauseButton_->isVisible = true;
    pauseButton_->toFront();
    pausePlay(true);
}

void LevelScene::onPauseRelease() {
    // Pausing needs the button shown, as a suspend does: a touch held on it
    // while the attempt was decided lets go of a hidden button.
    if (gameIsActive_ && !pauseButton_->isVisible) return;
    if (panel_) return;  // over: only the panel leads on
    analyticEvent("pause");
    tap();
    // The same button does both: an active level is paused and the method ends here, while a
    // paused one goes on to the steps below, which undo pauseLevel().
    if (gameIsActive_) {
        pauseLevel();
        return;
    }
    if (shadeRect_) shadeRect_->removeSelf();
    // Clearing the pointer matters as much as taking the shade off the screen: pauseLevel() makes
    // a new one only when it is empty.
    shadeRect_.reset();
    pauseMenuButton_->isVisible = false;
    gameIsActive_ = true;
    runtime().physics().resume();
    pausePlay(false);
}

void LevelScene::onPauseMenuRelease() {
    tap();
    // The alert answers later, by which time the level may have gone, so the callback is guarded.
    // Any answer but a click with index 1 returns early and leaves the level paused as it was.
    runtime().alerts().show(lookup("are_you_sure"), lookup("game_end"), {lookup("yes"), lookup("cancel")},
                            guard([this](const platform::widgets::AlertEvent& e) {
                                if (e.action != platform::widgets::AlertEvent::Action::Clicked || e.index != 1)
                                    return;
                                destroyObjects();
                                removeSounds();
                                runtime().scenes().gotoScene("mainmenu");
                            }));
}

// Only the children go. The group itself stays on the stage until the destructor removes it, and a
// group that was never made is skipped.
void LevelScene::removeGroup(const GroupPtr& group) {
    if (group) group->removeChildren();
}

// The channels are stopped before the release, so that no sound is let go while this level is
// still playing it. Handles that hold no sound are skipped.
void LevelScene::removeSounds() {
    auto& audio = runtime().audio();
    if (doSfx_) audio.stop(settings().LEVEL_SFX_AUDIO_CHANNEL);
    if (doMusic_) audio.stop(settings().LEVEL_BACKGROUND_AUDIO_CHANNEL);
    for (auto* sound : {&sounds_.music, &sounds_.click, &sounds_.win, &sounds_.lose})
        if (*sound) audio.release(*sound);
}

void LevelScene::dropMusic() {
    // With the switch cleared, destroyLevelObjects() and removeSounds() no longer stop the
    // background channel for this level.
    doMusic_ = false;
    runtime().audio().release(sounds_.music);
}

void LevelScene::removeLevel() {
    // Cancelled before the layers are emptied, so that a suspend cannot pause a level whose
    // buttons and shade are being taken away.
    systemListener_.cancel();
    for (auto* group : {&gameGroup_, &hudGroup_, &playerGroup_, &levelGroup_, &skyGroup_}) removeGroup(*group);
    // These objects are tracked apart from the layers, so emptying the groups is not relied on to
    // remove them.
    for (auto& image : images_) image->removeSelf();
    images_.clear();
}

void LevelScene::leaveToMenu() {
    analyticEvent("menu");
    tap();
    destroyObjects();
    removeSounds();
    runtime().scenes().gotoScene("mainmenu");
}

void LevelScene::leaveToRestart() {
    analyticEvent("retry");
    tap();
    destroyObjects();
    removeSounds();
    // Set before the scene change, so that "loadlevel" can find out which level to open. For a
    // level named "4" it carries "level4" and "4".
    runtime().scenes().handoff = {.level = "level" + levelName(), .levelName = levelName()};
    runtime().scenes().gotoScene("loadlevel");
}

void LevelScene::leaveToNext() {
    analyticEvent("next");
    tap();
    destroyObjects();
    // A next name of "5" leads to the scene "level5". The name is empty after the last level, so
    // callers must make sure there is a next one.
    runtime().scenes().gotoScene("level" + nextLevelName());
}

}  // namespace nz::game
