// The audio module the game codes against: numbered channels, sounds and streams loaded by path,
// play with loops and fade-in, stop, fade-out, per-channel volume, and vibration.
// Implementations: sdl_mixer/ (the real one) and recording/ (for tests).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/audio/sound.h"

namespace nz::platform::audio {

// Where the module writes its one-line reports (missing file, no device, bad channel).
using ConsoleSink = std::function<void(std::string_view line)>;

// Channels beyond the reserved ones; they serve plays that ask for any free channel.
inline constexpr int kFreeChannels = 8;

// Channels are numbered from 1, as the game's settings number them. A channel that plays is
// busy: a play asked for on it is refused, and the caller stops the channel first to replace
// what plays there. Volumes are 0 to 1 per channel (default 1) and outlast the plays on them.
class Audio {
public:
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    virtual ~Audio() = default;

    // Sets channels 1..count aside for plays that name them; plays on channel 0 never use them.
    // channelCount() becomes count + kFreeChannels.
    virtual void reserveChannels(int count) = 0;
    virtual int channelCount() const = 0;

    // Loads a sound decoded whole into memory. A file that cannot be loaded prints one line and
    // gives an empty handle. Relative paths are taken from the implementation's resource folder.
    virtual Sound loadSound(std::string_view path) = 0;
    // Loads a stream (music, long loops); it plays on a channel like any sound.
    virtual Sound loadStream(std::string_view path) = 0;
    // False for an empty handle and for one already released.
    virtual bool isLoaded(Sound sound) const = 0;

    // Plays a loaded sound. Returns the channel it plays on, or nothing when nothing was played:
    // no sound, a busy channel, no free channel, or a channel out of range (that one prints).
    virtual std::optional<int> play(Sound sound, PlayOptions options = {}) = 0;

    // Stops what plays on the channel at once; an idle channel is left as it is.
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    // Lowers the channel to silence over ms, then stops it; it counts as busy until then.
    virtual void fadeOut(int channel, int ms) = 0;

    // Volume 0 to 1 (values outside are clamped) for this and later plays on the channel.
    virtual void setVolume(int channel, float volume) = 0;
    virtual float volume(int channel) const = 0;
    // True while a sound plays (or fades out) on the channel.
    virtual bool isPlaying(int channel) const = 0;

    // Frees a sound and empties the caller's handle; a play still running with it stops.
    // Releasing an empty or stale handle does nothing.
    virtual void release(Sound& sound) = 0;

    // A short buzz of the device, where it has a rumble motor; otherwise nothing.
    virtual void vibrate() = 0;
};

} // namespace nz::platform::audio
