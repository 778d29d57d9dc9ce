// The two registries on their own: the 25 kinds and their sounds in order,
// the 14 backdrops, the refusal lines, icon paths and removeObject.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/physics/physics.h"
#include "zindles/backgrounds.h"
#include "zindles/zindle_registry.h"

namespace nz::zindles {
namespace {

// Collects what a registry says through its console. The sink holds a pointer to this object, so
// each test declares its Lines before the registry, which is then destroyed first.
struct Lines {
    std::vector<std::string> said;
    ZindleRegistry::Console sink() {
        // Each line is copied into a string, because a string_view does not keep its text alive
        // after the call.
        return [this](std::string_view line) { said.emplace_back(line); };
    }
};

TEST(ZindleRegistry, HoldsTheTwentyFiveKindsInOrderWithTheirSounds) {
    struct Row {
        const char* id;
        const char* hit;
        bool once;
        const char* loop;
    };
    // The order of the rows is part of the test: row i is compared with names()[i]. An empty `hit`
    // or `loop` expects that sound to be empty, as with RAIN, which has only a loop.
    const Row rows[] = {
        {PISTON, "arrp", false, ""},
        {CHAINS, "metal", false, ""},
        {BIG_BALLS, "plastic", false, ""},
        {ROPE, "tear", true, ""},
        {OBJECTS, "metal", false, ""},
        {SMALL_BALLS, "plastic", false, ""},
        {BULLETS, "metal", false, ""},
        {STICKY_BULLETS, "metal", false, ""},
        {SONAR, "sonar", false, ""},
        {PARTICLE_SMALL_BALLS, "beep_meta", false, ""},
        {MAGNETIC_SMALL_BALLS, "beep_pure", false, ""},
        {PARTICLE_SHOTS, "plastic", false, ""},
        {PARTICLE_COLLIDERS, "beep_fm", false, ""},
        {DEPTH_BALLS, "wood", false, ""},
        {OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS, "plastic", false, ""},
        {BROKEN_CHAIN, "metal", false, ""},
        {DEPTH_BALLS_ROWS, "wood", false, ""},
        {RAIN, "", false, "rain"},
        {BUBBLES, "beep_pure", false, ""},
        {FAIRY_DUST, "metal", false, ""},
        {DUCK, "duck", false, ""},
        {STAR, "beep_meta", false, ""},
        {COMET, "beep_meta", false, ""},
        {BOMB, "explosion", false, ""},
        {BURGER, "fabric", false, ""},
    };
    Lines lines;
    ZindleRegistry registry(lines.sink());
    // A recipe holds no play: what is handed out cannot be changed.
    static_assert(std::is_same_v<decltype(registry.getZindle("")), const ZindleKind*>);
    static_assert(std::is_same_v<decltype(registry.backgrounds().getBackground("")), const BackgroundKind*>);
    // Registering the built-in kinds and backdrops must not trigger a single refusal line.
    EXPECT_TRUE(lines.said.empty());
    // Fatal, because the loop below indexes names() by the row number and would read past the end
    // of a shorter list.
    ASSERT_EQ(registry.names().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(registry.names()[i], row.id);
        const ZindleKind* kind = registry.getZindle(row.id);
        // Fatal as well, since the lines after it dereference the pointer.
        ASSERT_NE(kind, nullptr) << row.id;
        EXPECT_EQ(kind->name, row.id);
        EXPECT_EQ(kind->targetHitSound, row.hit) << row.id;
        EXPECT_EQ(kind->targetHitSoundOnce, row.once) << row.id;
        EXPECT_EQ(kind->backgroundSound, row.loop) << row.id;
        EXPECT_TRUE(kind->createZindleScene) << row.id;
        EXPECT_TRUE(kind->removeZindleScene) << row.id;
    }
    // Lookup tells upper from lower case: the id is "piston", so "Piston" finds nothing and gives
    // null.
    EXPECT_EQ(registry.getZindle("Piston"), nullptr);
    EXPECT_EQ(registry.getZindle(""), nullptr);
}

TEST(ZindleRegistry, BackdropsAreTheFourteenInRegistrationOrder) {
    Lines lines;
    ZindleRegistry registry(lines.sink());
    const std::vector<std::string> order{COLOR,  IMAGE1,          IMAGE2,          IMAGE3,          IMAGE4,
                                         IMAGE5, IMAGE6,          IMAGE7,          IMAGE8,          CLOUDS,
                                         ROTATING_IMAGE1, ROTATING_IMAGE2, ROTATING_IMAGE3, ROTATING_IMAGE4};
    EXPECT_EQ(registry.backgrounds().names(), order);
    for (const auto& id : order) {
        const BackgroundKind* kind = registry.backgrounds().getBackground(id);
        ASSERT_NE(kind, nullptr) << id;
        EXPECT_EQ(kind->name, id);
        EXPECT_TRUE(kind->createScene && kind->removeScene) << id;
    }
    EXPECT_EQ(registry.backgrounds().getBackground("image9"), nullptr);
    // Checked after the lookup of an unknown id, so it also shows that such a miss gives null
    // without a word on the console.
    EXPECT_TRUE(lines.said.empty());
}

TEST(ZindleRegistry, RefusesDuplicatesAndMissingPropertiesWithOneLineEach) {
    Lines lines;
    ZindleRegistry registry(lines.sink());
    auto& backgrounds = registry.backgrounds();

    // The duplicate carries a different sound, "duck", so that the lookup further down can tell
    // whether it replaced the first record.
    registry.createZindle(PISTON, ZindleKind{.targetHitSound = "duck"});
    // nullopt stands for properties that were not given; a default-constructed kind would count as
    // given.
    registry.createZindle("ghost", std::nullopt);
    backgrounds.createBackground(COLOR, BackgroundKind{});
    backgrounds.createBackground("fog", std::nullopt);

    // Comparing the whole list checks the order and the wording, and also that no refusal writes a
    // second line.
    EXPECT_EQ(lines.said, (std::vector<std::string>{"Zindle piston must be unique.", "Zindle ghost properties required.",
                                                    "Background color must be unique.",
                                                    "Background fog properties required."}));
    EXPECT_EQ(registry.getZindle(PISTON)->targetHitSound, "arrp");  // the first record stays
    EXPECT_EQ(registry.getZindle("ghost"), nullptr);
    // Neither the duplicate nor the kind without properties may add a name.
    EXPECT_EQ(registry.names().size(), 25u);
    // The refused duplicate had no scene functions, so a createScene that is still set proves the
    // first backdrop stayed.
    EXPECT_TRUE(backgrounds.getBackground(COLOR)->createScene);
    EXPECT_EQ(backgrounds.getBackground("fog"), nullptr);

    // A new kind takes the record's defaults under what it gives.
    registry.createZindle("extra", ZindleKind{.targetHitSoundOnce = true});
    const ZindleKind* extra = registry.getZindle("extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->name, "extra");
    // Not given above, so this is the record's default, while the flag that was given keeps its
    // value.
    EXPECT_EQ(extra->targetHitSound, "metal");
    EXPECT_EQ(extra->backgroundSound, "");
    EXPECT_TRUE(extra->targetHitSoundOnce);
    // A kind registered later goes to the end of the order, here as the 26th name.
    EXPECT_EQ(registry.names().back(), "extra");
}

// The id goes into the path unchanged, between the folder and ".png": BIG_BALLS gives "bigballs".
TEST(ZindleRegistry, IconPathIsTheIdUnderTheZindleImages) {
    EXPECT_EQ(getZindleIconImage(BIG_BALLS), "images/zindles/bigballs.png");
    EXPECT_EQ(getZindleIconImage(ROPE), "images/zindles/rope.png");
}

TEST(RemoveObject, TakesObjectAndBodyOnceAndIgnoresTheRest) {
    platform::headless::Harness harness;
    auto& display = harness.runtime().display();
    auto& physics = harness.runtime().physics();
    auto group = display.newGroup();

    // Both removal functions go through the same steps; they are expected to differ only for an
    // object without a parent, at the end of the loop.
    for (bool zindle : {true, false}) {
        auto remove = [zindle](const std::shared_ptr<platform::display::DisplayObject>& object) {
            zindle ? removeObject(object) : Backgrounds::removeObject(object);
        };
        auto box = display.newRect(10, 10, 20, 20, group.get());
        physics.addBody(box);
        // On the second pass this count also shows that the first pass left no body behind in the
        // shared physics world.
        ASSERT_EQ(physics.bodyCount(), 1u);
        remove(box);
        // The test's own shared_ptr keeps the box alive after its removal, so its state can still
        // be read.
        EXPECT_TRUE(box->isRemoved()) << zindle;
        EXPECT_EQ(box->parent(), nullptr);
        EXPECT_EQ(physics.bodyCount(), 0u) << zindle;
        // By now the box has neither parent nor body, so a repeated call, like one with null, has
        // to pass without effect.
        remove(box);  // twice
        remove(nullptr);
        EXPECT_EQ(group->numChildren(), 0u);

        // An object in no group: the zindle registry leaves it, the backdrops' takes it.
        auto loose = std::make_shared<platform::display::Rect>(5, 5);
        remove(loose);
        // With zindle true the object must not be removed, with false it must be, hence the
        // negation.
        EXPECT_EQ(loose->isRemoved(), !zindle);
    }
}

}  // namespace
}  // namespace nz::zindles
