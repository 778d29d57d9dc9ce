// The bullet and sensor kinds. Each keeps its working state in a struct of its
// own, made by the builder and handed back to the teardown, which may run twice.
// [SECTION] shared  [SECTION] BULLETS  [SECTION] STICKY_BULLETS  [SECTION] SONAR
// [SECTION] lights  [SECTION] DEPTH_BALLS  [SECTION] DEPTH_BALLS_ROWS
#include "zindles/bullets.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/settings.h"
#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "zindles/patterns.h"
#include "zindles/stage.h"

namespace nz::zindles::bullets {

namespace {

using platform::display::DisplayObject;
using platform::display::Image;
using platform::physics::BodyDef;
using platform::physics::BodyType;
using platform::physics::FixtureDef;
using platform::time::Handle;
using platform::time::TimerEvent;
using ImagePtr = std::shared_ptr<Image>;
using ObjectPtr = std::shared_ptr<DisplayObject>;

// [SECTION] shared
constexpr double kContentWidth = platform::display::Display::kContentWidth;
constexpr double kContentHeight = platform::display::Display::kContentHeight;
constexpr double kStartY = -20;  // every instrument starts just above the screen
constexpr int kSlots = 10;

// Slot k of ten spread evenly over the content width.
double slotX(int k) { return k * kContentWidth / (kSlots + 1); }

bool began(const CollisionEvent& event) { return event.phase == CollisionPhase::Began; }

// Sizes as shown, after the instrument's turn and scale.
double shownWidth(const DisplayObject& object) { return object.contentBounds().width(); }
double shownHeight(const DisplayObject& object) { return object.contentBounds().height(); }

// The kind's record: the builder makes a State and calls its build; the
// teardown empties the two hooks and, while the state lives, calls its teardown.
// A level left without the kind's teardown is gone when the next level's pick
// tears the old activation down: the state then releases only what it holds
// itself and leaves the level fields alone.
template <class State>
ZindleKind kindOf(std::string hitSound) {
    return withState<State>(
        {.targetHitSound = std::move(hitSound)},
        [](Stage& stage) {
            stage.hooks.handleTargetCollision = StageHooks::defaultHook;
            stage.hooks.handleBarrierCollision = StageHooks::defaultHook;
        },
        [](Stage& stage, State& own) { own.teardown(&own.stage == &stage); });
}

// What every kind's state shares: the stage it plays on, and these.
struct KindState : StageState {
    using StageState::StageState;

    platform::physics::Body bodyOf(const DisplayObject& object) const { return runtime.physics().body(object); }

    // Gives a new instrument its body and no spin, then the launch force (0, fy) at (atX, atY).
    void launch(const ObjectPtr& object, const BodyDef& def, double fy, double atX, double atY) const {
        auto body = runtime.physics().addBody(object, def);
        body.setAngularVelocity(0);
        body.applyForce(0, fy, atX, atY);
    }

    // A timer that fires every `period` ms (once: `iterations` 1) until
    // cancelled. The player layer owns it, so a level gone without the kind's
    // teardown takes it along.
    Handle every(double period, std::function<void()> fn, int iterations = 0) const {
        return runtime.time().performWithDelay(
            period, [fn = std::move(fn)](const TimerEvent&) { fn(); }, iterations, stage.playerGroup());
    }
};

// Whether `object` is one of the instruments in `list`.
bool holds(const std::vector<ImagePtr>& list, const ObjectPtr& object) {
    return object && std::any_of(list.begin(), list.end(), [&](const ImagePtr& item) { return item == object; });
}

// [SECTION] BULLETS
struct Bullets final : KindState {
    using KindState::KindState;

    static constexpr const char* kBullet = "images/levels/bullet.png";
    static std::vector<std::string> pictures() { return {kBullet}; }
    ~Bullets() override { bulletTimer.cancel(); }

    std::vector<ImagePtr> bullets;  // the current wave
    Handle bulletTimer;

    void build() {
        runtime.physics().setGravity(0, 0);
        createWave();
        bulletTimer = every(6200, [this] {
            for (auto& bullet : bullets) fadeOut(runtime, bullet, 100);
            bullets.clear();
            createWave();
        });
        stage.hooks.handleTargetCollision = soundTargetHit;
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            // It lies on the floor unseen until its wave is retired.
            if (began(event) && holds(bullets, event.other))
                runtime.time().to(event.other, platform::time::TweenDef{.time = 500, .delay = 1, .alpha = 0.0});
            return true;
        };
    }

    void createWave() {
        for (int k = 1; k <= kSlots; ++k) bullets.push_back(createBullet(slotX(k)));
    }

    ImagePtr createBullet(double x) const {
        auto bullet = addPlayerImage(stage, kBullet, 10, 57, x, kStartY);
        bullet->rotation = 180;
        launch(bullet, BodyDef{.parts = {part(3, 0.5, 0.05)}, .isBullet = true}, 80, bullet->x,
               bullet->y + shownWidth(*bullet));
        return bullet;
    }

    void teardown(bool /*ownLevel*/) {
        bulletTimer.cancel();
        for (auto& bullet : bullets) removeObject(bullet);
        bullets.clear();
    }
};

// [SECTION] STICKY_BULLETS
struct StickyBullets final : KindState {
    using KindState::KindState;
    ~StickyBullets() override { bulletTimer.cancel(); }

    static constexpr const char* kBit = "images/levels/drillbit.png";
    static std::vector<std::string> pictures() { return {kBit}; }

    std::vector<ImagePtr> bullets;  // the current wave of drill bits
    Handle bulletTimer;

    void build() {
        runtime.physics().setGravity(0, 1.5);
        createWave();
        bulletTimer = every(4000, [this] {
            for (auto& bullet : bullets) fadeOut(runtime, bullet, 100);
            bullets.clear();
            createWave();
        });
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            if (!holds(bullets, event.other)) return false;
            const auto& bit = *event.other;
            // Braked as it enters the object, pushed on as it leaves.
            if (began(event))
                bodyOf(bit).applyForce(0, -15, bit.x, bit.y);
            else
                bodyOf(bit).applyForce(0, 20, bit.x, bit.y + shownWidth(bit));
            return false;
        };
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            // A sensor: it sinks through the floor as it fades.
            if (began(event) && holds(bullets, event.other)) fadeOut(runtime, event.other);
            return true;
        };
    }

    void createWave() {
        for (int k = 1; k <= kSlots; ++k) bullets.push_back(createBullet(slotX(k)));
    }

    ImagePtr createBullet(double x) const {
        auto bit = addPlayerImage(stage, kBit, 7, 57, x, kStartY);
        launch(bit, BodyDef{.parts = {part(2, 0.1, 0.05)}, .isSensor = true}, 1, bit->x, bit->y + shownWidth(*bit));
        return bit;
    }

    void teardown(bool /*ownLevel*/) {
        bulletTimer.cancel();
        for (auto& bullet : bullets) removeObject(bullet);
        bullets.clear();
    }
};

// [SECTION] SONAR
struct SonarPart {
    ImagePtr object;
    bool done = false;  // turned back by its first strike
};

struct Sonar final : KindState {
    using KindState::KindState;

    static constexpr const char* kSpeck = "images/levels/sonar.png";
    static std::vector<std::string> pictures() { return {kSpeck}; }
    ~Sonar() override { partTimer.cancel(); }

    static constexpr int kPartWidth = 2;
    std::vector<SonarPart> sonarParts;  // the current curtain
    Handle partTimer;

    void build() {
        runtime.physics().setGravity(0, 0);
        createWave();
        partTimer = every(5000, [this] {
            removeParts();
            createWave();
        });
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            SonarPart* sonarPart = find(event.other);
            if (began(event) && sonarPart != nullptr && !sonarPart->done) {
                sonarPart->done = true;
                const auto& speck = *sonarPart->object;
                // 1.1 times the launch force, upward: it drifts back at a tenth of its speed.
                bodyOf(speck).applyForce(0, -2.2, speck.x, speck.y);
                runtime.time().to(sonarPart->object, platform::time::TweenDef{.time = 4000, .alpha = 0.0});
            }
            return true;  // the echoes show the outline; no hint lines
        };
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            if (began(event) && find(event.other) != nullptr) fadeOut(runtime, event.other);
            return true;
        };
    }

    SonarPart* find(const ObjectPtr& object) {
        auto at = std::find_if(sonarParts.begin(), sonarParts.end(),
                               [&](const SonarPart& p) { return object && p.object == object; });
        return at == sonarParts.end() ? nullptr : &*at;
    }

    void createWave() {
        const int count = stage.settings().RESOLUTION_WIDTH / kPartWidth;
        sonarParts.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) sonarParts.push_back({createSonarPart(i * kPartWidth), false});
    }

    ImagePtr createSonarPart(double x) const {
        auto speck = addPlayerImage(stage, kSpeck, kPartWidth, 5, x, kStartY);
        speck->rotation = 180;
        speck->blendMode = platform::display::BlendMode::Add;
        launch(speck, BodyDef{.parts = {part(3, 0.5, 0.05)}, .isSensor = true}, 2, speck->x,
               speck->y + shownWidth(*speck));
        return speck;
    }

    void removeParts() {
        for (auto& p : sonarParts) removeObject(p.object);
        sonarParts.clear();
    }

    void teardown(bool /*ownLevel*/) {
        partTimer.cancel();
        removeParts();
    }
};

// [SECTION] lights
// A light's way down: it falls, lands on the floor (its body made static) and
// is let go when that contact ends. Only a falling light lands, and only a
// landed one is let go, so a light rising off the floor it has just left, or a
// repeated report, does not stop it again.
enum class Descent { Falling, Landed, Released };

struct Light {
    std::shared_ptr<platform::display::Circle> object;
    double hitY = 0;     // its y at its first strike; 0 while it has none
    bool moved = false;  // settled on the floor (DEPTH_BALLS_ROWS)
    Descent descent = Descent::Falling;
};

// A white circle of radius 20 shown at half scale, 20 across.
std::shared_ptr<platform::display::Circle> newLight(Stage& stage, double x) {
    auto light = stage.runtime().display().newCircle(x, kStartY, 20, stage.playerGroup().get());
    light->setFillColor(255, 255, 255);
    light->xScale = 0.5;
    light->yScale = 0.5;
    return light;
}

// Pure red for the first strike's depth, darker the deeper the light first met
// the object; a light that never struck stays white.
void shade(Light& light, double firstY) {
    if (light.hitY <= 0) return;
    const double span = light.object->y - firstY;
    const double ratio = span > 0 ? (light.hitY - firstY) / span : 0;
    const double red = std::clamp(255 - ratio * 255, 0.0, 255.0);
    light.object->fill = platform::display::Color{static_cast<float>(red / 255), 0, 0, 1};
}

Light* findLight(std::vector<Light>& lights, const ObjectPtr& object) {
    auto at = std::find_if(lights.begin(), lights.end(), [&](const Light& l) { return object && l.object == object; });
    return at == lights.end() ? nullptr : &*at;
}

// [SECTION] DEPTH_BALLS
struct DepthBalls final : KindState {
    using KindState::KindState;

    static std::vector<std::string> pictures() { return {}; }  // lights are circles
    ~DepthBalls() override { lightTimer.cancel(); }

    std::vector<Light> lights;  // the current wave
    Handle lightTimer;
    double firstY = 0;  // y of the wave's first strike; 0 while none has

    void build() {
        runtime.physics().setGravity(0, 0);
        firstY = 0;
        createWave();
        lightTimer = every(4000, [this] {
            removeLights();
            firstY = 0;
            createWave();
        });
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            Light* light = findLight(lights, event.other);
            if (began(event) && light != nullptr) {
                if (light->hitY == 0) light->hitY = light->object->y;
                if (firstY == 0) firstY = light->object->y;
            }
            return false;
        };
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            Light* light = findLight(lights, event.other);
            if (light == nullptr) return true;
            auto body = bodyOf(*light->object);
            if (began(event) && light->descent == Descent::Falling) {
                light->descent = Descent::Landed;
                body.setType(BodyType::Static);
            } else if (!began(event) && light->descent == Descent::Landed) {
                // The static light has left the static floor's contact: shade it
                // and let it rise slowly back up through the object.
                light->descent = Descent::Released;
                shade(*light, firstY);
                body.setType(BodyType::Dynamic);
                body.applyForce(0, -40, light->object->x, light->object->y);
            }
            return true;
        };
    }

    void createWave() {
        for (int k = 1; k <= kSlots; ++k) lights.push_back({createLight(slotX(k))});
    }

    std::shared_ptr<platform::display::Circle> createLight(double x) const {
        auto light = newLight(stage, x);
        FixtureDef ball = part(3, 0.5, 0.05);
        ball.radius = 10;
        launch(light, BodyDef{.parts = {ball}, .isSensor = true}, 150, light->x, light->y);
        return light;
    }

    void removeLights() {
        for (auto& light : lights) removeObject(light.object);
        lights.clear();
    }

    void teardown(bool /*ownLevel*/) {
        lightTimer.cancel();
        removeLights();
    }
};

// [SECTION] DEPTH_BALLS_ROWS
struct DepthBallsRows final : KindState {
    using KindState::KindState;

    static std::vector<std::string> pictures() { return {}; }  // lights are circles
    ~DepthBallsRows() override { cancelTimers(); }

    static constexpr double kFloorStart = kContentHeight - 130;  // 350
    static constexpr double kRowStep = 20;

    std::vector<std::vector<Light>> rowLines;  // oldest first
    Handle lightTimer;                         // the next row
    std::vector<Handle> settleTimers;
    double firstY = 0;  // y of the current row's first strike; 0 while none has
    bool started = false;  // the current row has scheduled the next one
    double barrierLocation = 0;

    void build() {
        barrierLocation = stage.barrier() ? stage.barrier()->y : 0;
        firstY = 0;
        started = false;
        rowLines.clear();
        runtime.physics().setGravity(0, 0);
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            Light* light = find(event.other);
            if (began(event) && light != nullptr) {
                if (light->hitY == 0) {
                    light->hitY = light->object->y;
                    light->object->setFillColor(255, 0, 0);
                }
                if (firstY == 0) firstY = light->object->y;
            }
            return false;
        };
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            Light* light = find(event.other);
            if (light == nullptr) return true;
            auto body = bodyOf(*light->object);
            if (began(event) && light->descent == Descent::Falling) {
                // A solid marker from now on.
                light->descent = Descent::Landed;
                body.setType(BodyType::Static);
                body.setSensor(false);
            } else if (!began(event) && light->descent == Descent::Landed) {
                light->descent = Descent::Released;
                shade(*light, firstY);
                settle(light->object);
                if (!started) {
                    started = true;
                    lightTimer.cancel();
                    lightTimer = every(firstY == 0 ? 3000 : 150, [this] { rowStep(); }, 1);
                }
            }
            return true;
        };
        rowStep();
    }

    Light* find(const ObjectPtr& object) {
        for (auto& row : rowLines)
            if (Light* light = findLight(row, object)) return light;
        return nullptr;
    }

    // Sits the light on the floor a moment after it lands.
    void settle(const ObjectPtr& object) {
        std::erase_if(settleTimers, [](const Handle& h) { return !h.isActive(); });
        settleTimers.push_back(every(
            10,
            [this, weak = std::weak_ptr<DisplayObject>(object)] {
                Light* light = find(weak.lock());
                if (light == nullptr || light->moved || !stage.barrier()) return;
                light->object->y = stage.barrier()->y - shownHeight(*light->object) / 2;
                light->moved = true;
            },
            1));
    }

    void moveFloor(double y) const {
        if (stage.barrier()) stage.barrier()->y = y;
    }

    // A row that struck raises the floor for the next; one that missed clears
    // every row and starts the scan again from the bottom.
    void rowStep() {
        if (firstY == 0) {
            removeRows();
            moveFloor(kFloorStart);
        } else if (stage.barrier()) {
            moveFloor(stage.barrier()->y - kRowStep);
        }
        firstY = 0;
        started = false;
        std::vector<Light> row;
        for (int k = 1; k <= kSlots; ++k) row.push_back({createLight(slotX(k))});
        rowLines.push_back(std::move(row));
    }

    std::shared_ptr<platform::display::Circle> createLight(double x) const {
        auto light = newLight(stage, x);
        // A box over the light as shown, 20 across.
        FixtureDef box = part(stage.settings().material("player"));
        box.shape = {-10, -10, 10, -10, 10, 10, -10, 10};
        launch(light, BodyDef{.parts = {box}, .isSensor = true}, 50, light->x, light->y);
        return light;
    }

    // Last row first and, within a row, last light first.
    void removeRows() {
        for (auto row = rowLines.rbegin(); row != rowLines.rend(); ++row)
            for (auto light = row->rbegin(); light != row->rend(); ++light) removeObject(light->object);
        rowLines.clear();
    }

    void cancelTimers() {
        lightTimer.cancel();
        for (const auto& timer : settleTimers) timer.cancel();
        settleTimers.clear();
    }

    void teardown(bool ownLevel) {
        if (ownLevel) moveFloor(barrierLocation);
        cancelTimers();
        removeRows();
    }
};

}  // namespace

ZindleKind bullets() { return kindOf<Bullets>("metal"); }
ZindleKind stickyBullets() { return kindOf<StickyBullets>("metal"); }
ZindleKind sonar() { return kindOf<Sonar>("sonar"); }
ZindleKind depthBalls() { return kindOf<DepthBalls>("wood"); }
ZindleKind depthBallsRows() { return kindOf<DepthBallsRows>("wood"); }

}  // namespace nz::zindles::bullets
