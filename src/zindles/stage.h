// The playfield a zindle kind or a backdrop acts on: the layers and objects it
// may touch, the hooks it may replace, the slot where a backdrop keeps what it
// drew, the zindle in play with what its activation holds, and the running
// game's services. A level owns one; kinds and backdrops see the level through
// it alone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/sound.h"
#include "platform/time/time.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class DisplayObject;
class Group;
class Image;
class Rect;
}  // namespace nz::platform::display
namespace nz::platform::physics {
enum class CollisionPhase;
struct CollisionEvent;
}  // namespace nz::platform::physics
namespace nz::foundation {
class Foundation;
class Progress;
class Random;
struct Settings;
}  // namespace nz::foundation
namespace nz::shapes {
class ShapeCatalogue;
}

namespace nz::zindles {

class Stage;
struct ZindleKind;

// A collision of the hidden object or of the floor: `phase` is began or ended,
// `other` the instrument (a removed one has no position any more).
using CollisionEvent = platform::physics::CollisionEvent;
using CollisionPhase = platform::physics::CollisionPhase;
// An empty hook counts as one that returns false.
using CollisionHook = std::function<bool(Stage&, const CollisionEvent&)>;
using GameLoopHook = std::function<bool(Stage&, const platform::time::FrameEvent&)>;

// The hooks a kind replaces when it starts and puts back when it ends.
struct StageHooks {
    // First for every collision of the hidden object; true means no hint line.
    CollisionHook handleTargetCollision = defaultHook;
    // Every collision of the floor.
    CollisionHook handleBarrierCollision = defaultHook;
    // Every frame while the game is active, after the clock.
    GameLoopHook handleGameLoop = defaultGameLoop;
    // The sound hooks a kind's activation installs; kinds call them, the game
    // never does.
    CollisionHook handleTargetCollisionSound;
    CollisionHook handleBarrierCollisionSound;

    // Puts the three level hooks back to their defaults.
    void reset();
    static bool defaultHook(Stage&, const CollisionEvent&) { return false; }
    static bool defaultGameLoop(Stage&, const platform::time::FrameEvent&) { return false; }
};

// A cloud of the CLOUDS backdrop with its drift factor.
struct BackdropCloud {
    std::shared_ptr<platform::display::DisplayObject> object;
    double dx = 0;
};

// The colour of the COLOR backdrop, 0 to 255.
struct LevelColor {
    int r = 0, g = 0, b = 0;
};

// What a backdrop reads and keeps; one backdrop at a time.
struct BackdropSlot {
    // Read by backdrops; nothing in the game sets them.
    std::optional<LevelColor> backgroundColor;
    std::optional<std::string> backgroundImage;
    // Written by backdrops.
    std::shared_ptr<platform::display::DisplayObject> backgroundScene;
    std::shared_ptr<platform::display::DisplayObject> square;
    std::vector<BackdropCloud> clouds;
    platform::time::Handle backgroundGameLoop;
};

// One activation's working state of a kind, made by its builder and handed to
// its teardown. Each kind derives its own.
class ZindleState {
public:
    virtual ~ZindleState() = default;
};

// The zindle in play on a stage: the kind whose activation runs, the loop and
// the hit sound it loaded, what its builder returned and its play-once latch.
// The kind is a recipe shared by every level; all that one play of it holds is
// kept here.
struct ZindleActivation {
    const ZindleKind* kind = nullptr;  // nullptr while none is in play
    platform::audio::Sound backgroundSound, targetHitSound;
    std::unique_ptr<ZindleState> state;
    std::shared_ptr<bool> latch;
};

class Stage {
public:
    using GroupPtr = std::shared_ptr<platform::display::Group>;
    using ImagePtr = std::shared_ptr<platform::display::Image>;
    using RectPtr = std::shared_ptr<platform::display::Rect>;

    // What the level lends its stage: its services, and the places where it
    // keeps its layers, its objects and whether its game is active. The level
    // outlives its stage, so the stage refers to them rather than copying.
    struct Level {
        platform::Runtime& runtime;
        foundation::Foundation& foundation;
        shapes::ShapeCatalogue& shapes;
        const GroupPtr& gameGroup;
        const GroupPtr& playerGroup;
        const ImagePtr& target;
        const ImagePtr& rotate;
        const RectPtr& barrier;
        const bool& gameIsActive;
    };

    explicit Stage(const Level& level) : level_(level) {}
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    StageHooks hooks;
    BackdropSlot backdrop;

    // The lowest layer, for the backdrop.
    const GroupPtr& gameGroup() const { return level_.gameGroup; }
    // The layer of every instrument.
    const GroupPtr& playerGroup() const { return level_.playerGroup; }
    // The hidden object: an invisible 120 x 120 image with a kinematic body.
    const ImagePtr& target() const { return level_.target; }
    // The rotation control drawn over it.
    const ImagePtr& rotate() const { return level_.rotate; }
    // The invisible static floor, 320 x 10, its top edge on the screen's bottom edge.
    const RectPtr& barrier() const { return level_.barrier; }
    bool gameIsActive() const { return level_.gameIsActive; }

    platform::Runtime& runtime() const { return level_.runtime; }
    const foundation::Settings& settings() const;
    // The game's one random generator, and the player's saved choices.
    foundation::Random& random() const;
    const foundation::Progress& progress() const;
    shapes::ShapeCatalogue& shapes() const { return level_.shapes; }

    // The zindle in play, as its kind's createScene left it; emptied by its removeScene.
    const ZindleActivation& zindle() const { return zindle_; }

private:
    friend struct ZindleKind;  // the generic activation alone starts and ends a play

    Level level_;
    ZindleActivation zindle_;
};

}  // namespace nz::zindles
