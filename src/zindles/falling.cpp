// The falling-body kinds. Each keeps its working state in a struct of its own,
// made by the builder and handed back to the teardown, which may run twice.
// [SECTION] shared  [SECTION] waves  [SECTION] the plain kinds  [SECTION] BOMB
#include "zindles/falling.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "platform/particles/particles.h"
#include "platform/runtime/runtime.h"
#include "platform/sprites/sprites.h"
#include "shapes/shape_catalogue.h"
#include "zindles/patterns.h"
#include "zindles/stage.h"

namespace nz::zindles::falling {

namespace {

using platform::display::Image;
using platform::physics::BodyDef;
using platform::physics::FixtureDef;
using ImagePtr = std::shared_ptr<Image>;

// [SECTION] shared
constexpr double kContentWidth = platform::display::Display::kContentWidth;

// The base of all the kinds here: adds random placing and picture making in the player layer to
// the stage and runtime that StageState holds.
struct KindState : StageState {
    using StageState::StageState;

    foundation::Random& random() { return stage.random(); }
    // A random drop: x from 1 to 320, y from -1 to -n, both whole.
    void dropAt(Image& image, int n = 100) {
        image.x = random().integer(1, static_cast<int>(kContentWidth));
        image.y = -random().integer(1, n);
    }
    // Gives no width or height, so the picture keeps its own size; the kinds that need a fixed
    // size call newImage themselves.
    ImagePtr ownSizeImage(std::string_view path) {
        return runtime.display().newImage(path, stage.playerGroup().get());
    }
};

// The loose bodies' parts: what they collide with is the whole point.
FixtureDef circle(double density, double friction, double bounce, double radius) {
    FixtureDef def = part(density, friction, bounce);
    def.radius = radius;
    return def;
}

// The outline is a flat list of x, y pairs measured from the body's own origin, with y growing
// downwards.
FixtureDef polygon(double density, double friction, double bounce, std::vector<double> outline) {
    FixtureDef def = part(density, friction, bounce);
    def.shape = std::move(outline);
    return def;
}

// [SECTION] waves
// A kind that drops a wave at once and replaces it every `period` ms: the old
// wave fades out while it goes on falling, the new one starts above the screen.
struct WaveKind : KindState {
    WaveKind(Stage& l, double gy, double periodMs) : KindState(l), gravityY(gy), period(periodMs) {}
    // The timer's callback holds `this`, so it must not outlive the state, even when no teardown
    // ran.
    ~WaveKind() override { ballTimer.cancel(); }

    double gravityY;
    double period;
    platform::time::Handle ballTimer;

    // Makes one wave and stores it in the kind's own fields. Those must be empty by then, which is
    // why forget() runs before each later call.
    virtual void buildWave() = 0;
    // The current wave in the order it retires; forget() then lets it go.
    virtual std::vector<ImagePtr> wave() const = 0;
    // Lets go of the kind's pointers without removing anything from the screen: that is left to
    // fadeOut or removeObject, which must be given the bodies first.
    virtual void forget() = 0;

    // Sets the gravity before the first bodies exist, drops the first wave at once and leaves the
    // later ones to a timer whose count of 0 means it repeats until cancelled.
    void build() {
        runtime.physics().setGravity(0, gravityY);
        buildWave();
        ballTimer = runtime.time().performWithDelay(
            period,
            [this](const platform::time::TimerEvent&) {
                // The order matters: wave() reads the fields that forget() empties, and
                // buildWave() fills the same fields again. Forgetting first would leave the old
                // bodies on screen with nobody to fade them.
                for (const auto& body : wave()) fadeOut(runtime, body, 500);
                forget();
                buildWave();
            },
            0);
        stage.hooks.handleTargetCollision = soundTargetHit;
    }

    void teardown(Stage&) {
        // Cancelled first, so no new wave can follow the removal. Unlike the timer, the teardown
        // removes bodies at once, without a fade. A second run finds wave() empty and does nothing
        // more.
        ballTimer.cancel();
        for (const auto& body : wave()) removeObject(body);
        forget();
    }
};

// [SECTION] the plain kinds
struct BigBalls final : WaveKind {
    explicit BigBalls(Stage& l) : WaveKind(l, 1, 6000) {}
    std::vector<ImagePtr> balls;

    static constexpr const char* kBall = "images/levels/super_ball.png";
    static std::vector<std::string> pictures() { return {kBall}; }

    void buildWave() override {
        for (int k = 1; k <= 5; ++k) {
            auto ball = ownSizeImage(kBall);
            // Five balls on six equal gaps of the 320 wide screen: 53.3, 106.7, 160, 213.3 and
            // 266.7. The places are fixed; only the rotation is drawn.
            ball->x = k * kContentWidth / 6;
            ball->y = -20;
            ball->rotation = random().integer(1, 360);
            // A bullet body is checked along its whole path in a step, so a fast ball does not
            // jump through a thin body between two steps.
            runtime.physics().addBody(ball, BodyDef{.parts = {circle(2.9, 0.5, 0.7, 24)}, .isBullet = true});
            balls.push_back(ball);
        }
    }
    // Built from reverse iterators, so the ball made last is the first to retire.
    std::vector<ImagePtr> wave() const override { return {balls.rbegin(), balls.rend()}; }
    void forget() override { balls.clear(); }
};

struct SmallBalls final : WaveKind {
    explicit SmallBalls(Stage& l) : WaveKind(l, 2, 6000) {}
    std::vector<ImagePtr> balls;

    static std::vector<std::string> pictures() { return ballPictures(); }

    void buildWave() override {
        for (std::size_t i = 1; i <= 16; ++i) {
            // The index runs 1 to 7 and then 0, twice over for the 16 balls, so each of the eight
            // indexes is used twice.
            auto ball = runtime.display().newImage(ballPicture(kBallColours[i % 8]), 18, 18, stage.playerGroup().get());
            dropAt(*ball);
            // The radius is a little under half the 18 point picture, so two balls at rest against
            // each other overlap slightly to the eye.
            runtime.physics().addBody(ball, BodyDef{.parts = {circle(0.8, 0.2, 0.5, 7.5)},
                                                    .isBullet = true,
                                                    .linearDamping = 0.3,
                                                    .angularDamping = 0.8});
            balls.push_back(ball);
        }
    }
    std::vector<ImagePtr> wave() const override { return balls; }
    void forget() override { balls.clear(); }
};

// A body of the duck's outline under the given picture, at a random drop.
// Without the duck's body file the picture's box stands in (the catalogue has
// said why on the console).
ImagePtr dropDuckShaped(KindState& kind, std::string_view path, double w, double h) {
    auto image = kind.runtime.display().newImage(path, w, h, kind.stage.playerGroup().get());
    kind.dropAt(*image);
    BodyDef def{.isBullet = true, .linearDamping = 0.3, .angularDamping = 0.8};
    auto body = kind.stage.shapes().physicsData(shapes::ShapeCatalogue::moduleName("duck"), 1);
    // One test covers both a missing body file and a file without a "duck" entry; either way the
    // list of parts stays empty.
    if (const auto* parts = body ? body->get("duck") : nullptr) {
        for (const auto& p : *parts) {
            // Each part is built afresh from the catalogue's numbers. Of its filter, the category
            // and mask bits are carried over, which decide what the part collides with.
            FixtureDef fixture = polygon(p.density, p.friction, p.bounce, p.shape);
            fixture.filter.categoryBits = p.filter.categoryBits;
            fixture.filter.maskBits = p.filter.maskBits;
            def.parts.push_back(std::move(fixture));
        }
    }
    kind.runtime.physics().addBody(image, def);
    return image;
}

struct Ducks final : WaveKind {
    explicit Ducks(Stage& l) : WaveKind(l, 2, 4000) {}
    std::vector<ImagePtr> balls;

    static constexpr const char* kDuck = "images/levels/duck.png";
    static std::vector<std::string> pictures() { return {kDuck}; }

    void buildWave() override {
        // The size applies to the picture alone: the outline is fetched at scale 1 whatever the
        // width and height.
        for (int k = 1; k <= 5; ++k) balls.push_back(dropDuckShaped(*this, kDuck, 25, 25));
    }
    std::vector<ImagePtr> wave() const override { return balls; }
    void forget() override { balls.clear(); }
};

struct Burgers final : WaveKind {
    explicit Burgers(Stage& l) : WaveKind(l, 2, 6000) {}
    std::vector<ImagePtr> burgers;

    static constexpr const char* kBurger = "images/levels/burger.png";
    static std::vector<std::string> pictures() { return {kBurger}; }

    void buildWave() override {
        // Burgers borrow the duck's outline, so a change to that body file changes how both kinds
        // bounce.
        for (int k = 1; k <= 5; ++k) burgers.push_back(dropDuckShaped(*this, kBurger, 29, 25));
    }
    std::vector<ImagePtr> wave() const override { return burgers; }
    void forget() override { burgers.clear(); }
};

struct Objects final : WaveKind {
    explicit Objects(Stage& l) : WaveKind(l, 1, 6000) {}
    ImagePtr triangle, triangle2, pentagon, pentagon2, crate, crateB, crateC, soccerball, superball, superball2,
        superball3;

    enum class Outline { Triangle, Pentagon, Box, Ball };
    // One row describes one body. The member pointer names the field that holds it, so building,
    // listing and forgetting can all run over the same table, and a new piece needs just a field
    // and a row.
    struct Piece {
        ImagePtr Objects::*field;
        const char* image;
        double x;
        int n;  // y is drawn from -1 to -n
        double density, friction, bounce;
        Outline outline;
        double radius;  // balls only
    };
    // In the order they go into the player layer.
    static constexpr std::array<Piece, 11> kPieces = {{
        {&Objects::triangle, "images/levels/triangle.png", 80, 160, 0.9, 0.5, 0.3, Outline::Triangle, 0},
        {&Objects::triangle2, "images/levels/triangle.png", 170, 160, 0.9, 0.5, 0.3, Outline::Triangle, 0},
        {&Objects::pentagon, "images/levels/pentagon.png", 80, 70, 0.9, 0.5, 0.4, Outline::Pentagon, 0},
        {&Objects::pentagon2, "images/levels/pentagon.png", 170, 70, 0.9, 0.5, 0.4, Outline::Pentagon, 0},
        {&Objects::crate, "images/levels/crate.png", 150, 250, 2, 0.5, 0.4, Outline::Box, 0},
        {&Objects::crateB, "images/levels/crateB.png", 250, 250, 4, 0.5, 0.4, Outline::Box, 0},
        {&Objects::crateC, "images/levels/crateC.png", 260, 50, 1, 0.5, 0.4, Outline::Box, 0},
        {&Objects::soccerball, "images/levels/soccer_ball.png", 80, 320, 0.9, 0.5, 0.6, Outline::Ball, 38},
        {&Objects::superball, "images/levels/super_ball.png", 260, 340, 0.9, 0.5, 0.8, Outline::Ball, 24},
        {&Objects::superball2, "images/levels/super_ball.png", 240, 130, 0.9, 0.5, 0.8, Outline::Ball, 24},
        {&Objects::superball3, "images/levels/super_ball.png", 250, 180, 0.9, 0.5, 0.8, Outline::Ball, 24},
    }};

    static std::vector<std::string> pictures() {
        std::vector<std::string> files;
        // Triangle, pentagon and super ball appear in several rows, so the eleven pieces come down
        // to seven files. The list holds strings, so the search compares the text of the paths,
        // not their addresses.
        for (const Piece& p : kPieces)
            if (std::find(files.begin(), files.end(), p.image) == files.end()) files.emplace_back(p.image);
        return files;
    }

    static FixtureDef bodyOf(const Piece& p) {
        switch (p.outline) {
            case Outline::Triangle:
                // Three corners with the tip up: (0, -35), (37, 30) and (-37, 30).
                return polygon(p.density, p.friction, p.bounce, {0, -35, 37, 30, -37, 30});
            case Outline::Pentagon:
                return polygon(p.density, p.friction, p.bounce, {0, -37, 37, -10, 23, 34, -23, 34, -37, -10});
            case Outline::Box:
                // Neither outline nor radius is set, so the body is the picture's own box.
                return part(p.density, p.friction, p.bounce);
            case Outline::Ball:
                break;
        }
        // Balls leave the switch and end here, which also gives the function a return on every
        // path.
        return circle(p.density, p.friction, p.bounce, p.radius);
    }

    void buildWave() override {
        for (const Piece& p : kPieces) {
            auto object = ownSizeImage(p.image);
            object->x = p.x;
            // Uses the row's own depth instead of dropAt, since x is fixed by the table. A deeper
            // range makes a later arrival likelier: crateC starts at most 50 above the screen,
            // superball up to 340.
            object->y = -random().integer(1, p.n);
            runtime.physics().addBody(object, BodyDef{.parts = {bodyOf(p)}});
            this->*p.field = object;
        }
    }
    std::vector<ImagePtr> wave() const override {
        std::vector<ImagePtr> all;
        for (const Piece& p : kPieces)
            if (this->*p.field) all.push_back(this->*p.field);
        return all;
    }
    void forget() override {
        for (const Piece& p : kPieces) (this->*p.field).reset();
    }
};

// [SECTION] BOMB
struct Bombs final : KindState {
    using KindState::KindState;
    // Both the wave timer and the hide timers call back into this object, so they must end with
    // it.
    ~Bombs() override { cancelTimers(); }

    using Sprite = platform::sprites::Sprite;
    // What belongs to one bomb of the current wave. The emitter's name comes from the index, so
    // the same three names serve wave after wave, and the old emitters must be deleted before new
    // ones are made.
    struct Bomb {
        ImagePtr image;  // the bomb with its body
        int index = 0;   // 1 to 3; its emitter is "emitter" + index
        platform::particles::Emitter emitter;
        bool exploded = false;
        std::shared_ptr<Sprite> explosion;
    };

    // The current wave only; the game loop and strike() look at no others.
    std::vector<Bomb> bombs;
    std::shared_ptr<platform::sprites::SpriteSheet> explosionSheet;
    std::shared_ptr<platform::sprites::SpriteSet> explosionSpriteSet;
    platform::time::Handle ballTimer;
    // Explosions of replaced waves still on show; each goes when it is hidden.
    std::vector<std::shared_ptr<Sprite>> spent;
    // One handle for each explosion set off, kept so that a teardown can cancel those still
    // waiting. Finished ones are dropped at the next explosion.
    std::vector<platform::time::Handle> hideTimers;

    platform::particles::Particles& kit() { return runtime.particles(); }

    static constexpr const char* kBomb = "images/levels/bomb.png";
    static constexpr const char* kExplosion = "images/levels/explosion.png";
    static platform::particles::ParticleTypeDef sparks() {
        return {.image = "images/particles/electric_spark_small.png",
                .imageWidth = 4,
                .imageHeight = 16,
                .xReference = 4,
                .yReference = 16,
                .startSpeed = 40,
                .speedVariation = 10,
                .directionVariation = 360,
                .autoOrientation = true,
                .useEmitterRotation = false,
                .alphaStart = 1,
                .fadeOutSpeed = -1,
                .fadeOutDelay = 250,
                .scaleStart = 0.15,
                .scaleVariation = 0.3,
                .weight = 0.8,
                .emissionShape = platform::particles::EmissionShape::Point,
                .killOffScreen = false,
                .lifetime = 500,
                .blendMode = platform::display::BlendMode::Add};
    }
    // Takes the spark's file from its definition, so the two cannot drift apart.
    static std::vector<std::string> pictures() { return {kBomb, kExplosion, sparks().image}; }

    void build() {
        runtime.physics().setGravity(0, 2);
        explosionSheet = platform::sprites::SpriteSheet::load(runtime.display(), kExplosion, 93, 100);
        explosionSpriteSet = std::make_shared<platform::sprites::SpriteSet>(explosionSheet, 1, 30);
        // Thirty frames in 1000 ms, about 33 ms each, played once. That ends before the 1200 ms
        // after which explode() hides the sprite.
        explosionSpriteSet->add("explosion", 1, 30, 1000, 1);
        // The sprite set and this type must exist before the first wave, which makes sprites from
        // the one and attaches the other by name.
        kit().newType("ElectricSparks", sparks());
        buildWave();
        ballTimer = runtime.time().performWithDelay(
            3000,
            [this](const platform::time::TimerEvent&) {
                // Retiring comes first because it frees the names "emitter1" to "emitter3", which
                // the new wave takes again.
                retireWave();
                buildWave();
            },
            0);
        stage.hooks.handleGameLoop = [this](Stage&, const platform::time::FrameEvent&) {
            kit().update();
            // The emitters are not tied to the bodies, so each frame moves them to 15 points above
            // their bomb: a bomb at y 100 has its sparks at 85.
            for (auto& bomb : bombs) bomb.emitter.setPosition(bomb.image->x, bomb.image->y - 15);
            return true;
        };
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            // Later phases of the same contact are ignored, so one touch counts as one strike.
            if (event.phase == CollisionPhase::Began) strike(l, event);
            return false;
        };
    }

    void buildWave() {
        auto& physics = runtime.physics();
        for (int i = 1; i <= 3; ++i) {
            Bomb bomb;
            bomb.index = i;
            bomb.image = runtime.display().newImage(kBomb, 25, 33, stage.playerGroup().get());
            dropAt(*bomb.image);
            physics.addBody(bomb.image, BodyDef{.parts = {circle(0.8, 0.2, 0.5, 13)},
                                                .linearDamping = 0.3,
                                                .angularDamping = 0.8});

            // The position given here is replaced before the emitter starts, so no spark appears
            // at (160, 0). With loop on, the 1500 ms round of about 60 sparks repeats until the
            // emitter is stopped.
            bomb.emitter = kit().newEmitter("emitter" + std::to_string(i),
                                            {.x = 160, .y = 0, .heading = 180, .showMarker = false, .loop = true});
            bomb.emitter.attach("ElectricSparks", 40, 1500, 0);
            // Puts the sparks in the player layer along with the bombs.
            if (auto sparks = bomb.emitter.display()) stage.playerGroup()->insert(sparks);
            bomb.emitter.setPosition(bomb.image->x, bomb.image->y - 15);
            bomb.emitter.start();

            // The sprite is made ahead, prepared and hidden above the screen, so a strike only has
            // to move it, show it and play it.
            bomb.explosion = platform::sprites::newSprite(runtime.display(), runtime.time(), explosionSpriteSet,
                                                          stage.playerGroup().get());
            bomb.explosion->x = 0;
            bomb.explosion->y = -100;
            bomb.explosion->prepare("explosion");
            bomb.explosion->isVisible = false;
            bombs.push_back(std::move(bomb));
        }
    }

    // The sparks of one bomb go out for good; every spark on screen goes with them.
    void putOut(Bomb& bomb) {
        // Stops the emitter before clearing, so it adds no new sparks, then deletes it by name to
        // free that name for the next wave. The handle is emptied last, as it is still needed for
        // the stop.
        bomb.emitter.stop();
        kit().clearParticles();
        kit().deleteEmitter("emitter" + std::to_string(bomb.index));
        bomb.emitter = {};
    }

    void retireWave() {
        for (auto& bomb : bombs) {
            fadeOut(runtime, bomb.image, 500);
            putOut(bomb);
            // An explosion under way plays out and goes when it is hidden; one
            // never set off goes now.
            if (bomb.exploded && bomb.explosion->isVisible) {
                // Hands the sprite over to the list that explode()'s timer looks in. A bomb struck
                // 2500 ms into its wave is retired at 3000 with its explosion showing, and the
                // timer removes the sprite at 3700.
                spent.push_back(bomb.explosion);
            } else {
                // Also takes an explosion that has already been played and hidden: struck at 1000
                // ms, it is hidden at 2200 and removed here at 3000.
                removeObject(bomb.explosion);
            }
        }
        bombs.clear();
    }

    void strike(Stage& l, const CollisionEvent& event) {
        // Bombs of replaced waves are no longer tracked: a late strike of one
        // changes nothing, least of all the current bomb of the same index.
        auto it = std::find_if(bombs.begin(), bombs.end(), [&](const Bomb& b) { return b.image == event.other; });
        // Also the way out when the other body is no bomb at all.
        if (it == bombs.end()) return;
        Bomb& bomb = *it;
        // The sound and the explosion belong to the first strike. A later one on the same bomb
        // goes straight to making its body a sensor, which changes nothing more.
        if (!bomb.exploded) {
            soundTargetHit(l, event);
            bomb.exploded = true;
            // Hidden, not removed: the body is still in use by this very collision, and the wave's
            // retirement still expects the image.
            bomb.image->isVisible = false;
            bomb.emitter.stop();
            explode(bomb.explosion, event.other->x, event.other->y);
        }
        // It falls on through the object and the floor, out of sight.
        runtime.physics().body(*bomb.image).setSensor(true);
    }

    // Shows a prepared sprite at the given point, plays it and sets the timer that hides it. Who
    // removes it afterwards depends on whether its wave is still the current one.
    void explode(const std::shared_ptr<Sprite>& sprite, double x, double y) {
        sprite->x = x;
        sprite->y = y;
        sprite->isVisible = true;
        sprite->play();
        // Drops the handles of timers that have run, so the list does not grow for as long as the
        // level lasts.
        std::erase_if(hideTimers, [](const auto& handle) { return !handle.isActive(); });
        // The timer holds the sprite weakly, so a waiting callback does not keep a removed one
        // alive.
        std::weak_ptr<Sprite> weak = sprite;
        hideTimers.push_back(runtime.time().performWithDelay(1200, [this, weak](const platform::time::TimerEvent&) {
            auto shown = weak.lock();
            if (!shown) return;
            shown->isVisible = false;
            // erase returns how many entries it took out. Zero means the wave is still current and
            // its bomb owns the sprite, so it is just hidden here and removed with the wave.
            if (std::erase(spent, shown) > 0) removeObject(shown);
        }));
    }

    // Shared by the destructor and the teardown; running it again finds the list empty and does no
    // harm.
    void cancelTimers() {
        ballTimer.cancel();
        for (const auto& handle : hideTimers) handle.cancel();
        hideTimers.clear();
    }

    void teardown(Stage& l) {
        // Puts the default loop back before the bombs go, because the one set in build() reaches
        // into this state on every frame.
        l.hooks.handleGameLoop = StageHooks::defaultGameLoop;
        // Must come before the removals, or a timer could build a new wave or handle a sprite of a
        // level being taken down.
        cancelTimers();
        for (auto& bomb : bombs) {
            removeObject(bomb.image);
            putOut(bomb);
            removeObject(bomb.explosion);
        }
        bombs.clear();
        // Their hide timers have just been cancelled, so explosions of replaced waves have to be
        // removed here.
        for (const auto& sprite : spent) removeObject(sprite);
        spent.clear();
        // The sheet doubles as the mark that build() has run and no teardown has followed. A
        // second run finds it empty and leaves the kit alone, which by then may be in use
        // elsewhere.
        if (explosionSheet) kit().cleanUp();
        // Last: the sheet goes once no sprite shows it.
        explosionSpriteSet.reset();
        explosionSheet.reset();
    }
};

}  // namespace

ZindleKind bigBalls() { return targetKind<BigBalls>({.targetHitSound = "plastic"}); }
ZindleKind objects() { return targetKind<Objects>({.targetHitSound = "metal"}); }
ZindleKind smallBalls() { return targetKind<SmallBalls>({.targetHitSound = "plastic"}); }
ZindleKind duck() { return targetKind<Ducks>({.targetHitSound = "duck"}); }
ZindleKind burger() { return targetKind<Burgers>({.targetHitSound = "fabric"}); }
ZindleKind bomb() { return targetKind<Bombs>({.targetHitSound = "explosion"}); }

}  // namespace nz::zindles::falling
