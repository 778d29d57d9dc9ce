// An Audio that plays nothing and records every call, for tests: which sound went to which
// channel with which loops, fade and volume, and which plays were refused. It keeps each
// channel's busy state over a virtual clock, so a sound that has ended frees its channel; the
// headless runtime uses it for that model, so plays are decided the same on every run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"

namespace nz::platform::audio {

// The virtual millisecond clock the recorder reads whenever it needs "now". The recorder has no
// time of its own: the test (or the harness) moves this clock and the plays end by themselves.
using Clock = std::function<std::int64_t()>;

struct RecordingOptions {
    // Relative sound paths are taken from here (empty: from the working folder). As in the real
    // module, a file that does not exist fails to load.
    std::filesystem::path resourceDir;
    // Length of one play of a sound whose length the recorder cannot read from its file's
    // header, unless setDuration gave one.
    std::int64_t defaultDurationMs = 500;
    // Keep every call for calls(); a long run that only needs the channel model keeps none.
    bool keepCalls = true;
};

class RecordingAudio final : public Audio {
public:
    enum class Op { reserveChannels, loadSound, loadStream, play, stop, stopAll, fadeOut, setVolume, release, vibrate };

    struct Call {
        Op op = Op::play;
        std::int64_t time = 0; // virtual ms when the call was made
        int channel = 0;       // play: the channel used, or the one asked for when refused
        int count = 0;         // reserveChannels: how many
        std::string file;      // the path as the game gave it (loads, plays, releases)
        bool stream = false;   // the sound was loaded as a stream
        int loops = 0;         // play
        int fadeMs = 0;        // play: fade-in; fadeOut: fade-out
        float volume = 0.0f;   // setVolume: the clamped volume; play: the channel's volume
        bool refused = false;  // the call did nothing: busy channel, no sound, missing file...
    };

    RecordingAudio(ConsoleSink console, Clock clock, RecordingOptions options = {});

    void reserveChannels(int count) override;
    int channelCount() const override;
    Sound loadSound(std::string_view path) override;
    Sound loadStream(std::string_view path) override;
    bool isLoaded(Sound sound) const override;
    std::optional<int> play(Sound sound, PlayOptions options = {}) override;
    void stop(int channel) override;
    void stopAll() override;
    void fadeOut(int channel, int ms) override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override;
    bool isPlaying(int channel) const override;
    void release(Sound& sound) override;
    void vibrate() override;

    // What the game asked for, oldest first.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Op op) const;
    // The plays that did play (not refused).
    std::vector<Call> plays() const;
    void clearCalls() { calls_.clear(); }

    // Fixes the length of one play of the file (as the game names it) for loads made after.
    void setDuration(std::string_view path, std::int64_t ms);
    // The length of one play of a loaded sound; 0 for an empty or released handle.
    std::int64_t duration(Sound sound) const;

private:
    struct Loaded {
        std::string file;
        bool stream = false;
        std::int64_t durationMs = 0;
    };
    struct Channel {
        std::uint64_t sound = 0;
        std::int64_t end = 0; // virtual ms at which the play ends
        float volume = 1.0f;
    };

    Sound load(std::string_view path, bool stream);
    std::int64_t now() const;
    bool busy(const Channel& channel) const;
    bool checkChannel(int channel, std::string_view what) const;
    Channel& at(int channel) { return channels_[static_cast<std::size_t>(channel - 1)]; }
    const Channel& at(int channel) const { return channels_[static_cast<std::size_t>(channel - 1)]; }
    Call& record(Op op);

    ConsoleSink console_;
    Clock clock_;
    RecordingOptions options_;
    int reserved_ = 0;
    std::vector<Channel> channels_;
    std::unordered_map<std::uint64_t, Loaded> sounds_;
    std::unordered_map<std::string, std::int64_t> durations_;
    std::uint64_t nextId_ = 1;
    std::vector<Call> calls_;
    Call scratch_; // the one call filled in when calls are not kept
};

} // namespace nz::platform::audio
