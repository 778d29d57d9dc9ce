// The soak run's play: what a level leaves behind counted against the empty
// scene, and the seeded random taps, drags, picks and ways out of a visit.
#include "soak_play.h"

#include "soak_game.h"

#include <array>
#include <memory>
#include <random>
#include <string_view>

#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/particles/particles.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"

namespace nz::soak {
namespace {

using platform::display::Point;

// What must be back where it was once a level has gone.
struct Counts {
    // Slot i of values holds the count that kNames[i] names, so a new count goes into both arrays
    // and into of() at the same index, with both sizes raised together.
    std::array<std::size_t, 8> values{};
    static constexpr std::array<std::string_view, 8> kNames = {
        "bodies", "joints", "emitters", "particle types", "fields", "timers", "tweens", "frame listeners"};

    static Counts of(platform::Runtime& runtime) {
        auto& particles = runtime.particles();
        auto& time = runtime.time();
        return {{runtime.physics().bodyCount(), runtime.physics().jointCount(), particles.emitterCount(),
                 particles.typeCount(), particles.fieldCount(), time.activeTimers(), time.activeTweens(),
                 time.activeFrameListeners()}};
    }
};

// The centre of a button on screen, when it is there to be pressed.
std::optional<Point> centreOf(const std::shared_ptr<platform::widgets::Button>& button) {
    // A null, removed or hidden button gives no point, and tapButton() then does nothing.
    if (!button || button->isRemoved() || !button->isVisible) return std::nullopt;
    const auto b = button->contentBounds();
    return Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Plays one plan on a borrowed game, which must outlive it. Every choice draws from the one
// generator, so adding or dropping a draw changes all the acts that come after it in a run.
class Player {
public:
    // The seed mixes all three numbers: seed 1, level 2, zindle 3 gives 1000003 + 62 + 3 =
    // 1000068. The factor 31 keeps level and zindle pairs apart as long as the zindle index stays
    // below 31.
    Player(SoakGame& game, const RunPlan& plan)
        : game_(game), driver_(game.harness), plan_(plan),
          random_(plan.seed * 1'000'003u + static_cast<std::uint64_t>(plan.level) * 31u +
                  static_cast<std::uint64_t>(plan.zindle)) {}

    // The clock is in milliseconds and is read only between visits, so a visit begun just before
    // the limit is played out and simulatedSeconds can end above the plan's seconds.
    RunResult run() {
        RunResult result;
        rest();
        // Taken after a rest, so whatever the empty scene itself keeps alive is part of the
        // baseline and is not reported.
        const Counts baseline = Counts::of(game_.runtime());
        while (game_.runtime().time().now() < plan_.seconds * 1000) {
            ++result.visits;
            visit();
            // Must come before the count: removals still waiting on a delay would otherwise show
            // up as leftovers.
            rest();
            const Counts after = Counts::of(game_.runtime());
            for (std::size_t i = 0; i < after.values.size(); ++i) {
                // A count below the baseline is reported as well as one above it. The baseline
                // never moves, so something left by visit 2 is reported again after visit 3 if it
                // is still there.
                if (after.values[i] == baseline.values[i]) continue;
                result.leftovers.push_back("level " + std::to_string(plan_.level) + " zindle " +
                                           std::to_string(plan_.zindle) + " visit " + std::to_string(result.visits) +
                                           ": " + std::string(Counts::kNames[i]) + " " +
                                           std::to_string(after.values[i]) + ", baseline " +
                                           std::to_string(baseline.values[i]));
            }
        }
        result.simulatedSeconds = game_.runtime().time().now() / 1000;
        return result;
    }

private:
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    // Both ends of the distribution are included, hence n - 1: below(5) gives 0 to 4. n must be at
    // least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Leaves whatever is open for the empty scene and lets every delayed removal run.
    void rest() {
        auto& scenes = game_.runtime().scenes();
        if (scenes.currentName() != kRestScene) scenes.gotoScene(kRestScene);
        // Runs even when the empty scene was already open, because a level left during the visit
        // may still have removals pending.
        driver_.runFor(2000);
    }

    void tapButton(const std::shared_ptr<platform::widgets::Button>& button) {
        if (const auto p = centreOf(button)) driver_.tap(p->x, p->y);
    }

    void pick() {
        auto* level = game_.openLevel();
        if (level == nullptr) return;
        driver_.runFor(600);  // the toolbar slides open
        // Asked for again because the level may have closed during those 600 ms, and the old
        // pointer would then be stale.
        if ((level = game_.openLevel()) == nullptr) return;
        // Zindle 0 is tapped at x 85, zindle 1 at 165, zindle 2 at 245.
        driver_.tap(85.0 + 80.0 * plan_.zindle, 92.5);
    }

    void reopenAndPick() {
        auto* level = game_.openLevel();
        if (level == nullptr) return;
        // The tap lands 162.5 below the toolbar's closed position; pick() then waits for the slide
        // before it chooses.
        driver_.tap(160, level->toolbar().closedY() + 145 + 35 / 2.0);
        pick();
    }

    // One random act of a player, then a pause of a random length.
    void act() {
        // Each bound is the running total of the shares: 35 in 100 taps, 20 drags, 10 new picks,
        // and so on. Rolls from 90 up match no branch and only wait.
        const int roll = below(100);
        if (roll < 35) {
            driver_.tap(uniform(0, 320), uniform(0, 480));
        } else if (roll < 55) {
            // The end point may lie up to 40 outside the area the start is drawn from, so drags
            // also run off the edge.
            driver_.drag(uniform(0, 320), uniform(0, 480), uniform(-40, 360), uniform(-40, 520), uniform(0, 1500));
        } else if (roll < 65) {
            reopenAndPick();
        } else if (roll < 72) {
            if (auto* level = game_.openLevel()) {
                tapButton(level->pauseButton());
                driver_.runFor(uniform(100, 3000));
                tapButton(level->pauseButton());
            }
        } else if (roll < 79) {
            auto& system = game_.runtime().system();
            system.queueEvent(platform::system::SystemEventType::Suspend);
            driver_.runFor(uniform(16, 3000));
            // Only queued here; the pause that closes act() gives the game time to handle it.
            system.queueEvent(platform::system::SystemEventType::Resume);
        } else if (roll < 85) {
            driver_.tap(85.0 + 80.0 * below(3), 420);  // a guess, when the candidates are in
        } else if (roll < 90) {
            driver_.touch(platform::display::TouchPhase::Began, uniform(0, 320), uniform(0, 480));
            driver_.runFor(uniform(0, 800));
            // The finger comes up at a new random point with no move reported in between, and half
            // the time as a cancelled touch.
            driver_.touch(below(2) == 0 ? platform::display::TouchPhase::Cancelled
                                        : platform::display::TouchPhase::Ended,
                          uniform(0, 320), uniform(0, 480));
        }
        // At least 16 ms pass whatever the roll was, so the loop in visit() reaches its end time
        // even when the acts hit nothing.
        driver_.runFor(uniform(16, 2000));
    }

    // The level played, then left by one of the ways out.
    void visit() {
        auto& scenes = game_.runtime().scenes();
        const std::string name = std::to_string(plan_.level);
        // Filled in before the scene change so that it is in place when the level opens; level 7
        // hands over "level7" and "7".
        scenes.handoff = {.level = "level" + name, .levelName = name};
        scenes.gotoScene("level" + name);
        driver_.step(1);
        pick();
        const double end = game_.runtime().time().now() + uniform(2000, 25000);
        while (game_.runtime().time().now() < end && game_.openLevel() != nullptr) act();
        leave();
    }

    void leave() {
        auto* level = game_.openLevel();
        if (level == nullptr) return;  // a random tap already left
        switch (below(5)) {
            case 0:  // the pause menu's way to the menu
                tapButton(level->pauseButton());
                driver_.runFor(500);
                // The menu button is looked up on a freshly fetched level, since the level may
                // have gone during the half second.
                if ((level = game_.openLevel()) != nullptr) tapButton(level->pauseMenuButton());
                break;
            case 1:  // guesses until the game is over, then restart, next or menu
                // At most six guesses, 1.5 seconds apart. The level and its panel are checked
                // before each one, because a guess can end the game or the level can close.
                for (int i = 0; i < 6 && game_.openLevel() != nullptr && !game_.openLevel()->gameOverPanel(); ++i) {
                    driver_.tap(85.0 + 80.0 * below(3), 420);
                    driver_.runFor(1500);
                }
                driver_.runFor(2500);
                if ((level = game_.openLevel()) != nullptr && level->gameOverPanel()) {
                    const auto& panel = *level->gameOverPanel();
                    const std::array buttons{panel.restart, panel.next, panel.menu};
                    // A button the panel lacks is null or hidden, and tapButton() passes over it.
                    tapButton(buttons[static_cast<std::size_t>(below(3))]);
                    driver_.runFor(uniform(0, 1500));
                }
                break;
            case 2:  // the app's exit event
                game_.runtime().system().queueEvent(platform::system::SystemEventType::Exit);
                driver_.step(1);
                break;
            case 3:  // the loading scene's restart
                scenes().gotoScene("loadlevel");
                driver_.runFor(uniform(0, 1000));
                break;
            default:  // another scene at once, mid-play
                // Nothing is done here: the rest() that follows visit() in run() changes the scene
                // while the level is still in play.
                break;
        }
    }

    platform::scenes::SceneManager& scenes() { return game_.runtime().scenes(); }

    SoakGame& game_;
    platform::headless::Driver& driver_;
    RunPlan plan_;
    std::mt19937_64 random_;
};

}  // namespace

std::vector<int> toolbarSizes() {
    SoakGame game(false);
    std::vector<int> sizes;
    auto& table = game.game->levels();
    for (int n = 1; n <= table.getLevelCount(); ++n) {
        const auto* record = table.getLevel(std::to_string(n));
        // A level without a record still gets an entry, 0, so that index i stays level i + 1.
        sizes.push_back(record != nullptr ? static_cast<int>(record->zindles.size()) : 0);
    }
    return sizes;
}

RunResult play(const RunPlan& plan) {
    // A new game for each call, so what one run leaves behind cannot enter the next run's
    // baseline.
    SoakGame game(true);
    return Player(game, plan).run();
}

}  // namespace nz::soak
