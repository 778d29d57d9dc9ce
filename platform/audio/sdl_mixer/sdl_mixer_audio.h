// The real audio module on SDL2_mixer. Every sound, stream included, is decoded whole into a
// chunk, so music plays on a numbered channel with its own volume and fade-in like any sound.
// No SDL type appears here, so the game and the tests include it freely.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/audio.h"

namespace nz::platform::audio {

struct SdlMixerOptions {
    // Relative sound paths are taken from here (empty: from the working folder).
    std::filesystem::path resourceDir;
    // No window, no speakers expected: use SDL's dummy driver unless SDL_AUDIODRIVER names one.
    bool headless = false;
};

// Opens the audio device. When none opens it prints one line and the module runs silent: loads
// still report missing files, plays play nothing, volumes are kept.
std::unique_ptr<Audio> makeSdlMixerAudio(ConsoleSink console, SdlMixerOptions options = {});

} // namespace nz::platform::audio
