// The toggle switch: two pictures, one per state, that flip when a touch ends
// on the switch, click when a touch begins on it, and tell the owner the new
// state. The module object loads the click once and shares it with every switch.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/sound.h"
#include "platform/display/display.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::audio {
class Audio;
}
namespace nz::foundation {
struct Settings;
}

namespace nz::controls {

struct ToggleEvent {
    bool value = true;              // the new state
    std::optional<std::string> id;  // the switch's id, when it has one
    const char* phase = "release";
};

// The answer is the touch handler's own: false lets the touch go on beneath.
using ToggleHandler = std::function<bool(const ToggleEvent&)>;

struct ToggleOptions {
    std::string defaultSrc;  // shown while the value is true (`default` is a C++ keyword)
    std::string on;          // shown while the value is false
    std::optional<double> x, y;
    std::optional<std::string> id;
    bool value = true;  // the starting state
    ToggleHandler onEvent;
};

class Toggle : public platform::display::Group {
public:
    struct Token {};
    Toggle(Token, platform::audio::Audio& audio, platform::audio::Sound click, int channel);

    bool value = true;
    const std::optional<std::string>& id() const { return id_; }
    const std::shared_ptr<platform::display::Image>& defaultImage() const { return default_; }
    const std::shared_ptr<platform::display::Image>& onImage() const { return on_; }

private:
    friend class ToggleModule;
    bool onTouch(const platform::display::TouchEvent& e);
    void show();

    platform::audio::Audio& audio_;
    platform::audio::Sound click_;
    int channel_;
    std::optional<std::string> id_;
    ToggleHandler onEvent_;
    std::shared_ptr<platform::display::Image> default_, on_;
};

// The module `toggle`. Loads "toggle" with the audio extension when made and
// keeps it until it goes; `runtime` must outlive it and its switches.
class ToggleModule {
public:
    ToggleModule(platform::Runtime& runtime, const foundation::Settings& settings);
    ~ToggleModule();
    ToggleModule(const ToggleModule&) = delete;
    ToggleModule& operator=(const ToggleModule&) = delete;

    // A switch on top of the stage; the caller inserts it where it belongs.
    std::shared_ptr<Toggle> newToggle(ToggleOptions options);
    platform::audio::Sound sound() const { return sound_; }

private:
    platform::Runtime& runtime_;
    int channel_;
    platform::audio::Sound sound_;
};

}  // namespace nz::controls
