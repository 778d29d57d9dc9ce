// Shape identifiers and image paths: the naming rule between constants and
// identifiers, and that every identifier has its body and both images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "shapes/shape_ids.h"
#include "shapes_support.h"

namespace nz::shapes {
namespace {

using testing::allShapeConstants;

TEST(ShapeIds, ImagePathsJoinFolderIdentifierAndSuffix) {
  struct Case {
    std::string id;
    std::string image;
    std::string icon;
  };
  const Case cases[] = {
      {"genie-lamp", "images/shapes/genie-lamp.png", "images/shapes/genie-lamp-icon.png"},
      {F_15, "images/shapes/f15.png", "images/shapes/f15-icon.png"},
      {MAP_MARKER, "images/shapes/map-marker.png", "images/shapes/map-marker-icon.png"},
      {"Square", "images/shapes/Square.png", "images/shapes/Square-icon.png"},  // case kept
      {"", "images/shapes/.png", "images/shapes/-icon.png"},                    // no check at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getShapeImage(c.id), c.image) << c.id;
    EXPECT_EQ(getShapeIconImage(c.id), c.icon) << c.id;
  }
}

TEST(ShapeIds, ConstantNamesSpellTheirIdentifiers) {
  // "DINOSOUR_1" is "dinosour1", "MAP_MARKER" is "map-marker": the words run together
  // in lower case, and only the two hyphenated identifiers keep a separator.
  std::set<std::string_view> seen;
  int hyphenated = 0;
  for (const auto& [constant, id] : allShapeConstants()) {
    std::string words;
    for (char c : constant) {
      if (c != '_') words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string joined;
    for (char c : id) {
      if (c == '-') {
        ++hyphenated;
      } else {
        joined += c;
      }
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-')
          << id;
    }
    EXPECT_EQ(words, joined) << constant;
    EXPECT_TRUE(seen.insert(id).second) << "duplicate " << id;
  }
  EXPECT_EQ(seen.size(), 108u);
  EXPECT_EQ(hyphenated, 2);
  EXPECT_EQ(seen.count("duck"), 0u);
  EXPECT_EQ(seen.count("ostrich"), 0u);
}

TEST(ShapeIds, EveryIdentifierHasItsBodyFileAndBothImages) {
  const std::filesystem::path source(NZ_SOURCE_DIR);
  for (const auto& [constant, id] : allShapeConstants()) {
    const std::string stem(id);
    EXPECT_TRUE(std::filesystem::exists(testing::bodyFolder() / (stem + ".json"))) << id;
    EXPECT_TRUE(std::filesystem::exists(source / "assets/images/shapes" / (stem + ".svg"))) << id;
    EXPECT_TRUE(std::filesystem::exists(source / "assets/images/shapes" / (stem + "-icon.svg"))) << id;
  }
}

}  // namespace
}  // namespace nz::shapes
