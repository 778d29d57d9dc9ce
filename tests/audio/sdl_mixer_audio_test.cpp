// Smoke tests of the SDL2_mixer module on SDL's dummy driver (it mixes without speakers), and
// on a driver that does not exist, where the module must run silent instead of failing.
#include "platform/audio/sdl_mixer/sdl_mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "audio_support.h"

namespace nz::platform::audio {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            // The value is copied into a string because the pointer from getenv may go stale once
            // setenv changes the same variable below.
            old_ = old;
        }
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;
    ~AudioDriver() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            // The variable did not exist before, so it is removed again; setting it to an empty
            // text would leave a different environment behind.
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> old_;
};

class SdlMixerAudioTest : public ::testing::Test {
protected:
    SdlMixerAudioTest() { tests::audio::writeWav(dir.path() / "tone.wav", 300); }

    std::unique_ptr<Audio> make() {
        // The log callback holds a pointer to the fixture, so the returned module must not outlive
        // it; the tests keep it as a local.
        return makeSdlMixerAudio([this](std::string_view line) { lines.emplace_back(line); },
                                 SdlMixerOptions{.resourceDir = dir.path()});
    }

    tests::audio::TempDir dir;
    std::vector<std::string> lines;
};

TEST_F(SdlMixerAudioTest, PlaysOnDummyDriverAndRefusesBusyChannel) {
    // Declared before the module, so the variable is set when the module is made and is put back
    // only after the module is destroyed.
    const AudioDriver driver("dummy");
    const auto audio = make();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(lines.empty()) << lines.front();
    audio->reserveChannels(5);
    EXPECT_EQ(audio->channelCount(), 5 + kFreeChannels);
    Sound tone = audio->loadSound("tone.wav");
    Sound stream = audio->loadStream((dir.path() / "tone.wav").string());
    ASSERT_TRUE(audio->isLoaded(tone));
    ASSERT_TRUE(audio->isLoaded(stream));

    // Looping plays keep their channels busy however slowly the test runs.
    audio->setVolume(2, 0.1f);
    EXPECT_EQ(audio->play(stream, {.channel = 2, .loops = -1, .fadeIn = 2000}), 2);
    EXPECT_EQ(audio->play(stream, {.channel = 2, .loops = -1, .fadeIn = 2000}), std::nullopt);
    EXPECT_TRUE(audio->isPlaying(2));
    EXPECT_FLOAT_EQ(audio->volume(2), 0.1f);
    // With no channel named, the play goes past the reserved ones: channels count from 1, 1 to 5
    // are reserved, so the first free one is 6.
    EXPECT_EQ(audio->play(tone, {.loops = -1}), 6);

    audio->stop(2);
    EXPECT_FALSE(audio->isPlaying(2));
    EXPECT_EQ(audio->play(stream, {.channel = 2, .loops = -1}), 2);

    // Releasing a sound also ends the looping play that uses it. The second release of the same
    // handle must pass without a log line.
    audio->release(stream);
    EXPECT_FALSE(audio->isPlaying(2));
    audio->release(stream);
    audio->fadeOut(6, 100);
    audio->vibrate();
    EXPECT_TRUE(lines.empty()) << lines.front();

    EXPECT_FALSE(audio->loadSound("missing.wav"));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SdlMixerAudioTest, WithoutDeviceRunsSilent) {
    const AudioDriver driver("nz-no-such-driver");
    const auto audio = make();
    // This has to be an ASSERT, since the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("; sound is off"), std::string::npos);

    audio->reserveChannels(5);
    Sound tone = audio->loadSound("tone.wav");
    // Loading works without a device, and a missing file is still reported, which makes the second
    // line. The calls after it must add none: a play simply returns no channel, and a volume set
    // is remembered.
    EXPECT_TRUE(audio->isLoaded(tone));
    EXPECT_FALSE(audio->loadStream("missing.ogg"));
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(audio->play(tone, {.channel = 1}), std::nullopt);
    EXPECT_FALSE(audio->isPlaying(1));
    audio->setVolume(1, 0.5f);
    EXPECT_FLOAT_EQ(audio->volume(1), 0.5f);
    audio->stop(1);
    audio->stopAll();
    audio->vibrate();
    audio->release(tone);
    EXPECT_FALSE(tone);
    EXPECT_EQ(lines.size(), 2u);
}

} // namespace
} // namespace nz::platform::audio
