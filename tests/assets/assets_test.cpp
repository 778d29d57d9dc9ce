// The built resource folder against its sources: every picture of the manifest and every SVG at 1x
// and @2x with the right pixel size, the explosion sheet's frame grid, the game code's picture paths,
// the sounds' length, clipping and loop seams, the shape bodies and the advert page (mix_test.cpp
// measures the sounds' loudness).
#include "assets_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>

#include "platform/headless/harness.h"
#include "platform/render/renderer.h"

namespace nz::assets_test {
namespace {
namespace fs = std::filesystem;

const fs::path kResources = NZ_RESOURCE_DIR;
const fs::path kSource = NZ_SOURCE_DIR;

// With the asset build switched off there is no resource folder at all, and nothing to check.
class BuiltResources : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kResources)) GTEST_SKIP() << kResources << " was not built";
  }
};
class Pictures : public BuiltResources {};
class Sounds : public BuiltResources {};
class Resources : public BuiltResources {};

fs::path retina(const fs::path& p) {
  fs::path out = p;
  out.replace_filename(p.stem().string() + "@2x" + p.extension().string());
  return out;
}

void expectBuiltAt(const fs::path& rel, Size size) {
  const auto one = pictureSize(kResources / rel);
  const auto two = pictureSize(kResources / retina(rel));
  ASSERT_TRUE(one) << rel << " is missing or not a picture";
  ASSERT_TRUE(two) << retina(rel) << " is missing or not a picture";
  EXPECT_EQ(one->width, size.width) << rel;
  EXPECT_EQ(one->height, size.height) << rel;
  EXPECT_EQ(two->width, 2 * size.width) << retina(rel);
  EXPECT_EQ(two->height, 2 * size.height) << retina(rel);
}

TEST_F(Pictures, EveryManifestPictureIsBuiltAtItsSizeAndTwiceIt) {
  const auto rows = manifestRows("Images", "images/");
  ASSERT_GT(rows.size(), 100u);
  for (const Row& row : rows) {
    ASSERT_GE(row.size(), 2u);
    const auto size = parseSize(row[1]);
    ASSERT_TRUE(size) << row[0] << ": no size in the manifest";
    expectBuiltAt(row[0], *size);
  }
}

TEST_F(Pictures, SpiralsAreJpegAndTheRestPng) {
  for (const Row& row : manifestRows("Images", "images/")) {
    std::ifstream in(kResources / row[0], std::ios::binary);
    unsigned char magic[2] = {};
    in.read(reinterpret_cast<char*>(magic), 2);
    const bool jpeg = magic[0] == 0xff && magic[1] == 0xd8;
    EXPECT_EQ(jpeg, fs::path(row[0]).extension() == ".jpg") << row[0];
  }
}

// Every SVG source, the shape catalogue's included, is rasterised at its own width and height.
TEST_F(Pictures, EverySvgSourceIsRasterisedAtItsOwnSize) {
  static const std::regex root(R"re(<svg[^>]*?\swidth="([\d.]+)"[^>]*?\sheight="([\d.]+)")re");
  int seen = 0;
  for (const auto& e : fs::recursive_directory_iterator(kSource / "assets" / "images")) {
    if (e.path().extension() != ".svg") continue;
    const std::string text = readText(e.path());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, root)) << e.path() << ": no width and height on the root element";
    fs::path rel = fs::relative(e.path(), kSource / "assets");
    rel.replace_extension(".png");
    SCOPED_TRACE(rel.string());
    expectBuiltAt(rel, {static_cast<int>(std::lround(std::stod(m[1]))), static_cast<int>(std::lround(std::stod(m[2])))});
    ++seen;
  }
  EXPECT_GT(seen, 100);
}

TEST_F(Pictures, ExplosionSheetHoldsThirtyFramesOf93By100) {
  const auto size = pictureSize(kResources / "images/levels/explosion.png");
  ASSERT_TRUE(size);
  ASSERT_EQ(size->width % 93, 0);
  ASSERT_EQ(size->height % 100, 0);
  EXPECT_EQ((size->width / 93) * (size->height / 100), 30);
}

// Each frame, drawn as the bomb shows it, stays clear of its own edges: smoke that reached one would
// show cut straight along it, and filtering at a frame's edge would read the next frame's texels.
TEST_F(Pictures, ExplosionFramesKeepClearOfTheirEdges) {
  constexpr int kClear = 3;  // points
  for (int scale : {1, 2}) {
    platform::headless::Harness h({.scale = static_cast<double>(scale)});
    auto& d = h.runtime().display();
    d.newRect(160, 240, 320, 480)->setFillColor(0, 0, 0);
    for (int f = 0; f < 30; ++f) {
      auto frame = d.newImage("images/levels/explosion.png", 93, 100);
      frame->setFrame(platform::display::SourceRect{(f % 6) * 93, (f / 6) * 100, 93, 100});
      frame->x = 46.5, frame->y = 50;  // on the pixels from (0, 0)
      auto* r = h.runtime().renderer();
      r->draw(d);
      const auto px = r->readPixels();
      frame->removeSelf();
      int shown = 0, nearEdge = 0;
      for (int y = 0; y < 100 * scale; ++y) {
        for (int x = 0; x < 93 * scale; ++x) {
          if (px.at(x, y) == 0xFF000000u) continue;
          ++shown;
          nearEdge += std::min({x, y, 93 * scale - 1 - x, 100 * scale - 1 - y}) < kClear * scale;
        }
      }
      if (f < 29) {  // the last is empty
        EXPECT_GT(shown, 100) << "frame " << f + 1 << " at scale " << scale;
      }
      EXPECT_EQ(nearEdge, 0) << "pixels of frame " << f + 1 << " within " << kClear << " points of its edges, at scale "
                             << scale;
    }
  }
}

// Picture paths written in the game's code must be ones the build makes.
TEST_F(Pictures, EveryPicturePathInTheGameCodeIsInTheManifest) {
  std::set<std::string> listed;
  for (const Row& row : manifestRows("Images", "images/")) listed.insert(row[0]);
  static const std::regex literal(R"re("(images/[A-Za-z0-9_./@-]+\.(png|jpg))")re");
  const fs::path src = kSource / "src";
  if (!fs::exists(src)) GTEST_SKIP() << "no game code yet";
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = readText(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      const std::string path = (*it)[1];
      if (path.starts_with("images/shapes/")) continue;  // the shape catalogue's own pictures
      EXPECT_TRUE(listed.count(path)) << path << " (named in " << e.path() << ") is not in assets/MANIFEST.md";
    }
  }
}

// "click (< 0.3 s)" -> [0, 0.3]; "loop (20 to 30 s)" -> [20, 30].
std::pair<double, double> lengthRange(const std::string& cell) {
  std::smatch m;
  if (std::regex_search(cell, m, std::regex(R"(([\d.]+) to ([\d.]+) s)"))) return {std::stod(m[1]), std::stod(m[2])};
  if (std::regex_search(cell, m, std::regex(R"(< ([\d.]+) s)"))) return {0.0, std::stod(m[1])};
  ADD_FAILURE() << "no length in \"" << cell << "\"";
  return {0, 0};
}

void checkSound(const fs::path& file, const std::string& lengthCell) {
  SCOPED_TRACE(file.filename().string());
  const auto wav = readWav(file);
  ASSERT_TRUE(wav) << "missing or not 16-bit PCM";
  ASSERT_FALSE(wav->samples.empty());
  const auto [lo, hi] = lengthRange(lengthCell);
  EXPECT_GE(wav->seconds(), lo);
  EXPECT_LE(wav->seconds(), hi);
  int peak = 0;
  for (int16_t s : wav->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, 32000) << "clips";
  // Loops start and end at a zero crossing, and one-shot sounds in silence, so nothing clicks.
  EXPECT_LT(std::abs(wav->samples.front()), 800);
  EXPECT_LT(std::abs(wav->samples.back()), 800);
}

TEST_F(Sounds, EveryStemIsAWavOfItsLengthClassAndAnOggVorbisFile) {
  const auto rows = manifestRows("Sounds");
  ASSERT_GE(rows.size(), 19u);
  for (const Row& row : rows) {
    if (row[0].find('.') != std::string::npos) continue;  // a file named as it stands, checked below
    checkSound(kResources / (row[0] + "_wav.wav"), row[1]);
    const std::string ogg = readText(kResources / (row[0] + "_ogg.ogg"));
    EXPECT_TRUE(ogg.starts_with("OggS")) << row[0] << "_ogg.ogg";
    EXPECT_NE(ogg.find("vorbis"), std::string::npos) << row[0] << "_ogg.ogg";
  }
}

TEST_F(Sounds, FilesNamedAsTheyStandAreBuilt) {
  const auto rows = manifestRows("Sounds", "explosion1");
  ASSERT_EQ(rows.size(), 1u);
  checkSound(kResources / rows[0][0], rows[0][1]);
}

TEST_F(Resources, ShapeBodiesAreCopiedUnchanged) {
  const fs::path shapes = kSource / "assets" / "shapes";
  if (!fs::exists(shapes)) GTEST_SKIP() << "no shape bodies yet";
  for (const auto& e : fs::directory_iterator(shapes)) {
    if (e.path().extension() != ".json") continue;
    EXPECT_EQ(readText(kResources / "shapes" / e.path().filename()), readText(e.path())) << e.path().filename();
  }
}

// A tapped "http://" or "market://" address in the banner leaves the game, so the page has none.
TEST_F(Resources, AdvertPageFitsTheBannerAndLinksNowhere) {
  const std::string page = readText(kResources / "ad.html");
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find("320px"), std::string::npos);
  EXPECT_NE(page.find("48px"), std::string::npos);
  EXPECT_EQ(page.find("http://"), std::string::npos);
  EXPECT_EQ(page.find("market://"), std::string::npos);
  EXPECT_EQ(page.find("https://"), std::string::npos);
}

}  // namespace
}  // namespace nz::assets_test
