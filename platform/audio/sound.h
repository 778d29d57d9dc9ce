// A loaded sound's handle and how to play it: the plain values that objects
// keep and pass around, apart from the module that plays them (audio.h).
#pragma once

#include <cstdint>

namespace nz::platform::audio {

// A loaded sound or stream. A plain value: copies name the same sound. An empty handle (a file
// that failed to load) plays nothing. Ids are never reused, so a copy kept after release is
// harmless: it plays nothing and releasing it again does nothing.
class Sound {
public:
    constexpr Sound() = default;
    constexpr explicit Sound(std::uint64_t id) : id_(id) {}

    // True when this handle was given by a successful load (and not emptied by release).
    constexpr explicit operator bool() const { return id_ != 0; }
    constexpr std::uint64_t id() const { return id_; }
    friend constexpr bool operator==(Sound, Sound) = default;

private:
    std::uint64_t id_ = 0;
};

struct PlayOptions {
    int channel = 0; // 1 to channelCount(); 0 takes any free channel that is not reserved
    int loops = 0;   // repeats after the first play: 0 plays once, -1 repeats until stopped
    int fadeIn = 0;  // ms to rise from silence to the channel's volume
};

}  // namespace nz::platform::audio
