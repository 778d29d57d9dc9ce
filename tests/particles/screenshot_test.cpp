// The two swinging ball fountains of the main menu, played for three seconds
// and written to "screens/" of the working folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/physics/physics.h"
#include "tests/particles/particles_support.h"

using namespace nz::particles_test;

TEST(Screenshot, TwoFountainsOfBallsSwingingFromSideToSide) {
    KitStage s;
    auto& world = s.harness.runtime().physics();
    world.start();
    // The balls have bodies, so it is the world's gravity that bends their paths into fountains;
    // their type sets no weight.
    world.setGravity(0, 5.2);
    auto sky = s.display().newRect(160, 240, 320, 480);
    sky->setFillColor(30, 40, 70);
    // The sky was made after the layer and would otherwise be drawn over the balls.
    s.layer->toFront();

    auto ball = [](const char* image, double speed, particles::BodyMaterial body) {
        // Fading starts at 5000 ms and takes one second at -1, so a ball turns invisible just as
        // its 6000 ms lifetime ends. `killOffScreen` keeps its default of true, which ends most
        // balls much sooner.
        return particles::ParticleTypeDef{.image = image, .imageWidth = 18, .imageHeight = 18, .startSpeed = speed,
                                          .fadeOutSpeed = -1, .fadeOutDelay = 5000, .lifetime = 6000,
                                          .body = body};
    };
    s.kit().newType("BlueBallParticles", ball("images/levels/ball_blue.png", 400,
                                               {.density = 0.75, .friction = 0.3, .bounce = 0.2, .radius = 7.5,
                                                .isBullet = true, .name = "BOX"}));
    auto red = ball("images/levels/ball_red.png", 350,
                    {.density = 1, .friction = 0, .bounce = 0.4, .radius = 7.5, .isFixedRotation = true,
                     .isBullet = true, .name = "BALL"});
    red.startRotation = 180;
    s.kit().newType("RedBallParticles", red);
    auto e1 = s.kit().newEmitter("E1", {.x = 96, .y = 240, .loop = true});
    auto e2 = s.kit().newEmitter("E2", {.x = 192, .y = 240, .loop = true});
    e1.attach("BlueBallParticles", 8, 99999);
    e2.attach("RedBallParticles", 6, 99999);
    s.layer->insert(e1.display());
    s.layer->insert(e2.display());
    e1.start();
    e2.start();
    // A full swing takes 2 * pi * 500, about 3142 ms, so the three seconds cover nearly all of it.
    // Sine and cosine keep the fountains a quarter swing apart: at time 0 one heads 0 degrees and
    // the other 90. The emitters are captured by reference, so frames may run only while both
    // handles are in scope.
    s.harness.runtime().time().addFrameListener([&](const auto& f) {
        e1.setHeading(std::sin(f.time / 500) * 90);
        e2.setHeading(std::cos(f.time / 500) * 90);
    });
    s.run(3000);

    // Most balls have left the screen by now and died there.
    EXPECT_GT(e1.particleCount(), 2u);
    EXPECT_GT(e2.particleCount(), 2u);
    // Each starts at the opposite edge, so with an empty snapshot they stay at 320 and 0 and both
    // checks below fail.
    double left = 320, right = 0;
    for (const auto& p : s.kit().snapshot()) {
        left = std::min(left, p.object->x);
        right = std::max(right, p.object->x);
    }
    // The emitters stand at x 96 and 192. Reaching below 60 and above 240 takes balls that really
    // flew outwards, not ones still near their birthplace.
    EXPECT_LT(left, 60);
    EXPECT_GT(right, 240) << "the swing spreads them over the screen";

    const auto folder = std::filesystem::current_path() / "screens";
    // Makes the folder on a first run and leaves an existing one alone.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(s.harness.screenshot(folder / "particles_fountains.png"));
}

// The bomb's fuse sparks (added light, turned along their flight) around a
// shown emitter marker, and a ring of stars scattering from the top edge.
TEST(Screenshot, FuseSparksAndAShownMarker) {
    KitStage s;
    auto sky = s.display().newRect(160, 240, 320, 480);
    sky->setFillColor(20, 20, 30);
    s.layer->toFront();
    // Fading begins at 250 ms and removes only a quarter of the alpha by 500 ms, so it is the
    // lifetime that ends a spark, while it is still bright.
    s.kit().newType("ElectricSparks",
                    {.image = "images/particles/electric_spark_small.png", .imageWidth = 4, .imageHeight = 16,
                     .xReference = 4, .yReference = 16, .startSpeed = 40, .speedVariation = 10,
                     .directionVariation = 360, .autoOrientation = true, .useEmitterRotation = false,
                     .fadeOutSpeed = -1, .fadeOutDelay = 250, .scaleStart = 0.15, .scaleVariation = 0.3,
                     .weight = 0.8, .killOffScreen = false, .lifetime = 500, .blendMode = display::BlendMode::Add});
    auto fuse = s.kit().newEmitter("emitter1", {.x = 160, .y = 300, .heading = 180, .showMarker = true, .loop = true});
    // One round lasts 1500 ms but the run takes 2500. Sparks live 500 ms, so those counted at the
    // end were born after about 2000 ms, which needs `loop` to have begun another round.
    fuse.attach("ElectricSparks", 40, 1500);
    s.layer->insert(fuse.display());
    fuse.start();
    // Stars start invisible and reach full alpha after a third of a second. Their fade begins at
    // 3000 ms, later than the picture is taken, so none is fading in it.
    s.kit().newType("star", {.image = "images/levels/star.png", .imageWidth = 25, .imageHeight = 25,
                             .startSpeed = 50, .directionVariation = 360, .rotationVariation = 360,
                             .rotationChange = 180, .alphaStart = 0, .fadeInSpeed = 3, .fadeOutSpeed = -1,
                             .fadeOutDelay = 3000, .emissionShape = particles::EmissionShape::Ring,
                             .emissionRadius = 100, .lifetime = 4000});
    auto top = s.kit().newEmitter("E1", {.x = 160, .y = 0, .heading = 180, .showMarker = true, .loop = true});
    top.attach("star", 3, 99999);
    s.layer->insert(top.display());
    top.start();
    s.run(2500);
    EXPECT_GT(fuse.particleCount(), 10u);
    EXPECT_GT(top.particleCount(), 0u);
    for (const auto& p : s.kit().snapshot()) {
        // The ring of radius 100 is centred on the top edge, so about half the stars are born at a
        // negative y, where the default `killOffScreen` ends them. Sparks turn that off and are
        // left out of the check.
        if (p.emitterName == "E1") {
            EXPECT_GE(p.object->y, 0) << "stars born above the top edge died there";
        }
    }

    const auto folder = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(s.harness.screenshot(folder / "particles_sparks.png"));
}
