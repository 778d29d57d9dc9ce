// The level base: fields and sounds, the layers, the heads-up display, pausing
// and the pause menu, the app's events, analytics names and the teardown.
#include "game/level_scene.h"

#include <charconv>
#include <cmath>

#include "foundation/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::display::TouchPhase;
using platform::widgets::ButtonDef;
using platform::widgets::ButtonEvent;

LevelScene::LevelScene(GameContext& context)
    : context_(context), sceneGroup_(std::make_shared<platform::display::Group>()) {
    const auto& s = settings();
    wonText = lookup("youve_won");
    loseText = lookup("youve_lost");
    doSfx = utils().progress().effectsOn();
    doMusic = utils().progress().musicOn();
    vertical = s.RESOLUTION_WIDTH < s.RESOLUTION_HEIGHT;
    auto& audio = runtime().audio();
    sounds = {.music = audio.loadStream(s.LEVEL_BACKGROUND_SOUND),
              .click = audio.loadSound(s.CLICK_SOUND),
              .win = audio.loadSound(s.WIN_SOUND),
              .lose = audio.loadSound(s.LOSE_SOUND)};
}

LevelScene::~LevelScene() {
    *alive_ = false;
    systemListener_.cancel();
    // The emptied layers leave the stage with the level, so visits do not pile them up.
    for (auto* group : {&gameGroup, &playerGroup, &skyGroup, &hudGroup, &levelGroup})
        if (*group) (*group)->removeSelf();
    auto& audio = runtime().audio();
    for (auto* sound : {&sounds.music, &sounds.click, &sounds.win, &sounds.lose}) audio.release(*sound);
}

const foundation::Settings& LevelScene::settings() const { return context_.foundation.settings(); }
foundation::Utils& LevelScene::utils() const { return context_.foundation.utils(); }
std::string LevelScene::lookup(std::string_view key) const { return context_.foundation.lookup(key); }

std::string LevelScene::levelFile(std::string_view baseName) const {
    return "level" + levelName + "." + std::string(baseName);
}

std::optional<int> LevelScene::levelNumber() const {
    int n = 0;
    const char* end = levelName.data() + levelName.size();
    auto [p, ec] = std::from_chars(levelName.data(), end, n);
    if (ec != std::errc() || p != end) return std::nullopt;
    return n;
}

void LevelScene::destroyLevelObjects() {
    auto& audio = runtime().audio();
    if (doSfx) audio.stop(settings().LEVEL_SFX_AUDIO_CHANNEL);
    if (doMusic) audio.stop(settings().LEVEL_BACKGROUND_AUDIO_CHANNEL);
}

void LevelScene::analyticEvent(std::string_view name) {
    if (!settings().ANALYTICS) return;
    if (auto* analytics = runtime().services().analytics.get())
        analytics->logEvent("level" + levelName + "." + std::string(name));
}

void LevelScene::tap() {
    if (!doSfx) return;
    // A click replaces the one before, so quick clicks are all heard.
    const int channel = settings().LEVEL_SFX_AUDIO_CHANNEL;
    runtime().audio().stop(channel);
    runtime().audio().play(sounds.click, {.channel = channel});
}

void LevelScene::playSfx(platform::audio::Sound sound) {
    if (!doSfx) return;
    const int channel = settings().UI_AUDIO_CHANNEL;
    runtime().audio().stop(channel);
    runtime().audio().play(sound, {.channel = channel});
}

std::string LevelScene::formatScore(double value) const { return foundation::numberText(value); }

void LevelScene::setScore(double value, bool showDelta) {
    const double old = gameScore;
    gameScore = value < 0 ? 0 : value;
    showScore(old, showDelta);
}

bool LevelScene::showScore(double old, bool showDelta) {
    if (!scoreText) return false;
    scoreText->updateText(formatScore(gameScore));
    const double change = gameScore - old;
    if (!showDelta || !scoreText->isVisible || change == 0 || !scoreUpdateText) return false;
    scoreUpdateText->updateText(formatScore(change));
    scoreUpdateText->alpha = 1;
    scoreUpdateText->isVisible = true;
    auto text = scoreUpdateText;
    runtime().time().to(text, {.time = 1000,
                               .y = text->y + 50,
                               .alpha = 0,
                               .easing = platform::time::Easing::OutInExpo,
                               .onComplete = [weak = std::weak_ptr(text)] {
                                   if (auto t = weak.lock()) t->isVisible = false;
                               }});
    return true;
}

void LevelScene::initLevel() {
    analyticEvent("start");
    auto& display = runtime().display();
    gameGroup = display.newGroup();
    gameGroup->name = "gameGroup";
    // The banner lies over the backdrop only: the clock, the help and the bars stay readable.
    if (auto* banner = runtime().webPanel()) banner->keepAbove(gameGroup);
    createBackground();
    playerGroup = display.newGroup();
    playerGroup->name = "playerGroup";
    createPlayer();
    skyGroup = display.newGroup();
    skyGroup->name = "skyGroup";
    createSky();
    hudGroup = display.newGroup();
    hudGroup->name = "hudGroup";
    createHUD();
    levelGroup = display.newGroup();
    levelGroup->name = "levelGroup";
    createLevel();

    bestScore = utils().progress().bestTime(levelName);
    setScore(gameScoreInit);

    systemListener_ = runtime().system().addListener(guard([this](const platform::system::SystemEvent& e) {
        using Type = platform::system::SystemEventType;
        switch (e.type) {
            case Type::Suspend:
                if (gameIsActive && pauseButton && pauseButton->isVisible) pauseLevel();
                break;
            case Type::Exit:
                if (runtime().system().environment() == "device") runtime().system().exit(0);
                break;
            case Type::LowMemory: runtime().console().print("Memory warning"); break;
            default: break;
        }
    }));

    if (settings().FPS && context_.performance) {
        context_.performance->toFront();
        context_.performance->isVisible = true;
    }
}

LevelScene::ButtonPtr LevelScene::imageButton(std::string id, const std::string& image, const std::string& over,
                                              double w, double h, double x, double y,
                                              const GroupPtr& parent) {
    ButtonDef def{.defaultSrc = image,
                  .overSrc = over,
                  .width = w,
                  .height = h,
                  .id = std::move(id),
                  .label = " ",
                  .font = "Helvetica",
                  .size = 16,
                  .labelColor = {1, 1, 1, 1},
                  .x = x,
                  .y = y};
    return platform::widgets::newButton(runtime().display(), runtime().input(), std::move(def), parent.get());
}

void LevelScene::createHUD() {
    const double w = runtime().display().contentWidth(), h = runtime().display().contentHeight();
    auto clock = [&] {
        return utils().newRetinaText({.text = "0",
                                      .x = w - 30,
                                      .y = 40,
                                      .font = "native.systemFont",
                                      .size = 30,
                                      .r = 200,
                                      .g = 200,
                                      .b = 200,
                                      .align = foundation::TextAlign::Right,
                                      .parent = hudGroup.get()});
    };
    scoreText = clock();
    scoreText->updateText(formatScore(gameScore));
    scoreUpdateText = clock();
    scoreUpdateText->isVisible = false;

    pauseButton = imageButton("pauseButton", "images/ui/pausebutton.png", "images/ui/pausebutton-over.png", 32, 32,
                              w - 40, h - 50, hudGroup);
    pauseButton->setHandler(guard([this](const ButtonEvent& e) {
        if (e.phase == ButtonEvent::Phase::Release) onPauseRelease();
        return true;
    }));
    pauseMenuButton = imageButton("pauseMenuButton", "images/ui/menubutton.png", "images/ui/menubutton-over.png",
                                  32, 32, 40, h - 50, hudGroup);
    pauseMenuButton->isVisible = false;
    pauseMenuButton->setHandler(guard([this](const ButtonEvent& e) {
        if (e.phase == ButtonEvent::Phase::Release) onPauseMenuRelease();
        return true;
    }));
}

void LevelScene::pauseLevel() {
    gameIsActive = false;
    runtime().physics().pause();
    if (!shadeRect) {
        const double w = runtime().display().contentWidth(), h = runtime().display().contentHeight();
        shadeRect = runtime().display().newRect(w / 2, h / 2, w, h, hudGroup.get());
        shadeRect->setFillColor(0, 0, 0);
        shadeRect->name = "shadeRect";
    }
    shadeRect->alpha = 0.5;
    pauseMenuButton->isVisible = true;
    pauseMenuButton->toFront();
    pauseButton->isVisible = true;
    pauseButton->toFront();
    pausePlay(true);
}

void LevelScene::onPauseRelease() {
    // Pausing needs the button shown, as a suspend does: a touch held on it
    // while the attempt was decided lets go of a hidden button.
    if (gameIsActive && !pauseButton->isVisible) return;
    if (panel_) return;  // over: only the panel leads on
    analyticEvent("pause");
    tap();
    if (gameIsActive) {
        pauseLevel();
        return;
    }
    if (shadeRect) shadeRect->removeSelf();
    shadeRect.reset();
    pauseMenuButton->isVisible = false;
    gameIsActive = true;
    runtime().physics().resume();
    pausePlay(false);
}

void LevelScene::onPauseMenuRelease() {
    tap();
    runtime().alerts().show(lookup("are_you_sure"), lookup("game_end"), {lookup("yes"), lookup("cancel")},
                            guard([this](const platform::widgets::AlertEvent& e) {
                                if (e.action != platform::widgets::AlertEvent::Action::Clicked || e.index != 1)
                                    return;
                                destroyObjects();
                                removeSounds();
                                runtime().scenes().gotoScene("mainmenu");
                            }));
}

void LevelScene::removeGroup(const GroupPtr& group) {
    if (!group) return;
    while (group->numChildren() > 0) group->child(group->numChildren() - 1)->removeSelf();
}

void LevelScene::removeSounds() {
    auto& audio = runtime().audio();
    if (doSfx) audio.stop(settings().LEVEL_SFX_AUDIO_CHANNEL);
    if (doMusic) audio.stop(settings().LEVEL_BACKGROUND_AUDIO_CHANNEL);
    for (auto* sound : {&sounds.music, &sounds.click, &sounds.win, &sounds.lose})
        if (*sound) audio.release(*sound);
}

void LevelScene::removeLevel() {
    systemListener_.cancel();
    for (auto* group : {&gameGroup, &hudGroup, &playerGroup, &levelGroup, &skyGroup}) removeGroup(*group);
    for (auto& image : images) image->removeSelf();
    images.clear();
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
    runtime().scenes().handoff = {.level = "level" + levelName, .levelName = levelName};
    runtime().scenes().gotoScene("loadlevel");
}

void LevelScene::leaveToNext() {
    analyticEvent("next");
    tap();
    destroyObjects();
    runtime().scenes().gotoScene("level" + nextLevelName);
}

}  // namespace nz::game
