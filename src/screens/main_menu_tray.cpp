// The main menu's leaderboard button and its options tray: the sound switch
// that writes both sound files, and the buttons to the credits and help screens.
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "screens/main_menu.h"

namespace nz::screens {

using platform::time::Easing;
using platform::widgets::ButtonDef;
using platform::widgets::ButtonEvent;

namespace {

// The closed tray is a stack: the background's foot, both sound pictures and the credits, help and
// options buttons all sit at this point, and slideTray() moves the parts up from it.
constexpr double kTrayX = 280, kTrayY = 435;  // the options button's centre
constexpr double kTrayMs = 500;
// The background is 130 high, so closed it is squashed to 13.
constexpr double kClosedHeight = 0.1;  // of the tray background's full height

constexpr char kLeaderboardPicture[] = "images/ui/openfeint.png";
constexpr char kLeaderboardPressed[] = "images/ui/openfeint-over.png";
constexpr char kSoundOnPicture[] = "images/ui/soundonbutton.png";
constexpr char kSoundOffPicture[] = "images/ui/soundoffbutton.png";
constexpr char kInfoPicture[] = "images/ui/infobutton.png";
constexpr char kInfoPressed[] = "images/ui/infobutton-over.png";
constexpr char kHelpPicture[] = "images/ui/helpbutton.png";
constexpr char kHelpPressed[] = "images/ui/helpbutton-over.png";
constexpr char kOptionsPicture[] = "images/ui/optionsbutton.png";
constexpr char kOptionsPressed[] = "images/ui/optionsbutton-over.png";

// The shared definition puts a button at the tray's place, so the tray's buttons start hidden
// under the options button. The leaderboard button overrides only x and so stands on the same
// line, at y 435.
ButtonDef trayButton(const char* id, const char* image, const char* over, double size, double labelSize) {
    return {.defaultSrc = image,
            .overSrc = over,
            .width = size,
            .height = size,
            .id = id,
            .label = " ",
            .font = "Helvetica",
            .size = labelSize,
            .labelColor = {1, 1, 1, 1},
            .emboss = false,
            .x = kTrayX,
            .y = kTrayY};
}

}  // namespace

// Lists both faces of each button and both sound pictures: eight paths, or ten with LEADERBOARD. A
// picture added to the tray or to the leaderboard button belongs here as well.
std::vector<std::string> MainMenu::trayPictures(const foundation::Settings& settings) {
    std::vector<std::string> files{kSoundOnPicture, kSoundOffPicture, kInfoPicture,    kInfoPressed,
                                   kHelpPicture,    kHelpPressed,     kOptionsPicture, kOptionsPressed};
    if (settings.LEADERBOARD) files.insert(files.end(), {kLeaderboardPicture, kLeaderboardPressed});
    return files;
}

void MainMenu::createLeaderboardButton() {
    auto& rt = runtime();
    auto def = trayButton("TwitterButton", kLeaderboardPicture, kLeaderboardPressed, 30, 16);
    def.x = 40;
    leaderboardButton_ = platform::widgets::newButton(rt.display(), rt.input(), std::move(def), this);
    // shared_from_this() needs the menu to be owned by a shared_ptr already, so this cannot run
    // from the constructor. The handler keeps a weak pointer, because a strong one held by the
    // menu's own button would keep the menu alive in a circle.
    std::weak_ptr<MainMenu> weak = std::static_pointer_cast<MainMenu>(shared_from_this());
    leaderboardButton_->setHandler([weak](const ButtonEvent& e) {
        auto menu = weak.lock();
        if (!menu || menu->leaving_) return true;  // a level was chosen: the menu is done
        if (e.phase == ButtonEvent::Phase::Press) {
            menu->ofPressed_ = true;
            return true;
        }
        // An event other than a press counts only after a press seen here, and the flag is cleared
        // at once, so one press opens the leaderboard at most once.
        if (!menu->ofPressed_) return true;
        menu->ofPressed_ = false;
        menu->analyticEvent("menu.openfeint");
        menu->tap();
        // With no leaderboard service the event is still logged and the click still played, but
        // nothing opens.
        if (auto* board = menu->runtime().services().leaderboard.get())
            board->openDashboard(platform::services::kDashboardLeaderboards);
        return true;
    });
}

// Builds the tray closed and transparent, in drawing order from back to front, and ends with
// setSounds(). As in createLeaderboardButton(), the menu must already be owned by a shared_ptr.
void MainMenu::createTray() {
    auto& rt = runtime();
    auto& display = rt.display();
    std::weak_ptr<MainMenu> weak = std::static_pointer_cast<MainMenu>(shared_from_this());

    // Read before the pictures are made, since setSounds() below chooses the visible one from it.
    sound_ = foundation().progress().soundSwitchOn();

    soundBackground_ = display.newRoundedRect(kTrayX, kTrayY, 30, 130, 5, this);
    soundBackground_->name = "soundBackground";
    soundBackground_->setFillColor(150, 150, 150);
    // With the bottom edge as reference point, x and y are set again to place that edge at y 435,
    // and yScale then stretches the background upwards only. Fully open it reaches from 435 to
    // 305.
    soundBackground_->setReferencePoint(platform::display::ReferencePoint::BottomCenter);
    soundBackground_->x = kTrayX;
    soundBackground_->y = kTrayY;
    soundBackground_->yScale = kClosedHeight;
    soundBackground_->alpha = 0;

    auto picture = [&](const char* path, const char* label, bool on) {
        auto image = display.newImage(path, 32, 32, this);
        image->name = label;
        image->x = kTrayX;
        image->y = kTrayY;
        image->alpha = 0;
        // The listener outlives this call, so it copies the weak pointer and the state to switch
        // to. While the menu is leaving, the tap is reported as handled and the sound stays as it
        // is.
        image->setTapListener([weak, on](const platform::display::TapEvent&) {
            auto menu = weak.lock();
            if (!menu) return false;
            return menu->leaving_ || menu->switchSound(on);
        });
        return image;
    };
    // Each picture switches to the other state: the sound-on picture turns sound off.
    soundOn_ = picture(kSoundOnPicture, "soundOn", false);
    soundOff_ = picture(kSoundOffPicture, "soundOff", true);

    auto leaveButton = [&](const char* image, const char* over, const char* scene) {
        auto button = platform::widgets::newButton(display, rt.input(), trayButton("InfoButton", image, over, 32, 20),
                                                   this);
        button->alpha = 0;
        // The handler keeps only the pointer to the scene name, so callers must pass a string that
        // lasts, such as the literals below. It acts on the release alone, and leaving_ blocks a
        // second departure.
        button->setHandler([weak, scene](const ButtonEvent& e) {
            auto menu = weak.lock();
            if (menu && !menu->leaving_ && e.phase == ButtonEvent::Phase::Release) menu->leaveFor(scene);
            return true;
        });
        return button;
    };
    infoButton_ = leaveButton(kInfoPicture, kInfoPressed, "about");
    infoButton_->name = "infoButton";
    helpButton_ = leaveButton(kHelpPicture, kHelpPressed, "help");
    helpButton_->name = "helpButton";

    // Last, on top of the closed tray, so it takes every touch at its place.
    optionsButton_ = platform::widgets::newButton(
        display, rt.input(),
        trayButton("OptionsButton", kOptionsPicture, kOptionsPressed, 32, 20),
        this);
    optionsButton_->name = "optionsButton";
    optionsButton_->setHandler([weak](const ButtonEvent& e) {
        auto menu = weak.lock();
        // Still sliding counts as closed, so a second release opens it again.
        if (menu && !menu->leaving_ && e.phase == ButtonEvent::Phase::Release)
            menu->slideTray(menu->soundOn_->alpha != 1);
        return true;
    });

    // Needs both pictures to exist, as it shows one and hides the other. With the sound on it also
    // asks for the music.
    setSounds();
}

// Starts the slide and returns at once. trayOpen_ therefore holds the state being moved to, while
// the options button judges by the alpha reached so far.
void MainMenu::slideTray(bool open) {
    trayOpen_ = open;
    // A slide still running is cancelled first; otherwise old and new tweens would both drive the
    // same properties. The new ones start from wherever the parts are now.
    for (auto& tween : trayTweens_) tween.cancel();
    trayTweens_.clear();
    auto& time = runtime().time();
    const Easing ease = Easing::InOutExpo;
    trayTweens_.push_back(time.to(soundBackground_, {.time = kTrayMs,
                                                    .yScale = open ? 1 : kClosedHeight,
                                                    .alpha = open ? 0.2 : 0,
                                                    .easing = ease}));
    // The sound pictures share one rise because only one of them is visible at a time. Open, the
    // centres lie at y 395, 355 and 315, all within the background.
    const std::pair<std::shared_ptr<platform::display::DisplayObject>, double> parts[] = {
        {soundOn_, 40}, {soundOff_, 40}, {infoButton_, 80}, {helpButton_, 120}};
    for (const auto& [part, rise] : parts)
        trayTweens_.push_back(time.to(part, {.time = kTrayMs,
                                             .y = open ? kTrayY - rise : kTrayY,
                                             .alpha = open ? 1 : 0,
                                             .easing = ease}));
}

// Switches isVisible and leaves alpha to slideTray(), so the right picture is chosen whether the
// tray is open or closed. With the sound off it stops both the music and the click channel.
void MainMenu::setSounds() {
    soundOn_->isVisible = sound_;
    soundOff_->isVisible = !sound_;
    if (sound_) {
        playBackgroundMusic();
        return;
    }
    auto& audio = runtime().audio();
    audio.stop(settings().MENU_BACKGROUND_AUDIO_CHANNEL);
    audio.stop(settings().UI_AUDIO_CHANNEL);
}

bool MainMenu::switchSound(bool on) {
    // The event is named after the tapped picture, not the new state: the sound-off picture passes
    // true and logs "main.soundoff".
    analyticEvent(on ? "main.soundoff" : "main.soundon");
    sound_ = on;
    foundation().progress().saveSound(on);
    // Comes after sound_ is set, since it reads the new state from there.
    setSounds();
    return true;
}

}  // namespace nz::screens
