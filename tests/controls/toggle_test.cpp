// The toggle switch through real touch delivery: its pictures, the flip on the
// ended phase, the click on the began phase and the owner's answer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "controls/toggle.h"
#include "controls_support.h"
#include "platform/audio/recording/recording_audio.h"

namespace nz::controls_test {
namespace {

using controls::Toggle;
using controls::ToggleEvent;
using controls::ToggleModule;
using controls::ToggleOptions;
using Op = platform::audio::RecordingAudio::Op;

// Shared set-up for the switch tests. The handler captures this, so the stage has to stay where it
// was built for as long as its toggle can report. The module takes the runtime and settings of the
// base class, which is built before it.
struct ToggleStage : ControlStage {
    ToggleModule module{runtime(), settings};
    std::vector<std::string> events;
    // Read each time the handler runs, so a test can change it after the switch is made.
    bool answer = true;
    std::shared_ptr<Toggle> toggle;

    explicit ToggleStage(std::optional<bool> value = std::nullopt) {
        ToggleOptions o{.defaultSrc = "images/ui/toggle-left.png", .on = "images/ui/toggle-right.png",
                        .x = 110, .y = 120, .id = "music",
                        .onEvent = [this](const ToggleEvent& e) {
                            // One entry reads value, id or "-", then phase. The value is the one
                            // after the flip: the first tap on a switch that starts true logs
                            // "false music release".
                            events.push_back(std::string(e.value ? "true" : "false") + " " + e.id.value_or("-") +
                                             " " + e.phase);
                            return answer;
                        }};
        // Set only when a test passes one, so the plain stage exercises the default of the options
        // themselves.
        if (value) o.value = *value;
        toggle = module.newToggle(o);
    }
    platform::audio::RecordingAudio& audio() { return *runtime().recordingAudio(); }
    std::size_t clicks() { return audio().callsOf(Op::play).size(); }
    // False also when both pictures show or both are hidden, so a test for the other state has to
    // look at the second picture as well.
    bool showsDefault() const { return toggle->defaultImage()->isVisible && !toggle->onImage()->isVisible; }
};

TEST(Toggle, StartsOnUnlessToldAndShowsThePictureOfItsState) {
    ToggleStage on;
    // True goes with the default picture; the picture given as .on shows while the value is false.
    EXPECT_TRUE(on.toggle->value);
    EXPECT_TRUE(on.showsDefault());
    EXPECT_EQ(on.toggle->x, 110);
    EXPECT_EQ(on.toggle->y, 120);
    // The default picture first, the other above it, both on the switch's origin.
    EXPECT_EQ(on.toggle->child(0), on.toggle->defaultImage());
    EXPECT_EQ(on.toggle->child(1), on.toggle->onImage());
    // Relative to the switch, which itself stands at 110.
    EXPECT_EQ(on.toggle->onImage()->x, 0);
    EXPECT_EQ(on.toggle->defaultImage()->width(), 60) << "at the picture's own size";

    ToggleStage off(false);
    EXPECT_FALSE(off.toggle->value);
    EXPECT_FALSE(off.showsDefault());
    EXPECT_TRUE(off.toggle->onImage()->isVisible);

    ToggleStage bare;
    auto plain = bare.module.newToggle({.defaultSrc = "images/ui/toggle-left.png", .on = "images/ui/toggle-right.png"});
    EXPECT_EQ(plain->x, 0) << "x and y are set only when given";
    EXPECT_FALSE(plain->id());
}

TEST(Toggle, TwoTapsFlipItAndBackWithAClickOnEachPress) {
    ToggleStage s;
    // Sound effects switched off change nothing for the switch's click.
    std::ofstream(s.h.documentsDir() / s.settings.SFX_FILENAME) << "0";
    // The temporary stream above closes at the end of its statement, so the 0 is on disk before
    // this tap.
    s.h.tap(110, 120);
    EXPECT_FALSE(s.toggle->value);
    EXPECT_FALSE(s.showsDefault());
    s.h.runFor(400);  // the click has ended and the channel is free again
    s.h.tap(110, 120);
    EXPECT_TRUE(s.toggle->value);
    EXPECT_TRUE(s.showsDefault());
    // One entry for each tap, both in the release phase: the press makes the click but reports
    // nothing.
    EXPECT_EQ(s.events, (std::vector<std::string>{"false music release", "true music release"}));
    auto plays = s.audio().callsOf(Op::play);
    // Stops here on a wrong count, because the entries are indexed next.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "toggle_ogg.ogg");
    EXPECT_EQ(plays[0].channel, s.settings.UI_AUDIO_CHANNEL);
    EXPECT_TRUE(s.below.empty());
}

TEST(Toggle, SwitchesTappedInQuickSuccessionEachClick) {
    ToggleStage s;
    auto second = s.module.newToggle(
        {.defaultSrc = "images/ui/toggle-left.png", .on = "images/ui/toggle-right.png", .x = 110, .y = 170});
    s.h.tap(110, 120);
    s.h.runFor(100);  // the first click still plays
    s.h.tap(110, 170);
    EXPECT_EQ(s.audio().plays().size(), 2u) << "the second click is refused by the busy channel";
}

// The switch does not capture the touch, so each phase goes to whatever lies under the finger.
// Beginning at 110 and ending at 250 clicks, leaves the value alone and lets "moved" and "ended"
// reach the scene beneath. The opposite path passes on only "began", then flips without a click.
TEST(Toggle, FlipsOnlyWhereTheTouchEndsAndClicksOnlyWhereItBegins) {
    struct Case {
        const char* name;
        double beganX, endedX;
        bool flipped;
        std::size_t clicks;
        std::vector<std::string> below;
    };
    const Case cases[] = {
        {"began on it, ended beside it", 110, 250, false, 1, {"moved", "ended"}},
        {"began beside it, ended on it", 250, 110, true, 0, {"began"}},
        {"began and ended on it", 110, 110, true, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleStage s;
        s.touch(TouchPhase::Began, {c.beganX, 120});
        s.touch(TouchPhase::Moved, {c.endedX, 120});
        s.touch(TouchPhase::Ended, {c.endedX, 120});
        // A new switch holds true, so a flipped one must hold false.
        EXPECT_EQ(s.toggle->value, !c.flipped);
        EXPECT_EQ(s.clicks(), c.clicks);
        EXPECT_EQ(s.below, c.below);
    }
}

TEST(Toggle, AFalseAnswerLetsTheEndedPhaseGoOnBeneath) {
    ToggleStage s;
    s.answer = false;
    s.h.tap(110, 120);
    // The handler is asked once, on the ended phase. The began phase is kept whatever the answer,
    // so "ended" alone arrives beneath.
    EXPECT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.below, (std::vector<std::string>{"ended"}));

    // Without a handler the switch keeps every touch.
    ToggleStage quiet;
    auto bare = quiet.module.newToggle(
        {.defaultSrc = "images/ui/toggle-left.png", .on = "images/ui/toggle-right.png", .x = 200, .y = 300});
    quiet.h.tap(200, 300);
    EXPECT_FALSE(bare->value);
    EXPECT_TRUE(quiet.below.empty());
}

TEST(Toggle, TheClickIsLoadedOnceForEverySwitch) {
    ToggleStage s;
    // The stage has made one switch already, so this is the second from the same module.
    s.module.newToggle({.defaultSrc = "images/ui/toggle-left.png", .on = "images/ui/toggle-right.png", .y = 300});
    auto loads = s.audio().callsOf(Op::loadSound);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].file, "toggle" + s.settings.AUDIO_FILE_EXTENSION);
    EXPECT_TRUE(s.audio().isLoaded(s.module.sound()));

    // The extension follows the settings.
    ControlStage other;
    // Has to come before the module is built: constructing it loads the sound under the name the
    // settings give then, with no switch made.
    other.settings.AUDIO_FILE_EXTENSION = "_wav.wav";
    ToggleModule wav(other.runtime(), other.settings);
    EXPECT_EQ(other.runtime().recordingAudio()->callsOf(Op::loadSound).back().file, "toggle_wav.wav");
}

}  // namespace
}  // namespace nz::controls_test
