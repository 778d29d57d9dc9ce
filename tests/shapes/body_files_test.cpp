// Every committed body file against every rule of the body format: convex parts
// that Box2D accepts, a simple outline, the bounds, and parts that neither overlap
// nor leave gaps in the outline beyond the slivers the format allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "shapes/shape_catalogue.h"
#include "shapes_support.h"

namespace nz::shapes {
namespace {

using namespace testing;

constexpr double kOutlineToPart = 3.2;   // an outline point may lie this far from the parts
constexpr double kPartOutside = 2.5;     // a part may stray this far outside the outline
constexpr double kBox2dWeld = 0.15;      // half of Box2D's linear slop (0.005 m) at 60 points a metre

struct BodyFile {
  std::string stem;
  std::string module;
  std::string body;
};

std::vector<BodyFile> bodyFiles() {
  std::vector<BodyFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(bodyFolder())) {
    if (entry.path().extension() != ".json") continue;
    const std::string stem = entry.path().stem().string();
    if (stem == "roundbutton") {
      files.push_back({stem, stem, "levelbtn"});
    } else {
      files.push_back({stem, ShapeCatalogue::moduleName(stem), stem});
    }
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.stem < b.stem; });
  return files;
}

void expectPartRules(const ShapeFixture& part, const std::string& where) {
  EXPECT_EQ(part.density, 2) << where;
  EXPECT_EQ(part.friction, 0) << where;
  EXPECT_EQ(part.bounce, 0) << where;
  EXPECT_EQ(part.filter.categoryBits, 1) << where;
  EXPECT_EQ(part.filter.maskBits, 65535) << where;
  const Ring ring = toRing(part.shape);
  ASSERT_GE(ring.size(), 3u) << where;
  ASSERT_LE(ring.size(), 8u) << where;
  EXPECT_GT(shoelace(ring), 0) << where << ": not clockwise on screen";
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec a = ring[(i + n - 1) % n];
    const Vec b = ring[i];
    const Vec c = ring[(i + 1) % n];
    const double chord = std::hypot(c.x - a.x, c.y - a.y);
    // Turning the same way at every vertex, and never straight on.
    EXPECT_GT(cross(a, b, c) / chord, 0.01) << where << " vertex " << i << ": not strictly convex";
    for (std::size_t j = i + 1; j < n; ++j) {
      EXPECT_GT(std::hypot(ring[i].x - ring[j].x, ring[i].y - ring[j].y), kBox2dWeld)
          << where << ": vertices " << i << " and " << j << " would be welded";
    }
  }
}

TEST(BodyFiles, TheCatalogueHasOneFileForEveryBody) {
  std::set<std::string> expected{"duck", "ostrich", "roundbutton"};
  for (const auto& shape : allShapeConstants()) expected.insert(std::string(shape.id));
  std::set<std::string> found;
  for (const auto& file : bodyFiles()) found.insert(file.stem);
  EXPECT_EQ(found, expected);
}

TEST(BodyFiles, EveryBodyKeepsTheRulesOfTheFormat) {
  ShapeCatalogue catalogue(bodyFolder(), [](std::string_view line) { ADD_FAILURE() << line; });
  for (const auto& file : bodyFiles()) {
    SCOPED_TRACE(file.stem);
    auto description = catalogue.physicsData(file.module);
    ASSERT_TRUE(description.has_value());
    ASSERT_EQ(description->data.size(), 1u);
    const ShapeFixtures* parts = description->get(file.body);
    ASSERT_NE(parts, nullptr);
    ASSERT_GE(parts->size(), 1u);
    ASSERT_LE(parts->size(), 16u);
    std::size_t vertices = 0;
    for (std::size_t i = 0; i < parts->size(); ++i) {
      expectPartRules((*parts)[i], "part " + std::to_string(i));
      vertices += (*parts)[i].shape.size() / 2;
    }
    EXPECT_LE(vertices, 70u) << "part vertices in all";

    // Parts stay on the 120 x 120 image (the duck on its 25 x 25 one).
    const double lo = file.stem == "duck" ? -12.4 : -60.5;
    const double hi = file.stem == "duck" ? 12.4 : 59.5;
    for (const auto& part : *parts) {
      for (const Vec& v : toRing(part.shape)) {
        EXPECT_TRUE(v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi) << "(" << v.x << ", " << v.y << ")";
      }
    }
    if (file.stem == "ostrich" || file.stem == "roundbutton") {
      EXPECT_FALSE(description->hasBoundary());
      continue;
    }
    ASSERT_TRUE(description->hasBoundary());
    const Ring outline = toRing(*description->getBoundary());
    EXPECT_GE(outline.size(), 3u);
    EXPECT_LE(outline.size(), 41u);
    EXPECT_GT(shoelace(outline), 0) << "outline not clockwise on screen";
    EXPECT_TRUE(isSimple(outline)) << "outline crosses itself";
    for (const Vec& v : outline) {
      EXPECT_GE(v.x, -60.5);
      EXPECT_LE(v.x, 60.5);
      EXPECT_GE(v.y, -60.5);
      EXPECT_LE(v.y, 59.5);
    }
  }
}

TEST(BodyFiles, PartsFillTheOutlineWithoutOverlapping) {
  ShapeCatalogue catalogue(bodyFolder(), [](std::string_view line) { ADD_FAILURE() << line; });
  for (const auto& file : bodyFiles()) {
    SCOPED_TRACE(file.stem);
    auto description = catalogue.physicsData(file.module);
    ASSERT_TRUE(description.has_value());
    if (!description->hasBoundary()) continue;
    const Ring outline = toRing(*description->getBoundary());
    std::vector<Ring> parts;
    double partArea = 0;
    for (const auto& part : *description->get(file.body)) {
      parts.push_back(toRing(part.shape));
      partArea += shoelace(parts.back()) / 2;
    }
    const double outlineArea = shoelace(outline) / 2;
    EXPECT_NEAR(partArea, outlineArea, 0.02 * outlineArea) << "part areas do not add up to the outline's";

    auto nearestPartEdge = [&](Vec p) {
      double best = 1e300;
      for (const Ring& part : parts) best = std::min(best, edgeDistance(part, p));
      return best;
    };
    for (const Vec& v : outline) {
      EXPECT_LE(nearestPartEdge(v), kOutlineToPart) << "outline vertex (" << v.x << ", " << v.y << ")";
    }
    for (const Ring& part : parts) {
      for (const Vec& v : part) {
        if (!inside(outline, v)) {
          EXPECT_LE(edgeDistance(outline, v), kPartOutside) << "part vertex (" << v.x << ", " << v.y << ")";
        }
      }
    }
    // Sample the frame: no point in two parts, no point of the outline far from every
    // part, no point of a part far outside the outline. The odd offset keeps samples off edges.
    const double step = file.stem == "duck" ? 0.25 : 1.0;
    int overlaps = 0, gaps = 0, strays = 0;
    for (double y = -61.5 + 0.2371; y < 61.5; y += step) {
      for (double x = -61.5 + 0.1713; x < 61.5; x += step) {
        const Vec p{x, y};
        int in = 0;
        double depth = 1e300;
        for (const Ring& part : parts) {
          if (inside(part, p)) {
            ++in;
            depth = std::min(depth, edgeDistance(part, p));
          }
        }
        const bool inOutline = inside(outline, p);
        if (in > 1 && depth > 0.01) ++overlaps;
        if (inOutline && in == 0 && nearestPartEdge(p) > kOutlineToPart) ++gaps;
        if (!inOutline && in > 0 && edgeDistance(outline, p) > kPartOutside) ++strays;
      }
    }
    EXPECT_EQ(overlaps, 0) << "sample points inside two parts";
    EXPECT_EQ(gaps, 0) << "sample points of the outline far from every part";
    EXPECT_EQ(strays, 0) << "sample points of a part far outside the outline";
  }
}

TEST(BodyFiles, SpecialBodies) {
  ShapeCatalogue catalogue(bodyFolder(), [](std::string_view line) { ADD_FAILURE() << line; });
  // The round button: one part, a square with its corners cut, and no outline.
  auto button = catalogue.physicsData("roundbutton");
  ASSERT_TRUE(button.has_value());
  ASSERT_NE(button->get("levelbtn"), nullptr);
  ASSERT_EQ(button->get("levelbtn")->size(), 1u);
  const Ring octagon = toRing(button->get("levelbtn")->front().shape);
  EXPECT_EQ(octagon.size(), 8u);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const Vec& v : octagon) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  EXPECT_EQ(x0, -57.5);
  EXPECT_EQ(x1, 56.5);
  EXPECT_EQ(y0, -57.5);
  EXPECT_EQ(y1, 55);
  EXPECT_FALSE(button->hasBoundary());
  // The duck falls on 25 x 25 and 29 x 25 point images, so it keeps within 12.4 of its centre.
  auto duck = catalogue.physicsData(ShapeCatalogue::moduleName("duck"));
  ASSERT_TRUE(duck.has_value());
  ASSERT_TRUE(duck->hasBoundary());
  const auto outline = duck->getBoundary().value_or(std::vector<double>{});
  for (double c : outline) EXPECT_LE(std::abs(c), 12.4);
}

}  // namespace
}  // namespace nz::shapes
