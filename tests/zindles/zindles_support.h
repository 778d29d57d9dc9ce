// A bench for the zindle kinds and backdrops: a headless game built up to the
// game (foundation, level table with its registries, shape catalogue; no
// scenes) and the places a level lends its stage, laid out as the game layer
// lays them for play: the layers, the hidden object with a kinematic box body
// at (160, 240), the rotation control and the floor, whose collisions go to
// the stage's hooks. Strikes that would draw a hint line are recorded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/level_table.h"
#include "tests/support/whole_game.h"
#include "zindles/backgrounds.h"
#include "zindles/stage.h"
#include "zindles/zindle_registry.h"

namespace nz::zindles::testing {

// What a level keeps and lends its stage; the bench sets it as it likes.
struct BenchLevel {
    Stage::GroupPtr gameGroup, playerGroup, skyGroup, hudGroup, levelGroup;
    Stage::ImagePtr target, rotate;
    Stage::RectPtr barrier;
    bool gameIsActive = true;
    std::unique_ptr<Stage> stage_;
    Stage& stage() { return *stage_; }
};

class KindBench : public support::WholeGame {
public:
    KindBench();
    ~KindBench();

    std::unique_ptr<BenchLevel> level;
    // The playfield the kinds and backdrops see.
    Stage& stage() { return level->stage(); }
    // A stage lent the same places, as another level's would be.
    std::unique_ptr<Stage> newStage();

    platform::physics::World& physics() { return runtime().physics(); }
    ZindleRegistry& zindles() { return game->levels().zindles(); }
    const ZindleKind& kind(std::string_view id) { return *zindles().getZindle(id); }
    const BackgroundKind& backdrop(std::string_view id) { return *zindles().backgrounds().getBackground(id); }
    // The zindle in play on the stage: what its activation loaded and made.
    const ZindleActivation& inPlay() { return stage().zindle(); }

    // As a pick does: physics started with gravity (0, 9.8), then the kind.
    const ZindleKind& pick(std::string_view id);
    // The plays of a hit sound stem that did play.
    int playsOf(std::string_view stem);

    // Strikes of the hidden object that reached the game layer ("began", the
    // hook did not answer true, the instrument still has a position).
    struct Strike {
        double x, y;
        double time;
        std::weak_ptr<platform::display::DisplayObject> other;
    };
    std::vector<Strike> strikes;
    int targetEvents = 0;   // every event the target's listener saw
    int barrierEvents = 0;  // every event the floor's listener saw

    // Visible, live objects of the player layer showing `path`.
    std::vector<std::shared_ptr<platform::display::Image>> imagesOf(std::string_view path) const;
    // A small dynamic ball at (x, y), to watch whether the world moves.
    std::shared_ptr<platform::display::DisplayObject> sentinel(double x, double y);
};

// The gravity a pick set: none across, `y` down (as a float, the world's own precision).
void expectGravity(KindBench& bench, std::string_view id, double y);

// A kind, the hit sound of its strikes and the gravity its pick sets.
struct KindHit {
    const char* id;
    const char* sound;
    double gravityY;
};
// Each kind picked alone on a fresh bench sets its gravity (none across); by
// `ms` it has struck the object (and the floor, if `reachesFloor`) and sounded
// its hit at least once, every play on channel 4.
void expectEachStrikesAndSounds(const std::vector<KindHit>& kinds, double ms, bool reachesFloor);

// A kind picked on `bench`, played for `ms`, then torn down twice with
// `settleFrames` played after each: every teardown leaves the bodies and the
// timers of before the pick and the level bare. `inPlay` checks what the kind
// has out before the teardowns (a fatal failure there stops it), `afterEach`
// what else each teardown leaves.
struct TeardownTwice {
    double ms;
    int settleFrames;
    std::function<void()> inPlay = {};
    std::function<void(int run)> afterEach = {};
};
void expectTornDownTwice(KindBench& bench, const char* id, const TeardownTwice& teardown);

// Whether a hook is the level's do-nothing default.
bool isDefault(const CollisionHook& hook);
bool isDefault(const GameLoopHook& hook);

// What every kind's teardown leaves: the target, floor and game loop hooks back
// to the defaults and the player layer down to the object, control and floor.
void expectLeftBare(Stage& stage, std::string_view id);

}  // namespace nz::zindles::testing
