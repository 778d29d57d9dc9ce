// The four jointed kinds. Each keeps its working state in a struct of its own,
// made by the builder and handed back to the teardown, which may run twice.
// [SECTION] shared  [SECTION] PISTON  [SECTION] CHAINS  [SECTION] ROPE  [SECTION] BROKEN_CHAIN
#include "zindles/jointed.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/settings.h"
#include "platform/display/display.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "zindles/patterns.h"
#include "zindles/stage.h"

namespace nz::zindles::jointed {

namespace {

using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::ReferencePoint;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::physics::BodyDef;
using platform::physics::BodyType;
using platform::physics::Joint;
using ImagePtr = std::shared_ptr<Image>;

// [SECTION] shared
constexpr double kContentWidth = platform::display::Display::kContentWidth;

// A drag handler's hold on the touch focus: taken on "began", given back on
// "ended" or "cancelled", and by the teardown when a drag is under way.
class Grip {
public:
    void take(platform::Runtime& runtime, const std::shared_ptr<DisplayObject>& object, int id) {
        runtime.input().setFocus(object, id);
        object_ = object;
        id_ = id;
    }
    // True when a drag was under way.
    bool release(platform::Runtime& runtime) {
        if (!id_) return false;
        auto& input = runtime.input();
        auto held = object_.lock();
        if (held && input.focus(*id_) == held) input.setFocus(nullptr, *id_);
        id_.reset();
        object_.reset();
        return true;
    }
    bool held() const { return id_.has_value(); }

private:
    std::weak_ptr<DisplayObject> object_;
    std::optional<int> id_;
};

bool endsTouch(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
bool onScreen(double x) { return x > 0 && x < kContentWidth; }

using KindState = StageState;

// [SECTION] PISTON
struct Piston final : KindState {
    using KindState::KindState;

    static constexpr const char* kPillar = "images/levels/pillar.png";
    static constexpr const char* kSupport = "images/ui/levelbtn.png";
    static std::vector<std::string> pictures() { return {kPillar, kSupport}; }

    ImagePtr pillar;   // dynamic, its foot at its reference point
    ImagePtr support;  // static sensor above the screen
    Joint piston;
    double diffy = 0;  // the pillar's y less the finger's, from the drag's start
    Grip grip;

    void build() {
        auto& physics = runtime.physics();
        const auto& player = stage.settings().material("player");

        pillar = addPlayerImage(stage, kPillar, 20, 225, 0, 0);
        pillar->setReferencePoint(ReferencePoint::BottomCenter);
        pillar->x = 160;
        pillar->y = 220;
        physics.addBody(pillar, BodyDef{.parts = {part(player)}, .isBullet = true});

        support = addPlayerImage(stage, kSupport, 20, 50, 0, 0);
        support->setReferencePoint(ReferencePoint::TopCenter);
        support->x = pillar->x;
        support->y = pillar->y - pillar->height() - 100;
        physics.addBody(support, BodyDef{.type = BodyType::Static, .parts = {part(player)}, .isSensor = true});

        piston = physics.newPistonJoint(*support, *pillar, {support->x, support->y + support->height()}, {0, 50});

        pillar->setTouchListener([this](const TouchEvent& event) { return onPillarTouch(event); });
        stage.hooks.handleTargetCollision = soundTargetHit;
    }

    bool onPillarTouch(const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) {
            grip.take(runtime, pillar, event.id);
            runtime.physics().pause();
            diffy = pillar->y - event.y;
        } else if (endsTouch(event.phase)) {
            // A cancelled touch (an alert, the app's suspend) ends the drag as a
            // lift does, or the world would stay paused.
            if (grip.release(runtime)) resumeWorld();
        }
        if (onScreen(event.x)) {
            support->x = event.x;
            pillar->x = event.x;
            pillar->y = std::min(event.y + diffy, floorTop(stage));
        }
        return true;
    }

    // The drag's pause ends; a pause of the level's own (its pause menu, its
    // end) is the level's to lift.
    void resumeWorld() {
        if (stage.gameIsActive()) runtime.physics().resume();
    }

    void teardown() {
        if (pillar) pillar->setTouchListener({});
        if (grip.release(runtime)) resumeWorld();
        removeObject(pillar);
        removeObject(support);
        piston = Joint{};
        pillar.reset();
        support.reset();
    }
};

// [SECTION] CHAINS
struct Chains final : KindState {
    using KindState::KindState;

    static constexpr const char* kBeam = "images/levels/beam_long.png";
    static constexpr const char* kLink = "images/levels/link.png";
    static std::vector<std::string> pictures() { return {kBeam, kLink}; }

    ImagePtr beam;
    double diffx = 0;  // the beam's x less the finger's, from the drag's start
    std::vector<ImagePtr> links;  // chain 1's fourteen first
    std::vector<Joint> joints;    // in the order made
    Grip grip;

    void build() {
        auto& physics = runtime.physics();
        physics.setGravity(0, 7);

        beam = addPlayerImage(stage, kBeam, 200, 25, 0, 0);
        beam->setReferencePoint(ReferencePoint::TopCenter);
        beam->x = 160;
        beam->y = 100;
        physics.addBody(beam, BodyDef{.type = BodyType::Static, .parts = {platform::physics::FixtureDef{.friction = 0.5}}});
        diffx = 0;

        const double top = beam->y + beam->height() - 6;  // 119
        for (int i = 1; i <= 2; ++i) {
            const double x = -31 + 128 * i;
            std::shared_ptr<DisplayObject> above = beam;
            for (int j = 1; j <= 14; ++j) {
                auto link = addPlayerImage(stage, kLink, 10, 22, x, top + 17 * j);
                physics.addBody(link, BodyDef{.parts = {part(2, 0, 0)}});
                joints.push_back(physics.newPivotJoint(*above, *link, {x, 114.0 + 17 * j}));
                links.push_back(link);
                above = link;
            }
        }

        beam->setTouchListener([this](const TouchEvent& event) { return onBeamTouch(event); });
        stage.hooks.handleTargetCollision = soundTargetHit;
    }

    bool onBeamTouch(const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) {
            grip.take(runtime, beam, event.id);
            diffx = beam->x - event.x;
        } else if (endsTouch(event.phase)) {
            grip.release(runtime);
        }
        if (onScreen(event.x)) beam->x = event.x + diffx;
        return true;
    }

    void teardown() {
        if (beam) beam->setTouchListener({});
        grip.release(runtime);
        removeObject(beam);
        beam.reset();
        for (auto& link : links) removeObject(link);
        links.clear();
        joints.clear();
    }
};

// [SECTION] ROPE
struct Rope final : KindState {
    using KindState::KindState;

    static constexpr const char* kSegment = "images/levels/rope.png";
    static std::vector<std::string> pictures() { return {kSegment}; }
    ~Rope() override { bridgeTimer.cancel(); }

    std::vector<ImagePtr> board;  // the current rope's 30 segments, in order
    platform::time::Handle bridgeTimer;

    void build() {
        runtime.physics().setGravity(0, 9.8);
        createRope();
        bridgeTimer = runtime.time().performWithDelay(
            6000,
            [this](const platform::time::TimerEvent&) {
                // The new rope's first strike sounds again.
                if (stage.hooks.handleBarrierCollisionSound) stage.hooks.handleBarrierCollisionSound(stage, CollisionEvent{});
                for (auto it = board.rbegin(); it != board.rend(); ++it) {
                    (*it)->alpha = 0;
                    removeObject(*it);
                }
                board.clear();
                createRope();
            },
            0, stage.playerGroup());  // a level gone without its teardown takes the wave with it
        stage.hooks.handleTargetCollision = soundTargetHit;
    }

    void createRope() {
        auto& physics = runtime.physics();
        for (int k = 1; k <= 30; ++k) {
            auto segment = addPlayerImage(stage, kSegment, 13, 18, 10.0 * k + 5, -15);
            physics.addBody(segment, BodyDef{.parts = {part(15, 0.5, 0.2)}});
            if (k >= 2) {
                Joint joint = physics.newPivotJoint(*board.back(), *segment, {10.0 * k + 10, -10});
                joint.setRotationLimits(-45, 45);
                joint.setLimitEnabled(true);
            }
            board.push_back(segment);
        }
    }

    void teardown() {
        bridgeTimer.cancel();
        for (auto& segment : board) removeObject(segment);
        board.clear();
    }
};

// [SECTION] BROKEN_CHAIN
struct BrokenChain final : KindState {
    using KindState::KindState;

    static constexpr const char* kLink = "images/levels/link2.png";
    static std::vector<std::string> pictures() { return {kLink}; }
    ~BrokenChain() override { sceneTimer.cancel(); }

    std::vector<ImagePtr> board;  // the current chain's 18 links, in order
    bool broken = false;          // the current chain has lost its link
    platform::time::Handle sceneTimer;
    // Every link this activation made that still lives (the `isBody` mark): a
    // link of an old chain still fading out may be the one that breaks.
    std::vector<std::weak_ptr<DisplayObject>> isBody;

    void build() {
        broken = false;
        runtime.physics().setGravity(0, 1.5);
        createChain();
        sceneTimer = runtime.time().performWithDelay(
            5000,
            [this](const platform::time::TimerEvent&) {
                for (auto it = board.rbegin(); it != board.rend(); ++it) fadeOut(runtime, *it);
                board.clear();
                createChain();
            },
            0, stage.playerGroup());
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            if (event.phase == CollisionPhase::Began && !broken && isLink(event.other)) {
                removeObject(event.other);
                broken = true;
            }
            return false;
        };
    }

    bool isLink(const std::shared_ptr<DisplayObject>& object) const {
        return object && !object->isRemoved() &&
               std::any_of(isBody.begin(), isBody.end(), [&](const auto& weak) { return weak.lock() == object; });
    }

    void createChain() {
        broken = false;
        std::erase_if(isBody, [](const auto& weak) {
            auto link = weak.lock();
            return !link || link->isRemoved();
        });
        auto& physics = runtime.physics();
        for (int k = 1; k <= 18; ++k) {
            auto link = addPlayerImage(stage, kLink, 22, 10, 17.0 * k, -10);
            isBody.push_back(link);
            physics.addBody(link, BodyDef{.parts = {part(2, 0, 0)}});
            if (k >= 2) physics.newPivotJoint(*board.back(), *link, {17.0 * k - 6, -10});
            board.push_back(link);
        }
    }

    void teardown() {
        sceneTimer.cancel();
        for (auto& link : board) removeObject(link);
        board.clear();
    }
};

}  // namespace

ZindleKind piston() { return targetKind<Piston>({.targetHitSound = "arrp"}); }
ZindleKind chains() { return targetKind<Chains>({.targetHitSound = "metal"}); }
ZindleKind rope() { return targetKind<Rope>({.targetHitSound = "tear", .targetHitSoundOnce = true}); }
ZindleKind brokenChain() { return targetKind<BrokenChain>({.targetHitSound = "metal"}); }

}  // namespace nz::zindles::jointed
