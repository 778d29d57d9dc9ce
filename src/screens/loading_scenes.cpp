// The loading scenes between a level and its restart, and before the menu.
#include "screens/loading_scenes.h"

#include "foundation/settings.h"
#include "foundation/startup.h"
#include "game/text_case.h"
#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"

namespace nz::screens {

// Shows a still picture for a fixed time and then switches scene from a timer. The level scene
// takes its target from the scene manager's handoff, which must be filled before the scene is
// opened: levelName goes into the caption and level names the scene to open. It has that scene
// prepared during the wait and falls back to the main menu when it cannot be opened. clean() stops
// the timer and removes the picture, so leaving early does not cause a second switch.
std::shared_ptr<platform::display::Group> LoadLevelScene::create() {
    auto& display = runtime_.display();
    const auto& s = foundation_.settings();
    auto group = std::make_shared<platform::display::Group>();
    group->name = "loadlevel";
    const double w = s.RESOLUTION_WIDTH, h = s.RESOLUTION_HEIGHT;
    backdrop_ = display.newImage("images/backgrounds/background.png", w, h, group.get());
    backdrop_->x = display.contentWidth() / 2;
    backdrop_->y = display.contentHeight() / 2;
    backdrop_->alpha = 0.5;

    const auto& handoff = runtime_.scenes().handoff;
    const std::string caption =
        game::upper(foundation_.lookup("loading")) + game::upper(foundation_.lookup("level")) + " " + handoff.levelName;
    auto& kit = runtime_.textfx();
    auto text = kit.newText(kit.newVectorFont(s.BODY_FONT, 30, game::kCaptionCharacters),
                            {.text = caption,
                             .x = static_cast<double>(static_cast<int>(display.contentWidth() / 2)),
                             .y = display.contentHeight() / 2,
                             .wrapWidth = 240,
                             .charSpacing = 1,
                             .lineSpacing = -5,
                             .color = platform::display::Color::rgb255(s.BODY_COLOR_R, s.BODY_COLOR_G,
                                                                      s.BODY_COLOR_B),
                             .shadow = platform::textfx::Shadow{.dx = 1, .dy = 1, .alpha = 1}},
                            group.get());
    text->name = "caption";

    // Asked for before the wait starts, so the half second is used for loading the level.
    runtime_.scenes().prepareScene(handoff.level);
    timer_ = runtime_.time().performWithDelay(500, [this](const platform::time::TimerEvent&) {
        runtime_.textfx().cleanUp();
        // Opened without a level, or with one that is gone: the menu, not a wait for ever.
        auto& scenes = runtime_.scenes();
        // Read again when the timer fires, and copied so that the name does not depend on the
        // handoff while gotoScene() runs.
        const std::string level = scenes.handoff.level;
        if (level.empty()) runtime_.console().warn("No level to load; back to the menu");
        // An empty name skips the first gotoScene(); a name that it refuses makes it return false.
        // Both end at the menu, but only the empty one is warned of here.
        if (level.empty() || !scenes.gotoScene(level)) scenes.gotoScene("mainmenu");
    });
    return group;
}

void LoadLevelScene::clean() {
    // The callback holds a plain pointer to this scene, so it must not fire once the scene is
    // gone.
    timer_.cancel();
    if (backdrop_) backdrop_->removeSelf();
    backdrop_.reset();
}

std::shared_ptr<platform::display::Group> LoadMenuScene::create() {
    auto& display = runtime_.display();
    auto group = std::make_shared<platform::display::Group>();
    group->name = "loadmenu";
    // Made without a parent, so the returned group is empty and does not carry the picture;
    // clean() has to remove it itself.
    picture_ = display.newImage("images/ui/loading.png", display.contentWidth(), display.contentHeight());
    picture_->x = display.contentWidth() / 2;
    picture_->y = display.contentHeight() / 2;
    timer_ = runtime_.time().performWithDelay(
        1000, [this](const platform::time::TimerEvent&) { runtime_.scenes().gotoScene("mainmenu"); });
    return group;
}

void LoadMenuScene::clean() {
    timer_.cancel();
    if (picture_) picture_->removeSelf();
    // Dropping the pointer makes a second clean() skip the removal.
    picture_.reset();
}

void registerLoadingScenes(platform::Runtime& runtime, foundation::Foundation& foundation) {
    // A new scene is made at each call of the factory, so its timer and picture start out empty.
    runtime.scenes().registerScene("loadlevel", [&runtime, &foundation] {
        return std::make_unique<LoadLevelScene>(runtime, foundation);
    });
    runtime.scenes().registerScene("loadmenu", [&runtime] { return std::make_unique<LoadMenuScene>(runtime); });
}

}  // namespace nz::screens
