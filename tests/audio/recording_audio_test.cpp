// The recording audio module through the Audio interface: busy channels refuse plays, plays end
// on the virtual clock, missing files and stale handles are harmless, channels are checked.
#include "platform/audio/recording/recording_audio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio_support.h"

namespace nz::platform::audio {
namespace {

using Op = RecordingAudio::Op;

constexpr std::int64_t kClickMs = 120;

class RecordingAudioTest : public ::testing::Test {
protected:
    // The click has a real header to take a length from, while the music is plain text, so its
    // length has to come from the configured default.
    RecordingAudioTest() {
        tests::audio::writeWav(dir.path() / "click.wav", kClickMs);
        std::ofstream(dir.path() / "music.ogg") << "not read, only found";
    }

    // Members are built in this order, and the recorder's options read dir.path(), so the folder
    // must stay declared before it.
    tests::audio::TempDir dir;
    std::vector<std::string> lines;
    // The virtual clock in milliseconds. The recorder's second callback reads it at each call, so
    // a test moves time on just by assigning to it.
    std::int64_t now = 0;
    RecordingAudio recorder{[this](std::string_view line) { lines.emplace_back(line); }, [this] { return now; },
                            RecordingOptions{.resourceDir = dir.path(), .defaultDurationMs = 3000}};
    // Tests drive the module through the interface and use recorder for what the interface lacks,
    // such as plays(), callsOf() and setDuration().
    Audio& audio = recorder;
};

// The menu asks twice for its music on channel 2; only the first request is heard.
TEST_F(RecordingAudioTest, BusyChannelRefusesPlayUntilStopped) {
    audio.reserveChannels(5);
    Sound music = audio.loadStream("music.ogg");
    const PlayOptions menuMusic{.channel = 2, .loops = -1, .fadeIn = 2000};

    audio.setVolume(2, 0.1f);
    EXPECT_EQ(audio.play(music, menuMusic), 2);
    now = 700;
    audio.setVolume(2, 0.1f);
    // Different options don't help a request for a busy channel: the endless play from time 0
    // still holds it at 700, so the shorter fade is never heard.
    EXPECT_EQ(audio.play(music, {.channel = 2, .loops = -1, .fadeIn = 500}), std::nullopt);

    ASSERT_EQ(recorder.plays().size(), 1u);
    const auto first = recorder.plays().front();
    EXPECT_EQ(first.file, "music.ogg");
    EXPECT_TRUE(first.stream);
    EXPECT_EQ(first.fadeMs, 2000);
    EXPECT_EQ(first.loops, -1);
    EXPECT_FLOAT_EQ(first.volume, 0.1f);
    // plays() holds just the plays that started, whereas callsOf() keeps refused requests as well,
    // hence one entry there and two here.
    const auto asked = recorder.callsOf(Op::play);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].refused);
    EXPECT_EQ(asked[1].channel, 2);
    EXPECT_TRUE(audio.isPlaying(2));

    // The clock doesn't move between the stop and the check, so the channel must be free at once.
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    now = 900;
    EXPECT_EQ(audio.play(music, menuMusic), 2);
    ASSERT_EQ(recorder.plays().size(), 2u);
    EXPECT_EQ(recorder.plays().back().time, 900);
    EXPECT_EQ(recorder.plays().back().fadeMs, 2000);
    EXPECT_TRUE(lines.empty());
}

struct EndCase {
    const char* name;
    // Repeats after the first play: 0 sounds once, 2 sounds three times, -1 goes on until stopped
    // or faded out.
    int loops;
    std::int64_t fadeOutAt; // -1: no fade-out
    int fadeOutMs;
    std::int64_t lastBusyMs; // the channel is free from lastBusyMs + 1 on
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class PlayEndTest : public RecordingAudioTest, public ::testing::WithParamInterface<EndCase> {};

// A play holds its channel for its length times its plays, a fade-out cuts it short, and the
// channel takes a new play as soon as it is free.
TEST_P(PlayEndTest, ChannelIsBusyUntilThePlayEnds) {
    const EndCase& c = GetParam();
    Sound click = audio.loadSound("click.wav");
    ASSERT_EQ(audio.play(click, {.channel = 3, .loops = c.loops}), 3);
    if (c.fadeOutAt >= 0) {
        now = c.fadeOutAt;
        audio.fadeOut(3, c.fadeOutMs);
    }
    // Checks both sides of the boundary, one millisecond apart. The refused play in between must
    // leave the channel's end time alone, or the play after it would be refused too.
    now = c.lastBusyMs;
    EXPECT_TRUE(audio.isPlaying(3));
    EXPECT_EQ(audio.play(click, {.channel = 3}), std::nullopt);
    now = c.lastBusyMs + 1;
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_EQ(audio.play(click, {.channel = 3}), 3);
}

// With a 120 ms click, three plays last until 359. A fade begun at 5000 over 300 ms is busy until
// 5299. A fade begun at 50 over 1000 ms would reach 1050, but the sound's own end at 120 comes
// first. A zero fade at 40 frees the channel at 40, so 39 is the last busy moment.
INSTANTIATE_TEST_SUITE_P(Plays, PlayEndTest,
                         ::testing::Values(EndCase{"once", 0, -1, 0, kClickMs - 1},
                                           EndCase{"threeTimes", 2, -1, 0, 3 * kClickMs - 1},
                                           EndCase{"foreverFadedOut", -1, 5000, 300, 5299},
                                           EndCase{"fadeLongerThanSound", 0, 50, 1000, kClickMs - 1},
                                           EndCase{"fadeOfZeroStops", -1, 40, 0, 39}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RecordingAudioTest, LengthComesFromTheFilesHeaderDefaultOrOverride) {
    tests::audio::writeWav(dir.path() / "long.wav", 2500, 44100);
    // The override is keyed by file name and given before the file exists; it must still win over
    // the 1000 ms in the header written next.
    recorder.setDuration("fixed.wav", 40);
    tests::audio::writeWav(dir.path() / "fixed.wav", 1000);

    EXPECT_EQ(recorder.duration(audio.loadSound("click.wav")), kClickMs);
    EXPECT_EQ(recorder.duration(audio.loadSound("long.wav")), 2500);
    EXPECT_EQ(recorder.duration(audio.loadStream("music.ogg")), 3000);
    EXPECT_EQ(recorder.duration(audio.loadSound("fixed.wav")), 40);
    EXPECT_EQ(recorder.duration(Sound{}), 0);

    // The game's own Ogg sounds are read too, as long as their WAV twins.
    RecordingAudio built{{}, [] { return std::int64_t{0}; }, RecordingOptions{.resourceDir = NZ_RESOURCE_DIR}};
    for (const char* stem : {"tapsound", "backgroundsound"}) {
        const auto ogg = built.duration(built.loadSound(std::string(stem) + "_ogg.ogg"));
        const auto wav = built.duration(built.loadSound(std::string(stem) + "_wav.wav"));
        // Without this, a pair of files that both failed to load would agree at 0 and pass the
        // comparison below.
        EXPECT_GT(wav, 0) << stem;
        // The two formats may round to neighbouring milliseconds, so a difference of one is
        // allowed.
        EXPECT_NEAR(static_cast<double>(ogg), static_cast<double>(wav), 1.0) << stem;
        EXPECT_NE(ogg, 500) << stem;  // not the default
    }
}

TEST_F(RecordingAudioTest, MissingFileGivesOneLineAndASoundThatPlaysNothing) {
    Sound missing = audio.loadSound("sounds/nothere_ogg.ogg");
    Sound missingStream = audio.loadStream("nomusic.ogg");

    // One line for each failed load, whether sound or stream. The count is checked again at the
    // end to show that playing and releasing the missing sound add none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("sounds/nothere_ogg.ogg"), std::string::npos);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(audio.isLoaded(missingStream));
    EXPECT_EQ(audio.play(missing, {.channel = 1}), std::nullopt);
    EXPECT_EQ(audio.play(missingStream), std::nullopt);
    EXPECT_FALSE(audio.isPlaying(1));
    audio.release(missing);
    EXPECT_TRUE(recorder.plays().empty());
    // A failed load is still recorded, marked as refused.
    EXPECT_TRUE(recorder.callsOf(Op::loadSound).front().refused);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(RecordingAudioTest, ReleaseStopsItsPlayAndLeavesStaleCopiesHarmless) {
    Sound click = audio.loadSound("click.wav");
    // Taken before the release, which empties the variable it is given; the copy keeps the old
    // handle and so stands for a stale one.
    const Sound copy = click;
    // A second load of the same file gets a handle of its own, so releasing the first must not
    // silence channel 2.
    Sound other = audio.loadSound("click.wav");
    ASSERT_EQ(audio.play(click, {.channel = 1, .loops = -1}), 1);
    ASSERT_EQ(audio.play(other, {.channel = 2, .loops = -1}), 2);

    audio.release(click);
    EXPECT_FALSE(click);
    EXPECT_FALSE(audio.isLoaded(copy));
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_EQ(audio.play(copy, {.channel = 1}), std::nullopt);

    Sound stale = copy;
    // The stale handle is released twice while the same file is still loaded as other. Neither
    // call may touch that sound or its play, and both must be recorded as refused.
    audio.release(stale);
    audio.release(stale);
    EXPECT_TRUE(audio.isLoaded(other));
    EXPECT_TRUE(audio.isPlaying(2));
    const auto releases = recorder.callsOf(Op::release);
    ASSERT_EQ(releases.size(), 3u);
    EXPECT_FALSE(releases[0].refused);
    EXPECT_EQ(releases[0].file, "click.wav");
    EXPECT_TRUE(releases[1].refused && releases[2].refused);
    EXPECT_TRUE(lines.empty());
}

TEST_F(RecordingAudioTest, AnyFreeChannelSkipsReservedAndBusyChannels) {
    audio.reserveChannels(5);
    // Reserving 5 channels puts the free ones after them, at 6 to 13.
    ASSERT_EQ(audio.channelCount(), 5 + kFreeChannels);
    Sound click = audio.loadSound("click.wav");

    std::vector<int> used;
    for (int i = 0; i < kFreeChannels; ++i) {
        // A refused play is noted as 0, which is no valid channel, so it would show up in the
        // comparison below.
        used.push_back(audio.play(click).value_or(0));
    }
    EXPECT_EQ(used, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(audio.play(click), std::nullopt);
    EXPECT_FALSE(audio.isPlaying(1));

    // With every free channel busy, the one just stopped is the only choice, although it is
    // neither first nor last.
    audio.stop(9);
    EXPECT_EQ(audio.play(click), 9);
    // Every click started at time 0, the replayed one on 9 included, so all end together at 120
    // and the lowest free channel, 6, is taken.
    now = kClickMs;
    EXPECT_EQ(audio.play(click), 6);
}

TEST_F(RecordingAudioTest, VolumesAreClampedKeptPerChannelAndRecordedWithPlays) {
    audio.reserveChannels(5);
    Sound click = audio.loadSound("click.wav");
    EXPECT_FLOAT_EQ(audio.volume(4), 1.0f);

    // Values outside 0 to 1 are pulled to the nearer end: 1.5 becomes 1 and -0.2 becomes 0.
    audio.setVolume(4, 1.5f);
    EXPECT_FLOAT_EQ(audio.volume(4), 1.0f);
    audio.setVolume(4, -0.2f);
    EXPECT_FLOAT_EQ(audio.volume(4), 0.0f);
    audio.setVolume(4, 0.25f);
    audio.play(click, {.channel = 4});
    // Moves to the moment the first click ends; any earlier and the second play would be refused
    // and leave no record to check.
    now = kClickMs;
    audio.play(click, {.channel = 4});

    ASSERT_EQ(recorder.plays().size(), 2u);
    // The volume was set once, before the first play, so finding it on the second shows that it
    // belongs to the channel and not to a play.
    EXPECT_FLOAT_EQ(recorder.plays()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio.volume(5), 1.0f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(RecordingAudioTest, ChannelsOutOfRangePrintAndDoNothing) {
    audio.reserveChannels(5);
    Sound click = audio.loadSound("click.wav");

    // Five reserved and eight free channels end at 13, so 14 is the first number past the range.
    EXPECT_EQ(audio.play(click, {.channel = 14}), std::nullopt);
    // An explicit -1 is an error, not a request for any free channel; that is asked for by leaving
    // the channel out.
    EXPECT_EQ(audio.play(click, {.channel = -1}), std::nullopt);
    audio.setVolume(99, 0.5f);
    audio.stop(0);
    audio.fadeOut(14, 100);

    // One line for each of the five calls above. The two queries below come after the count, so it
    // doesn't cover them.
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("channel 14"), std::string::npos);
    EXPECT_FLOAT_EQ(audio.volume(99), 0.0f);
    EXPECT_FALSE(audio.isPlaying(14));
    EXPECT_TRUE(recorder.plays().empty());
}

TEST_F(RecordingAudioTest, StopAllAndVibrateAreRecorded) {
    Sound click = audio.loadSound("click.wav");
    // Endless loops on a clock that stands still can't end by themselves, so only stopAll can have
    // freed the channels.
    audio.play(click, {.channel = 1, .loops = -1});
    audio.play(click, {.channel = 2, .loops = -1});

    audio.stopAll();
    audio.vibrate();

    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_EQ(recorder.callsOf(Op::stopAll).size(), 1u);
    EXPECT_EQ(recorder.callsOf(Op::vibrate).size(), 1u);
    EXPECT_EQ(recorder.calls().back().op, Op::vibrate);
}

} // namespace
} // namespace nz::platform::audio
