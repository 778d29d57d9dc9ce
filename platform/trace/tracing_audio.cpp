/*
 * Wraps another audio object: each action is forwarded first and then written as an event, so the
 * log can include the outcome. Loading records the file behind each sound's id, play and release
 * look it up to name the sound, and release drops the record. Event fields are built only while
 * the trace is enabled.
 */
#include "platform/trace/tracing_audio.h"

namespace nz::platform::trace {

using Num = long long;

void TracingAudio::reserveChannels(int count) {
    inner_->reserveChannels(count);
    if (trace_.enabled()) trace_.event("audio", {{"op", "reserve"}, {"count", Num{count}}});
}

audio::Sound TracingAudio::load(std::string_view path, bool stream) {
    audio::Sound s = stream ? inner_->loadStream(path) : inner_->loadSound(path);
    // Kept even when the trace is off, so a trace opened later can still name sounds loaded
    // earlier. Failed loads leave no record.
    if (s) files_[s.id()] = {std::string(path), stream};
    if (trace_.enabled())
        trace_.event("audio", {{"op", "load"}, {"file", path}, {"stream", stream}, {"loaded", static_cast<bool>(s)}});
    return s;
}

const TracingAudio::Loaded* TracingAudio::loaded(const audio::Sound& sound) const {
    auto it = files_.find(sound.id());
    return it == files_.end() ? nullptr : &it->second;
}

std::optional<int> TracingAudio::play(audio::Sound sound, audio::PlayOptions options) {
    auto channel = inner_->play(sound, options);
    if (trace_.enabled()) {
        // Null for a sound that was not loaded through this object; the event then carries an
        // empty file name and stream false.
        const Loaded* l = loaded(sound);
        std::string_view file = l != nullptr ? std::string_view(l->file) : std::string_view();
        // A refused play has no channel of its own, so the event shows the one requested in the
        // options.
        Num used = channel ? *channel : options.channel;
        trace_.event("audio", {{"op", channel ? "play" : "refused"},
                               {"channel", used},
                               {"file", file},
                               {"stream", l != nullptr && l->stream},
                               {"loops", Num{options.loops}},
                               {"fade", Num{options.fadeIn}},
                               {"volume", static_cast<double>(inner_->volume(static_cast<int>(used)))}});
    }
    return channel;
}

void TracingAudio::stop(int channel) {
    inner_->stop(channel);
    if (trace_.enabled()) trace_.event("audio", {{"op", "stop"}, {"channel", Num{channel}}});
}

void TracingAudio::stopAll() {
    inner_->stopAll();
    // Shares the op name of a single stop; channel 0 marks the call that stops everything.
    if (trace_.enabled()) trace_.event("audio", {{"op", "stop"}, {"channel", Num{0}}});
}

void TracingAudio::fadeOut(int channel, int ms) {
    inner_->fadeOut(channel, ms);
    if (trace_.enabled()) trace_.event("audio", {{"op", "fade"}, {"channel", Num{channel}}, {"fade", Num{ms}}});
}

void TracingAudio::setVolume(int channel, float volume) {
    inner_->setVolume(channel, volume);
    if (trace_.enabled())
        trace_.event("audio", {{"op", "volume"}, {"channel", Num{channel}}, {"volume", static_cast<double>(volume)}});
}

void TracingAudio::release(audio::Sound& sound) {
    const Loaded* l = loaded(sound);
    // Copied, not referenced, because the erase below destroys the record. Validity and id are
    // also read before forwarding, since the inner release takes the sound by non-const reference
    // and may change it.
    std::string file = l != nullptr ? l->file : std::string();
    bool wasLoaded = static_cast<bool>(sound);
    files_.erase(sound.id());
    inner_->release(sound);
    if (trace_.enabled() && wasLoaded) trace_.event("audio", {{"op", "release"}, {"file", file}});
}

void TracingAudio::vibrate() {
    inner_->vibrate();
    if (trace_.enabled()) trace_.event("vibrate", {});
}

}  // namespace nz::platform::trace
