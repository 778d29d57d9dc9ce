// Every body of the catalogue built as a physics body the way the game builds the
// hidden object: Box2D must take every part as the polygon it is.
#include <gtest/gtest.h>

#include <memory>

#include "platform/console/console.h"
#include "platform/display/display_object.h"
#include "platform/physics/physics.h"
#include "shapes/shape_catalogue.h"
#include "shapes_support.h"

namespace nz::shapes {
namespace {

namespace physics = nz::platform::physics;

// Walks the body folder, loads each JSON file through the catalogue, copies its parts into
// fixtures and adds the resulting body to a physics world. A body passes when the handle is valid
// and the world has written nothing to its console. The duck is built as a dynamic body and the
// others as kinematic ones.
TEST(PhysicsBodies, BoxTwoDTakesEveryPartOfEveryBody) {
  ShapeCatalogue catalogue(testing::bodyFolder(), [](std::string_view line) { ADD_FAILURE() << line; });
  for (const auto& entry : std::filesystem::directory_iterator(testing::bodyFolder())) {
    if (entry.path().extension() != ".json") continue;
    const std::string stem = entry.path().stem().string();
    // This file is asked for by its bare stem, without the module prefix, and its part list is
    // found under "levelbtn" instead of the file's own name.
    const bool button = stem == "roundbutton";
    auto description = catalogue.physicsData(button ? stem : ShapeCatalogue::moduleName(stem));
    ASSERT_TRUE(description.has_value()) << stem;
    const ShapeFixtures* parts = description->get(button ? "levelbtn" : stem);
    ASSERT_NE(parts, nullptr) << stem;

    physics::BodyDef def;
    def.type = stem == "duck" ? physics::BodyType::Dynamic : physics::BodyType::Kinematic;
    for (const ShapeFixture& part : *parts) {
      physics::FixtureDef fixture;
      fixture.density = part.density;
      fixture.friction = part.friction;
      fixture.bounce = part.bounce;
      fixture.filter.categoryBits = part.filter.categoryBits;
      fixture.filter.maskBits = part.filter.maskBits;
      fixture.shape = part.shape;
      def.parts.push_back(fixture);
    }
    // A new console and world for each file tie any complaint to the body being built, as no
    // earlier line or body remains.
    platform::Console console(false);
    physics::World world(console);
    auto image = std::make_shared<platform::display::Rect>(120, 120);
    image->x = 160;
    image->y = 240;
    physics::Body body = world.addBody(image, def);
    EXPECT_TRUE(body.isValid()) << stem;
    EXPECT_TRUE(console.lines().empty()) << stem << ": " << (console.lines().empty() ? "" : console.lines()[0]);
  }
}

}  // namespace
}  // namespace nz::shapes
