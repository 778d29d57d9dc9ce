// SDL2_mixer behind the Audio interface: game channel n is mixer channel n - 1, sounds live in a
// table by id so stale handles find nothing, and a missing device turns every play into silence.
// Vibration uses the first SDL haptic device with a rumble motor, opened on first use.
#include "platform/audio/sdl_mixer/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__)
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace nz::platform::audio {
namespace {

constexpr int kVibrateMs = 400;
constexpr float kVibrateStrength = 0.75f;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct HapticDeleter {
    void operator()(SDL_Haptic* haptic) const { SDL_HapticClose(haptic); }
};

struct Loaded {
    ChunkPtr chunk; // null while the module runs silent
    std::string path;
};

// Without a sound card ALSA writes lines of its own to stderr while SDL probes it; the one line
// saying that sound is off is ours.
#if defined(__linux__)
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Must run before SDL starts its audio, since the probing is what makes ALSA write. Does nothing
// on other platforms.
void quietAlsa() {
#if defined(__linux__)
    snd_lib_error_set_handler(ignoreAlsaError);
#endif
}

// Maps 0 to 1 onto SDL_mixer's 0 to 128, rounded to the nearest step: 0.5 gives 64, 0.3 gives 38.
// Callers pass values already clamped.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

class SdlMixerAudio final : public Audio {
public:
    SdlMixerAudio(ConsoleSink console, SdlMixerOptions options)
        : console_(std::move(console)), root_(std::move(options.resourceDir)) {
        // A driver named in the environment wins over the dummy one, even in a headless run.
        if (options.headless && SDL_getenv("SDL_AUDIODRIVER") == nullptr) {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            say(std::string("Audio: no audio device (") + SDL_GetError() + "); sound is off");
        } else {
            // Kept apart from open_: the subsystem can be up while the device fails to open, and
            // the destructor must still shut the subsystem down.
            audioInit_ = true;
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                say(std::string("Audio: no audio device (") + Mix_GetError() + "); sound is off");
            } else {
                open_ = true;
            }
        }
        // Runs in silence too, so that the volume table has its 8 channels and range checks work.
        // It comes after the device opens because the mixer's own channels are allocated only
        // then.
        allocate(0);
    }

    // Undoes the setup in reverse: plays stop, chunks and the haptic device are freed, the mixer
    // closes, and the SDL subsystems that were started quit last.
    ~SdlMixerAudio() override {
        if (open_) {
            Mix_HaltChannel(-1);
        }
        sounds_.clear(); // chunks go before the device
        haptic_.reset();
        if (open_) {
            Mix_CloseAudio();
        }
        if (audioInit_) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (hapticInit_) {
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }

    void reserveChannels(int count) override {
        count = std::max(count, 0);
        // Allocation comes first because SDL_mixer cannot reserve more channels than exist: with 8
        // allocated, a request for 10 would set only 8 aside.
        allocate(count);
        if (open_) {
            Mix_ReserveChannels(count);
        }
    }

    int channelCount() const override { return static_cast<int>(volumes_.size()); }

    Sound loadSound(std::string_view path) override { return load(path); }
    Sound loadStream(std::string_view path) override { return load(path); }

    bool isLoaded(Sound sound) const override { return sounds_.contains(sound.id()); }

    std::optional<int> play(Sound sound, PlayOptions options) override {
        const auto found = sounds_.find(sound.id());
        if (found == sounds_.end()) {
            return std::nullopt;
        }
        // Checked before the silent case below, so a bad channel number is reported with or
        // without a device.
        if (options.channel != 0 && !checkChannel(options.channel, "play")) {
            return std::nullopt;
        }
        if (!found->second.chunk) {
            return std::nullopt; // running silent
        }
        // SDL_mixer would cut off the sound on a named channel and start the new one, so the
        // refusal has to be made here. Channel 0 skips this, as the mixer looks for an idle
        // channel itself.
        if (options.channel != 0 && Mix_Playing(options.channel - 1) != 0) {
            return std::nullopt; // busy: the caller stops it first to replace it
        }
        const int loops = std::max(options.loops, -1);
        // Subtracting 1 also turns channel 0 into -1, which asks SDL_mixer for the first free
        // unreserved channel. Game channel 3 becomes mixer channel 2. The last -1 sets no time
        // limit on the play.
        const int used = Mix_FadeInChannelTimed(options.channel - 1, found->second.chunk.get(), loops,
                                                std::max(options.fadeIn, 0), -1);
        if (used < 0) {
            return std::nullopt; // no free channel
        }
        return used + 1;
    }

    void stop(int channel) override {
        // The range check does more than report: channel 0 would become -1, which tells the mixer
        // to halt every channel.
        if (checkChannel(channel, "stop") && open_) {
            Mix_HaltChannel(channel - 1);
        }
    }

    void stopAll() override {
        if (open_) {
            Mix_HaltChannel(-1);
        }
    }

    void fadeOut(int channel, int ms) override {
        if (checkChannel(channel, "fade out") && open_) {
            if (ms > 0) {
                Mix_FadeOutChannel(channel - 1, ms);
            } else {
                Mix_HaltChannel(channel - 1);
            }
        }
    }

    void setVolume(int channel, float volume) override {
        if (!checkChannel(channel, "set the volume of")) {
            return;
        }
        const float clamped = std::clamp(volume, 0.0f, 1.0f);
        // The table is written even in silence, so volume() gives back what was set.
        volumes_[static_cast<std::size_t>(channel - 1)] = clamped;
        if (open_) {
            Mix_Volume(channel - 1, toMixerVolume(clamped));
        }
    }

    float volume(int channel) const override {
        if (channel < 1 || channel > channelCount()) {
            return 0.0f;
        }
        return volumes_[static_cast<std::size_t>(channel - 1)];
    }

    bool isPlaying(int channel) const override {
        // The range test runs before the mixer is asked, because channel 0 would become -1 and
        // Mix_Playing(-1) counts all playing channels.
        return open_ && channel >= 1 && channel <= channelCount() && Mix_Playing(channel - 1) != 0;
    }

    void release(Sound& sound) override {
        sounds_.erase(sound.id()); // Mix_FreeChunk halts the channels that play it
        sound = Sound{};
    }

    void vibrate() override {
        // The search for a device happens once; when it finds none, later calls do nothing rather
        // than search again.
        if (!hapticTried_) {
            hapticTried_ = true;
            openHaptic();
        }
        if (haptic_) {
            SDL_HapticRumblePlay(haptic_.get(), kVibrateStrength, kVibrateMs);
        }
    }

private:
    void say(const std::string& line) const {
        // Calling an empty std::function throws, so a module made without a sink stays quiet.
        if (console_) {
            console_(line);
        }
    }

    // Grows or shrinks the channel table to reserved + kFreeChannels; new channels start at 1.
    void allocate(int reserved) {
        const int count = reserved + kFreeChannels;
        // Channels that remain keep their volume. When the count shrinks, the dropped volumes are
        // forgotten, and a channel that comes back later starts at 1.
        volumes_.resize(static_cast<std::size_t>(count), 1.0f);
        if (open_) {
            Mix_AllocateChannels(count);
            // Sends the whole table again so that the mixer's channels, new ones included, agree
            // with volumes_.
            for (int channel = 0; channel < count; ++channel) {
                Mix_Volume(channel, toMixerVolume(volumes_[static_cast<std::size_t>(channel)]));
            }
        }
    }

    bool checkChannel(int channel, std::string_view what) const {
        if (channel >= 1 && channel <= channelCount()) {
            return true;
        }
        say("Audio: cannot " + std::string(what) + " channel " + std::to_string(channel) +
            ", channels are 1 to " + std::to_string(channelCount()));
        return false;
    }

    Sound load(std::string_view path) {
        std::filesystem::path file{std::string(path)};
        if (file.is_relative() && !root_.empty()) {
            file = root_ / file;
        }
        Loaded entry{nullptr, std::string(path)};
        if (open_) {
            // Decoding needs the open device, since the samples are converted to its format. That
            // is why the silent branch checks only that the file exists, and there a file that
            // could not be decoded still gets a handle.
            entry.chunk.reset(Mix_LoadWAV(file.c_str()));
            if (!entry.chunk) {
                say("Audio: cannot load \"" + std::string(path) + "\": " + Mix_GetError());
                return {};
            }
        } else {
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                say("Audio: cannot load \"" + std::string(path) + "\": no such file");
                return {};
            }
        }
        // An id is used up only by a successful load. Counting starts at 1 because 0 is the empty
        // handle.
        const Sound sound{nextId_++};
        sounds_.emplace(sound.id(), std::move(entry));
        return sound;
    }

    void openHaptic() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            return;
        }
        // Set as soon as the subsystem is up, even if no device fits, so that the destructor quits
        // it.
        hapticInit_ = true;
        for (int index = 0; index < SDL_NumHaptics(); ++index) {
            // Owned from the moment it opens, so a device without working rumble is closed before
            // the next one is tried. The comparison with SDL_TRUE also turns down the negative
            // value SDL returns on an error.
            std::unique_ptr<SDL_Haptic, HapticDeleter> haptic(SDL_HapticOpen(index));
            if (haptic && SDL_HapticRumbleSupported(haptic.get()) == SDL_TRUE &&
                SDL_HapticRumbleInit(haptic.get()) == 0) {
                haptic_ = std::move(haptic);
                return;
            }
        }
    }

    ConsoleSink console_;
    std::filesystem::path root_;
    bool audioInit_ = false;
    // False means the module runs silent: loads then leave the chunk null, and play() stops at
    // that null before it reaches the mixer.
    bool open_ = false;
    std::vector<float> volumes_; // per game channel, index channel - 1
    std::unordered_map<std::uint64_t, Loaded> sounds_;
    std::uint64_t nextId_ = 1;
    bool hapticTried_ = false;
    bool hapticInit_ = false;
    std::unique_ptr<SDL_Haptic, HapticDeleter> haptic_;
};

} // namespace

std::unique_ptr<Audio> makeSdlMixerAudio(ConsoleSink console, SdlMixerOptions options) {
    return std::make_unique<SdlMixerAudio>(std::move(console), std::move(options));
}

} // namespace nz::platform::audio
