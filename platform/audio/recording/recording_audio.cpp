// The recording Audio: the same channel rules as the real module (numbering, reservation, busy
// channels refuse plays, release stops what plays) with time read from a virtual clock.
#include "platform/audio/recording/recording_audio.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace nz::platform::audio {
namespace {

// End time of a play that repeats until stopped. The clock stays below it, so busy() holds until
// stop, stopAll, release or a fade-out ends the play.
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// One play's length in ms from the file's own header (WAV, Ogg Vorbis, FLAC...), or nothing
// for a file libsndfile cannot read.
std::optional<std::int64_t> soundDuration(const std::filesystem::path& file) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    // A zero sample rate would divide by zero below, and a file without frames has no length to
    // give, so load() falls back to the default length for both.
    if (!sound || info.samplerate <= 0 || info.frames <= 0) {
        return std::nullopt;
    }
    // 22050 frames at 44100 Hz give 500 ms. The division drops fractions, and the minimum of 1
    // keeps a very short sound busy at the instant it starts.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(info.frames) * 1000 / info.samplerate);
}

} // namespace

RecordingAudio::RecordingAudio(ConsoleSink console, Clock clock, RecordingOptions options)
    : console_(std::move(console)), clock_(std::move(clock)), options_(std::move(options)),
      channels_(static_cast<std::size_t>(kFreeChannels)) {}

void RecordingAudio::reserveChannels(int count) {
    count = std::max(count, 0);
    record(Op::reserveChannels).count = count;
    reserved_ = count;
    // Channels that remain keep their play and volume; shrinking drops the highest ones with
    // whatever they held. With count 4 there are 12 channels, and 5 to 12 serve plays on channel
    // 0.
    channels_.resize(static_cast<std::size_t>(count + kFreeChannels));
}

int RecordingAudio::channelCount() const { return static_cast<int>(channels_.size()); }

Sound RecordingAudio::loadSound(std::string_view path) { return load(path, false); }
Sound RecordingAudio::loadStream(std::string_view path) { return load(path, true); }

bool RecordingAudio::isLoaded(Sound sound) const { return sounds_.contains(sound.id()); }

std::optional<int> RecordingAudio::play(Sound sound, PlayOptions options) {
    // The entry starts out refused, so each early return below leaves a correct record, and only a
    // play that gets a channel clears the flag. An unknown handle returns before the file name is
    // filled in.
    Call& call = record(Op::play);
    call.channel = options.channel;
    call.loops = std::max(options.loops, -1);
    call.fadeMs = std::max(options.fadeIn, 0);
    call.refused = true;
    const auto found = sounds_.find(sound.id());
    if (found == sounds_.end()) {
        return std::nullopt;
    }
    call.file = found->second.file;
    call.stream = found->second.stream;
    if (options.channel != 0 && !checkChannel(options.channel, "play")) {
        return std::nullopt;
    }
    int used = options.channel;
    if (used == 0) {
        // Takes the lowest idle channel above the reserved ones: with 2 reserved the search runs
        // from 3 to 10.
        for (int channel = reserved_ + 1; channel <= channelCount(); ++channel) {
            if (!busy(at(channel))) {
                used = channel;
                break;
            }
        }
        if (used == 0) {
            return std::nullopt; // no free channel
        }
    } else if (busy(at(used))) {
        return std::nullopt; // busy: the caller stops it first to replace it
    }
    Channel& channel = at(used);
    channel.sound = sound.id();
    // loops counts repeats after the first play, hence the + 1: a 500 ms sound with loops 2
    // started at 1000 ends at 2500.
    channel.end = call.loops < 0 ? kForever : now() + found->second.durationMs * (call.loops + 1);
    call.channel = used;
    call.volume = channel.volume;
    call.refused = false;
    return used;
}

void RecordingAudio::stop(int channel) {
    record(Op::stop).channel = channel;
    if (checkChannel(channel, "stop")) {
        // Ids start at 1, so 0 marks the channel idle whatever its end time says. The volume stays
        // for the next play.
        at(channel).sound = 0;
    }
}

void RecordingAudio::stopAll() {
    record(Op::stopAll);
    for (Channel& channel : channels_) {
        channel.sound = 0;
    }
}

void RecordingAudio::fadeOut(int channel, int ms) {
    Call& call = record(Op::fadeOut);
    call.channel = channel;
    call.fadeMs = std::max(ms, 0);
    if (!checkChannel(channel, "fade out")) {
        call.refused = true;
        return;
    }
    Channel& state = at(channel);
    if (busy(state)) {
        // A fade can only bring the end closer. At 1000 with the end at 1200, a fade of 100 ends
        // the play at 1100, while one of 500 leaves 1200. A fade of 0 frees the channel at once.
        state.end = std::min(state.end, now() + call.fadeMs);
    }
}

void RecordingAudio::setVolume(int channel, float volume) {
    Call& call = record(Op::setVolume);
    call.channel = channel;
    call.volume = std::clamp(volume, 0.0f, 1.0f);
    if (!checkChannel(channel, "set the volume of")) {
        call.refused = true;
        return;
    }
    at(channel).volume = call.volume;
}

float RecordingAudio::volume(int channel) const {
    if (channel < 1 || channel > channelCount()) {
        return 0.0f;
    }
    return at(channel).volume;
}

bool RecordingAudio::isPlaying(int channel) const {
    return channel >= 1 && channel <= channelCount() && busy(at(channel));
}

void RecordingAudio::release(Sound& sound) {
    Call& call = record(Op::release);
    const auto found = sounds_.find(sound.id());
    // The caller's handle is emptied even when it was stale; from here on the id is read from the
    // table entry instead.
    sound = Sound{};
    if (found == sounds_.end()) {
        call.refused = true;
        return;
    }
    call.file = found->second.file;
    call.stream = found->second.stream;
    for (Channel& channel : channels_) {
        if (channel.sound == found->first) {
            channel.sound = 0;
        }
    }
    // Erased last, because the loop above still compares channels with the entry's key.
    sounds_.erase(found);
}

void RecordingAudio::vibrate() { record(Op::vibrate); }

std::vector<RecordingAudio::Call> RecordingAudio::callsOf(Op op) const {
    std::vector<Call> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out), [op](const Call& call) { return call.op == op; });
    return out;
}

std::vector<RecordingAudio::Call> RecordingAudio::plays() const {
    std::vector<Call> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [](const Call& call) { return call.op == Op::play && !call.refused; });
    return out;
}

void RecordingAudio::setDuration(std::string_view path, std::int64_t ms) {
    // The key is the path as the game writes it, before the resource folder is added. Sounds
    // already loaded keep the length they got at load.
    durations_[std::string(path)] = std::max<std::int64_t>(ms, 1);
}

std::int64_t RecordingAudio::duration(Sound sound) const {
    const auto found = sounds_.find(sound.id());
    return found == sounds_.end() ? 0 : found->second.durationMs;
}

Sound RecordingAudio::load(std::string_view path, bool stream) {
    Call& call = record(stream ? Op::loadStream : Op::loadSound);
    call.file = std::string(path);
    call.stream = stream;
    std::filesystem::path file{call.file};
    if (file.is_relative() && !options_.resourceDir.empty()) {
        file = options_.resourceDir / file;
    }
    // With an error code the file check answers false on a failure instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        call.refused = true;
        if (console_) {
            console_("Audio: cannot load \"" + call.file + "\": no such file");
        }
        return {};
    }
    Loaded entry{call.file, stream, std::max<std::int64_t>(options_.defaultDurationMs, 1)};
    // A length given by setDuration wins over the file's header, and the default serves only when
    // neither is there.
    if (const auto given = durations_.find(call.file); given != durations_.end()) {
        entry.durationMs = given->second;
    } else if (const auto read = soundDuration(file)) {
        entry.durationMs = *read;
    }
    const Sound sound{nextId_++};
    sounds_.emplace(sound.id(), std::move(entry));
    return sound;
}

// Without a clock time stands at 0, so a play lasts until it is stopped, released or faded out.
std::int64_t RecordingAudio::now() const { return clock_ ? clock_() : 0; }

// The end itself is already free: a play that ends at 1500 is busy at 1499 and idle at 1500.
bool RecordingAudio::busy(const Channel& channel) const { return channel.sound != 0 && now() < channel.end; }

bool RecordingAudio::checkChannel(int channel, std::string_view what) const {
    if (channel >= 1 && channel <= channelCount()) {
        return true;
    }
    if (console_) {
        console_("Audio: cannot " + std::string(what) + " channel " + std::to_string(channel) + ", channels are 1 to " +
                 std::to_string(channelCount()));
    }
    return false;
}

RecordingAudio::Call& RecordingAudio::record(Op op) {
    // The reference points into calls_ or at scratch_, so it holds only until the next record();
    // callers finish filling it in before another call is recorded. The scratch entry is reset
    // first so that no field carries over from the previous call.
    Call& call = options_.keepCalls ? calls_.emplace_back() : (scratch_ = Call{});
    call.op = op;
    call.time = now();
    return call;
}

} // namespace nz::platform::audio
