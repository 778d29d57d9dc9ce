// An Audio that forwards to another and writes each call to the trace, with
// the file a sound was loaded from.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/trace/trace.h"

namespace nz::platform::trace {

// Owns the wrapped object but only borrows the trace, which must outlive it. Queries such as
// isPlaying and volume pass straight through and leave no event.
class TracingAudio final : public audio::Audio {
public:
    // inner must not be null: every forwarded call dereferences it unchecked.
    TracingAudio(std::unique_ptr<audio::Audio> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}

    audio::Audio& inner() { return *inner_; }

    void reserveChannels(int count) override;
    int channelCount() const override { return inner_->channelCount(); }
    audio::Sound loadSound(std::string_view path) override { return load(path, false); }
    audio::Sound loadStream(std::string_view path) override { return load(path, true); }
    bool isLoaded(audio::Sound sound) const override { return inner_->isLoaded(sound); }
    std::optional<int> play(audio::Sound sound, audio::PlayOptions options = {}) override;
    void stop(int channel) override;
    void stopAll() override;
    void fadeOut(int channel, int ms) override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override { return inner_->volume(channel); }
    bool isPlaying(int channel) const override { return inner_->isPlaying(channel); }
    void release(audio::Sound& sound) override;
    void vibrate() override;

private:
    // Common path of loadSound and loadStream; the flag picks the inner call and is stored with
    // the file name.
    audio::Sound load(std::string_view path, bool stream);
    struct Loaded {
        std::string file;
        bool stream;
    };
    // Null when the id has no record. The pointer refers into files_, so it is valid only until
    // that entry is erased.
    const Loaded* loaded(const audio::Sound& sound) const;

    std::unique_ptr<audio::Audio> inner_;
    Trace& trace_;
    // Keyed by the sound's id; filled by successful loads and emptied by release.
    std::map<std::uint64_t, Loaded> files_;
};

}  // namespace nz::platform::trace
