// The body catalogue and the body format's operations: the two bodies given in
// full, scaling and fresh copies, lazy loading by module name, and failure lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/temp_dir.h"
#include "shapes/shape_catalogue.h"
#include "shapes/shape_ids.h"
#include "shapes_support.h"

namespace nz::shapes {
namespace {

using testing::bodyFolder;

// Checks the catalogue against the committed body files and against small files written into
// temporary folders. Lines collects what a catalogue reports, so a test can require silence or
// exactly one line. The tests go from module name to loaded module to description, then look at
// part lists, outline, scaling and independence of copies. The failure cases ask twice for the
// same module, since a failed load has to be remembered as well as a successful one.
class Lines {
 public:
  // The returned function holds a pointer to this object, so the object must outlive the catalogue
  // using it. The tests declare it before the catalogue, which makes it the later of the two to be
  // destroyed.
  ShapeCatalogue::Console sink() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
  std::vector<std::string> lines;
};

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  const std::filesystem::path& path() const { return dir_.path(); }
  void write(const std::string& name, const std::string& text) const { std::ofstream(path() / name) << text; }

 private:
  platform::headless::TempDir dir_{"nz-shapes"};
};

// One part with four corners, stored as a flat x, y list: eight numbers make a square from (-1,
// -1) to (1, 1). The name inside must be "tiny", as that is the key the part list is looked up by.
constexpr const char* kSmallBody = R"({"name": "tiny", "source": "test", "parts": [
  {"density": 2, "friction": 0, "bounce": 0, "filter": {"categoryBits": 1, "maskBits": 65535},
   "shape": [-1, -1, 1, -1, 1, 1, -1, 1]}],
  "outline": [-1, -1, 1, -1, 1, 1, -1, 1]})";

TEST(ShapeCatalogue, SquareAndTriangleCarryTheirGivenCoordinates) {
  struct Case {
    const char* id;
    std::vector<double> part;
    std::vector<double> outline;
  };
  // Part and outline are separate lists and need not agree: the square's first x is -59.5 in the
  // part and -60.5 in the outline. The comparison is exact, so a rounded or reordered coordinate
  // fails.
  const Case cases[] = {
      {SQUARE, {-59.5, -60.5, 59.5, -60.5, 59.5, 59.5, -60.5, 59.5}, {-60.5, -60.5, 59.5, -60.5, 59.5, 59.5, -60.5, 59.5}},
      {TRIANGLE, {-60.5, 59.5, -0.133880615234375, -59.9535522460938, 59.5, 59.5}, {-1.5, -60.5, 59.5, 59.5, -60.5, 59.5}},
  };
  Lines console;
  ShapeCatalogue catalogue(bodyFolder(), console.sink());
  for (const auto& c : cases) {
    auto body = catalogue.physicsData(ShapeCatalogue::moduleName(c.id));
    ASSERT_TRUE(body.has_value()) << c.id;
    ASSERT_NE(body->get(c.id), nullptr);
    ASSERT_EQ(body->get(c.id)->size(), 1u) << c.id;
    EXPECT_EQ(body->get(c.id)->front().shape, c.part) << c.id;
    EXPECT_EQ(body->getBoundary(), c.outline) << c.id;
  }
  EXPECT_TRUE(console.lines.empty());
}

TEST(ShapeCatalogue, ScaleMultipliesPartsOnceAndLeavesTheOutline) {
  ShapeCatalogue catalogue(bodyFolder(), nullptr);
  const BodyModule* module = catalogue.load("shape_genie-lamp");  // hyphen kept in the module name
  ASSERT_NE(module, nullptr);
  // Three descriptions from one module: no argument must equal scale 1, and asking for scale 2
  // must not build on an earlier result.
  const ShapeBody plain = module->physicsData();
  const ShapeBody one = module->physicsData(1);
  const ShapeBody twice = module->physicsData(2);
  const auto& parts = *plain.get(GENIE_LAMP);
  ASSERT_EQ(one.get(GENIE_LAMP)->size(), parts.size());
  ASSERT_EQ(twice.get(GENIE_LAMP)->size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ((*one.get(GENIE_LAMP))[i].shape, parts[i].shape);
    const auto& doubled = (*twice.get(GENIE_LAMP))[i].shape;
    ASSERT_EQ(doubled.size(), parts[i].shape.size());
    for (std::size_t k = 0; k < doubled.size(); ++k) EXPECT_DOUBLE_EQ(doubled[k], 2 * parts[i].shape[k]);
    EXPECT_EQ((*twice.get(GENIE_LAMP))[i].density, parts[i].density);  // material is not scaled
  }
  // The outline ignores the scale, so code that needs an outline matching a scaled body has to
  // scale it itself.
  EXPECT_EQ(twice.getBoundary(), plain.getBoundary());
}

TEST(ShapeCatalogue, EveryCallGivesACopyOfItsOwn) {
  ShapeCatalogue catalogue(bodyFolder(), nullptr);
  auto first = catalogue.physicsData("shape_heart");
  ASSERT_TRUE(first.has_value());
  // Both are copies taken before the edits below; a reference here would follow those edits and
  // make the later comparisons meaningless.
  const auto storedPart = first->get(HEART)->front().shape;
  const auto storedOutline = *first->getBoundary();

  // get hands out the description's own list: changes through it stick to this description.
  ShapeFixtures* parts = first->get(HEART);
  EXPECT_EQ(parts, &first->data.find(HEART)->second);
  parts->front().shape[0] += 100;
  // The front part is read again after this removal, so the test relies on the heart having at
  // least two parts.
  parts->pop_back();
  EXPECT_EQ(first->get(HEART)->front().shape[0], storedPart[0] + 100);
  auto outline = *first->getBoundary();
  outline[0] += 100;
  EXPECT_EQ(*first->getBoundary(), storedOutline);  // each getBoundary is a new list

  // A scaled request between the edit and the next plain one shows that neither the changes to the
  // first description nor a factor of 3 reaches the stored module.
  auto second = catalogue.physicsData("shape_heart", 3);
  auto third = catalogue.physicsData("shape_heart");
  EXPECT_EQ(third->get(HEART)->front().shape, storedPart);
  // The first description lost one part through pop_back, so an untouched copy has exactly one
  // more.
  EXPECT_EQ(third->get(HEART)->size(), first->get(HEART)->size() + 1);
  EXPECT_EQ(*third->getBoundary(), storedOutline);
}

TEST(ShapeCatalogue, GetOfAnotherNameYieldsNothing) {
  ShapeCatalogue catalogue(bodyFolder(), nullptr);
  auto body = catalogue.physicsData("shape_map-marker");
  ASSERT_TRUE(body.has_value());
  EXPECT_NE(body->get("map-marker"), nullptr);
  // Lookup is by the exact identifier: a dropped hyphen, other case, the module prefix, an empty
  // name and another shape's name all yield null.
  for (const char* other : {"mapmarker", "Map-Marker", "shape_map-marker", "", "square"}) {
    EXPECT_EQ(body->get(other), nullptr) << other;
  }
}

TEST(ShapeCatalogue, EveryCandidateLoadsWithPartsAndOutline) {
  Lines console;
  ShapeCatalogue catalogue(bodyFolder(), console.sink());
  for (const auto& shape : testing::allShapeConstants()) {
    auto body = catalogue.physicsData(ShapeCatalogue::moduleName(shape.id));
    ASSERT_TRUE(body.has_value()) << shape.id;
    const ShapeFixtures* parts = body->get(shape.id);
    ASSERT_NE(parts, nullptr) << shape.id;
    EXPECT_GE(parts->size(), 1u);
    EXPECT_LE(parts->size(), 16u);
    ASSERT_TRUE(body->hasBoundary()) << shape.id;
    // These sizes count numbers, not vertices: 6 is a triangle, the least an outline can be, and
    // 82 is 41 vertices.
    EXPECT_GE(body->getBoundary()->size(), 6u);
    EXPECT_LE(body->getBoundary()->size(), 82u);
  }
  // The ostrich is not among the shape constants, so the loop does not reach it. It has parts but
  // no outline, which must show as an empty optional and not as an empty list or a console line.
  auto ostrich = catalogue.physicsData("shape_ostrich");
  ASSERT_TRUE(ostrich.has_value());
  EXPECT_FALSE(ostrich->hasBoundary());
  EXPECT_EQ(ostrich->getBoundary(), std::nullopt);
  EXPECT_NE(ostrich->get("ostrich"), nullptr);
  EXPECT_TRUE(console.lines.empty());
}

TEST(ShapeCatalogue, LoadsWhenFirstAskedAndKeepsTheModule) {
  TempFolder folder;
  Lines console;
  ShapeCatalogue catalogue(folder.path(), console.sink());
  folder.write("tiny.json", kSmallBody);  // written after the catalogue was made
  const BodyModule* module = catalogue.load("shape_tiny");
  ASSERT_NE(module, nullptr);
  // With the file gone, the second load can only succeed from memory, and the equal pointer shows
  // that the module was not rebuilt.
  std::filesystem::remove(folder.path() / "tiny.json");
  EXPECT_EQ(catalogue.load("shape_tiny"), module);  // stays loaded
  auto body = module->physicsData();
  ASSERT_NE(body.get("tiny"), nullptr);
  // 65535 sets all 16 bits; held in a signed 16-bit field it would come back as -1.
  EXPECT_EQ(body.get("tiny")->front().filter.maskBits, 65535);
  EXPECT_TRUE(console.lines.empty());
}

TEST(ShapeCatalogue, AnUnreadableFileGivesOneLineAndNoModule) {
  // A valid part, so that in the odd outline case the outline's three numbers are the only thing
  // wrong.
  const std::string goodPart =
      R"({"density": 2, "friction": 0, "bounce": 0, "filter": {"categoryBits": 1, "maskBits": 65535},
          "shape": [0, 0, 1, 0, 1, 1]})";
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file at all
  };
  const std::string twoVertices = R"({"name": "bad", "parts": [{"density": 2, "friction": 0, "bounce": 0,
      "filter": {"categoryBits": 1, "maskBits": 65535}, "shape": [0, 0, 1, 0]}]})";
  // 65536 is one more than 16 bits can hold; it must be refused, since narrowing it would silently
  // give a mask of 0.
  const std::string wideMask = R"({"name": "bad", "parts": [{"density": 2, "friction": 0, "bounce": 0,
      "filter": {"categoryBits": 1, "maskBits": 65536}, "shape": [0, 0, 1, 0, 1, 1]}]})";
  const std::string noMaterial = R"({"name": "bad", "parts": [{"shape": [0, 0, 1, 0, 1, 1]}]})";
  const std::string oddOutline = R"({"name": "bad", "parts": [)" + goodPart + R"(], "outline": [0, 0, 1]})";
  const std::string textInShape = R"({"name": "bad", "parts": [{"density": 2, "friction": 0, "bounce": 0,
      "filter": {"categoryBits": 1, "maskBits": 65535}, "shape": [0, 0, "1", 0, 1, 1]}]})";
  // The entries made with c_str() point into the strings above, which must stay alive and
  // unchanged while the cases run.
  const Case cases[] = {
      {"missing", nullptr},
      {"not JSON", "{\"name\": \"bad\", \"parts\": ["},
      {"empty file", ""},
      {"a list", "[1, 2, 3]"},
      {"no name", R"({"parts": []})"},
      {"no parts", R"({"name": "bad", "parts": []})"},
      {"two vertices", twoVertices.c_str()},
      {"mask past 16 bits", wideMask.c_str()},
      {"no material", noMaterial.c_str()},
      {"odd outline", oddOutline.c_str()},
      {"text coordinate", textInShape.c_str()},
  };
  for (const auto& c : cases) {
    // Every case uses the same module name, so each needs its own folder and catalogue to keep an
    // earlier file or remembered failure out of it.
    TempFolder folder;
    if (c.text != nullptr) folder.write("bad.json", c.text);
    Lines console;
    ShapeCatalogue catalogue(folder.path(), console.sink());
    EXPECT_EQ(catalogue.load("shape_bad"), nullptr) << c.what;
    EXPECT_EQ(catalogue.physicsData("shape_bad"), std::nullopt) << c.what;
    ASSERT_EQ(console.lines.size(), 1u) << c.what;  // reported once, not on every ask
    EXPECT_NE(console.lines[0].find("shape_bad"), std::string::npos) << console.lines[0];
    EXPECT_EQ(console.lines[0].find('\n'), std::string::npos);
  }
}

TEST(ShapeCatalogue, ModuleNamesKeepCaseAndHyphen) {
  EXPECT_EQ(ShapeCatalogue::moduleName(GENIE_LAMP), "shape_genie-lamp");
  EXPECT_EQ(ShapeCatalogue::moduleName("Duck"), "shape_Duck");
  Lines console;
  ShapeCatalogue catalogue(bodyFolder(), console.sink());
  // The lower-case name loads first, which shows that the file is there and that the failure after
  // it comes from the capital letter alone.
  EXPECT_NE(catalogue.load("shape_duck"), nullptr);
  EXPECT_EQ(catalogue.load("shape_Duck"), nullptr);  // identifiers are case-sensitive
  EXPECT_EQ(console.lines.size(), 1u);
}

}  // namespace
}  // namespace nz::shapes
