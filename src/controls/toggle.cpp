// The toggle switch on the display and the audio module: the click on the
// began phase, the flip and the owner's event on the ended phase.
#include "controls/toggle.h"

#include "foundation/settings.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"

namespace nz::controls {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

Toggle::Toggle(Token, platform::audio::Audio& audio, platform::audio::Sound click, int channel)
    : audio_(audio), click_(click), channel_(channel) {
    name = "toggle";
}

void Toggle::show() {
    default_->isVisible = value;
    on_->isVisible = !value;
}

// No focus is taken: each phase goes to whatever lies under the finger.
bool Toggle::onTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            // The click sounds whatever the sound-effects setting says, and
            // replaces the one before, so quick switches are all heard.
            audio_.stop(channel_);
            audio_.play(click_, {.channel = channel_});
            return true;
        case TouchPhase::Ended: {
            value = !value;
            show();
            if (!onEvent_) return true;
            auto handler = onEvent_;  // the handler may remove the switch
            return handler(ToggleEvent{value, id_, "release"});
        }
        case TouchPhase::Moved:
        case TouchPhase::Cancelled: break;
    }
    return true;
}

ToggleModule::ToggleModule(platform::Runtime& runtime, const foundation::Settings& settings)
    : runtime_(runtime), channel_(settings.UI_AUDIO_CHANNEL),
      sound_(runtime.audio().loadSound("toggle" + settings.AUDIO_FILE_EXTENSION)) {}

ToggleModule::~ToggleModule() { runtime_.audio().release(sound_); }

std::shared_ptr<Toggle> ToggleModule::newToggle(ToggleOptions options) {
    auto& display = runtime_.display();
    auto toggle = std::make_shared<Toggle>(Toggle::Token{}, runtime_.audio(), sound_, channel_);
    display.stage().insert(toggle);
    toggle->default_ = display.newImage(options.defaultSrc, toggle.get());
    toggle->on_ = display.newImage(options.on, toggle.get());
    if (options.x) toggle->x = *options.x;
    if (options.y) toggle->y = *options.y;
    toggle->id_ = std::move(options.id);
    toggle->value = options.value;
    toggle->onEvent_ = std::move(options.onEvent);
    toggle->show();
    Toggle* self = toggle.get();  // the listener lives and dies with the switch
    toggle->setTouchListener([self](const TouchEvent& e) { return self->onTouch(e); });
    return toggle;
}

}  // namespace nz::controls
