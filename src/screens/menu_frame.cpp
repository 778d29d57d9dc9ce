// The menu frame's sounds, backdrop, build order and release.
#include "screens/menu_frame.h"

#include "foundation/settings.h"
#include "foundation/startup.h"
#include "platform/audio/audio.h"
#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"

namespace nz::screens {

MenuFrame::MenuFrame(platform::Runtime& runtime, foundation::Foundation& foundation)
    : runtime_(runtime), foundation_(foundation) {
    name = "menuFrame";
    // Read once: a later change of the file is not seen by this visit.
    doSfx = foundation_.progress().effectsOn();
}

const foundation::Settings& MenuFrame::settings() const { return foundation_.settings(); }

void MenuFrame::analyticEvent(std::string_view eventName) const {
    if (!settings().ANALYTICS) return;
    if (auto* analytics = runtime_.services().analytics.get()) analytics->logEvent(eventName);
}

void MenuFrame::init() {
    const auto& s = settings();
    auto& audio = runtime_.audio();
    analyticEvent("menu");
    if (doSfx && runtime_.scenes().currentName() != "main") tapSound = audio.loadSound(s.CLICK_SOUND);
    backgroundSound = audio.loadStream(s.MENU_BACKGROUND_SOUND);

    auto& display = runtime_.display();
    background = display.newMaskedImage(kBackgroundPicture, kBackgroundMask, s.RESOLUTION_WIDTH, s.RESOLUTION_HEIGHT);
    background->name = "background";
    background->x = display.contentWidth() / 2;
    background->y = display.contentHeight() / 2;
    insert(0, background);  // below everything the menu adds

    tap();
    createMenu();
    // The menu's own build may have started the music already; it plays once.
    if (foundation().progress().musicOn()) playBackgroundMusic();
    foundation().ads().showAds();
}

void MenuFrame::playBackgroundMusic() {
    if (!backgroundSound) return;
    auto& audio = runtime_.audio();
    const int channel = settings().MENU_BACKGROUND_AUDIO_CHANNEL;
    if (audio.isPlaying(channel)) return;  // the channel carries only this stream
    audio.setVolume(channel, 0.1f);
    audio.play(backgroundSound, {.channel = channel, .loops = -1, .fadeIn = 2000});
}

void MenuFrame::tap() {
    if (!doSfx || !tapSound) return;
    auto& audio = runtime_.audio();
    const int channel = settings().UI_AUDIO_CHANNEL;
    // A click replaces the one before, so quick clicks are all heard.
    audio.stop(channel);
    audio.play(tapSound, {.channel = channel});
}

void MenuFrame::createMenu() { runtime_.console().print("Default Menu"); }

void MenuFrame::removeGroup(platform::display::Group& group) {
    group.removeChildren();
}

void MenuFrame::remove() {
    auto& audio = runtime_.audio();
    if (backgroundSound) {
        audio.stop(settings().MENU_BACKGROUND_AUDIO_CHANNEL);
        audio.release(backgroundSound);
    }
    if (doSfx && tapSound) {
        audio.stop(settings().UI_AUDIO_CHANNEL);
        audio.release(tapSound);
    }
}

}  // namespace nz::screens
