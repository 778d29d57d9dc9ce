// The window benchmark's player: the whole game in a real window, by the real
// clock, made full screen with F11 (sent through xdotool, so the key takes
// the desktop's path), then each level of the run opened from the menu's
// wheel, as a player opens it, each of its zindles picked and the menu opened
// again, and at the end a few more F11 switches. The frame-timing log gets the
// marks the report reads: case=NAME, pick=I and renderer=NAME.
#include "bench/window/window_bench.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <numbers>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/progress.h"
#include "game/game_level.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/runtime/frame_log.h"
#include "platform/scenes/scenes.h"
#include "tests/support/whole_game.h"

extern char** environ;

namespace nz::bench::window {

namespace {

using platform::display::TouchPhase;

constexpr double kToolbarOpenMs = 1500;  // the toolbar slides in after the level opens
constexpr double kPickRunMs = 3000;      // each zindle plays this long
constexpr double kReopenMs = 800;        // the tab's tap slides the toolbar open
constexpr double kSwitchTimeoutMs = 5000;
constexpr double kSettleMs = 1000;
constexpr double kWheelMs = 1100;  // the menu's wheel opens, or closes and opens again on a page turn

// Where slot i (1 at 12 o'clock, clockwise) of the menu's wheel is touched.
std::pair<double, double> wheelSlot(int i) {
    const double a = (i - 1) * 30.0 * std::numbers::pi / 180;
    return {160 + 107.5 * std::sin(a), 220 - 107.5 * std::cos(a)};
}

// The slot of level n on its page: levels 1 and 2 of a page at 10 and 11
// o'clock, 3 to 5 from 12, "Next" at 3 and 6 to 10 after it.
int slotOf(int level) {
    const int k = (level - 1) % 10 + 1;
    return k <= 2 ? k + 10 : k <= 5 ? k - 2 : k - 1;
}

// A key press through the X server, as a player's would come; the frame loop
// goes on while xdotool runs.
class KeyPresser {
public:
    ~KeyPresser() {
        for (pid_t pid : running_) waitpid(pid, nullptr, 0);
    }
    bool press(const char* key) {
        reap();
        char* argv[] = {const_cast<char*>("xdotool"), const_cast<char*>("key"), const_cast<char*>(key), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv, environ) != 0) return false;
        running_.push_back(pid);
        return true;
    }

private:
    void reap() {
        std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    }
    std::vector<pid_t> running_;
};

// The run's steps, one at a time from a frame listener: each is called every
// frame until it answers true, and the next starts on the frame after.
class Schedule {
public:
    using Step = std::function<bool(double now)>;
    void then(Step step) { steps_.push_back(std::move(step)); }
    void wait(double ms) {
        auto until = std::make_shared<double>(-1);
        then([until, ms](double now) {
            if (*until < 0) *until = now + ms;
            return now >= *until;
        });
    }
    void once(std::function<void()> act) {
        then([act = std::move(act)](double) {
            act();
            return true;
        });
    }
    void run(double now) {
        if (!steps_.empty() && steps_.front()(now)) steps_.pop_front();
    }

private:
    std::deque<Step> steps_;
};

}  // namespace

int play(const PlayOptions& options) {
    support::WholeGame game(
        {.harness = {.echoConsole = false, .window = true, .realClock = true, .frameLog = options.log}});
    auto& rt = game.runtime();
    if (!rt.ok() || rt.renderer() == nullptr || rt.frameLog() == nullptr) {
        std::fprintf(stderr, "window bench: no window or no frame log (is DISPLAY set?)\n");
        return 1;
    }
    auto& log = *rt.frameLog();
    KeyPresser keys;
    Schedule s;
    bool failed = false;
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "window bench: %s\n", why);
        failed = true;
        rt.requestQuit(1);
    };
    auto size = [&rt] { return std::pair{rt.renderer()->outputWidth(), rt.renderer()->outputHeight()}; };
    // F11, then frames until the output has changed size.
    auto switchScreen = [&] {
        auto before = std::make_shared<std::pair<int, int>>();
        auto deadline = std::make_shared<double>(-1);
        s.then([&, before, deadline](double now) {
            if (*deadline < 0) {
                *before = size();
                *deadline = now + kSwitchTimeoutMs;
                if (!keys.press("F11")) fail("xdotool could not be started");
                return false;
            }
            if (size() != *before) return true;
            if (now > *deadline) fail("F11 changed nothing: is a window manager running, and the window focused?");
            return false;
        });
        s.wait(kSettleMs);
    };
    auto queuePick = [&](int i) {
        const double x = 85.0 + 80 * i, y = 92.5;  // the open toolbar's button i
        s.once([&rt, x, y] { rt.input().queueTouch(TouchPhase::Began, x, y, 0); });
        // Marked on the frame that delivered the press, where the pick ran.
        s.once([&rt, &log, x, y, i] {
            log.mark("pick=" + std::to_string(i));
            rt.input().queueTouch(TouchPhase::Ended, x, y, 0);
        });
    };
    auto tapAt = [&](std::pair<double, double> p) {
        s.once([&rt, p] { rt.input().queueTouch(TouchPhase::Began, p.first, p.second, 0); });
        s.once([&rt, p] { rt.input().queueTouch(TouchPhase::Ended, p.first, p.second, 0); });
    };
    // Pages on to the level and taps it; the case starts on the frame that opens it.
    auto openFromWheel = [&](int level) {
        const std::string scene = "level" + std::to_string(level);
        s.wait(kWheelMs);
        for (int page = 1; page < (level - 1) / 10 + 1; ++page) {
            tapAt(wheelSlot(4));  // "Next"
            s.wait(kWheelMs);
        }
        tapAt(wheelSlot(slotOf(level)));
        auto deadline = std::make_shared<double>(-1);
        s.then([&, scene, deadline](double now) {
            if (*deadline < 0) *deadline = now + kSwitchTimeoutMs;
            if (rt.scenes().currentName() == scene) {
                log.mark("case=" + scene);
                return true;
            }
            if (now > *deadline) fail("the menu's wheel opened no level");
            return false;
        });
    };
    auto tapTab = [&] {
        s.once([&] {
            auto* level = game.openLevel();
            if (level == nullptr) return fail("no level is open to reopen its toolbar");
            const auto& tab = *level->toolbar().tab();
            const auto& bar = *level->toolbar().group();
            rt.input().queueTouch(TouchPhase::Began, bar.x + tab.x, bar.y + tab.y, 0);
        });
        s.once([&] {
            auto* level = game.openLevel();
            if (level == nullptr) return;
            const auto& tab = *level->toolbar().tab();
            const auto& bar = *level->toolbar().group();
            rt.input().queueTouch(TouchPhase::Ended, bar.x + tab.x, bar.y + tab.y, 0);
        });
    };

    s.once([&] { log.mark("renderer=" + rt.renderer()->driverName()); });
    s.wait(kSettleMs);
    switchScreen();
    for (int level : options.levels) {
        openFromWheel(level);
        s.wait(kToolbarOpenMs);
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                tapTab();
                s.wait(kReopenMs);
            }
            queuePick(i);
            s.wait(kPickRunMs);
        }
        s.once([&rt, &log] {
            log.mark("case=menu");
            rt.scenes().gotoScene("mainmenu");
        });
        s.wait(kSettleMs);
    }
    s.once([&log] { log.mark("case=F11"); });
    for (int k = 0; k < options.switches; ++k) switchScreen();
    s.once([&rt] { rt.requestQuit(0); });

    // Every level solved, so the wheel opens any.
    auto solved = foundation::LevelStates::initial(foundation::LevelStates::Kind::Levels);
    for (std::size_t i = 1; i <= solved.size(); ++i) solved.set(static_cast<int>(i), foundation::LEVEL_SOLVED);
    game.writeFile("levels.dat", solved.text());
    rt.scenes().gotoScene("mainmenu");
    auto listener = rt.time().addFrameListener([&](const platform::time::FrameEvent& e) { s.run(e.time); });
    const int code = rt.run();
    listener.cancel();
    return failed ? 1 : code;
}

}  // namespace nz::bench::window
