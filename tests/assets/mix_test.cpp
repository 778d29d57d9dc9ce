// The built sounds measured as the game plays them, the WAV files and the Ogg files decoded, with the
// library that masters them: the balance of the mix's parts (assets/MANIFEST.md's mix column), the
// true-peak ceiling, one-shots that end where their sound ends, and no DC offset.
#include "assets_support.h"
#include "tools/loudness/loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nz::assets_test {
namespace {
namespace fs = std::filesystem;

const fs::path kResources = NZ_RESOURCE_DIR;

struct Measured {
  std::string file;
  std::string part;  // strike, interface, bed or music
  bool loop = false;
  loudness::Decoded sound;
  loudness::Figures figures;
};

// One run per format: the parameter is the suffix of a stem's file ("_wav.wav" or "_ogg.ogg").
class Mix : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!fs::exists(kResources)) GTEST_SKIP() << kResources << " was not built";
    for (const Row& row : manifestRows("Sounds")) {
      ASSERT_EQ(row.size(), 5u) << row[0];
      const bool named = row[0].find('.') != std::string::npos;  // written as it stands: a WAV
      if (named && GetParam() != "_wav.wav") continue;
      Measured m{named ? row[0] : row[0] + GetParam(), row[4], row[1].starts_with("loop"), {}, {}};
      m.sound = loudness::decode(kResources / m.file);
      ASSERT_TRUE(m.sound.error.empty()) << m.sound.error;
      m.figures = loudness::measure(m.sound.samples, m.sound.sampleRate, m.loop);
      sounds_.push_back(std::move(m));
    }
    ASSERT_GE(sounds_.size(), 19u);
  }

  std::vector<const Measured*> part(const std::string& name) const {
    std::vector<const Measured*> out;
    for (const Measured& m : sounds_)
      if (m.part == name) out.push_back(&m);
    return out;
  }
  double lufsOf(const std::string& stem) const {
    for (const Measured& m : sounds_)
      if (m.file == stem + GetParam()) return m.figures.lufs;
    ADD_FAILURE() << "no " << stem << GetParam();
    return 0;
  }
  // The level the rest of the mix is set against: the strikes' median.
  double strikeLevel() const {
    std::vector<double> v;
    for (const Measured* m : part("strike")) v.push_back(m->figures.lufs);
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  }

  std::vector<Measured> sounds_;
};

TEST_P(Mix, PartsSitAtTheirLevels) {
  const auto strikes = part("strike");
  ASSERT_GE(strikes.size(), 12u);
  const auto [quietest, loudest] = std::minmax_element(strikes.begin(), strikes.end(), [](auto* a, auto* b) {
    return a->figures.lufs < b->figures.lufs;
  });
  EXPECT_LE((*loudest)->figures.lufs - (*quietest)->figures.lufs, 2.0)
      << (*loudest)->file << " " << (*loudest)->figures.lufs << " LUFS, " << (*quietest)->file << " "
      << (*quietest)->figures.lufs << " LUFS";

  const double level = strikeLevel();
  ASSERT_EQ(part("interface").size(), 4u);
  for (const Measured* m : part("interface"))
    EXPECT_NEAR(m->figures.lufs, level, 3.0) << m->file << " against the strikes";
  EXPECT_LE(lufsOf("lose"), lufsOf("win")) << "a wrong guess louder than a right one";

  ASSERT_EQ(part("bed").size(), 1u);
  const double under = level - part("bed")[0]->figures.lufs;
  EXPECT_GE(under, 6.0) << "the rain is not a bed under the strikes";
  EXPECT_LE(under, 10.0) << "the rain is lost under the strikes";

  // The menu music plays at a tenth of full volume.
  ASSERT_EQ(part("music").size(), 2u);
  for (const Measured* m : part("music"))
    EXPECT_NEAR(m->figures.lufs - 20, level, 12.0) << m->file << " at volume 0.1 against the strikes";
}

TEST_P(Mix, EveryFileStaysUnderTheTruePeakCeiling) {
  for (const Measured& m : sounds_) EXPECT_LE(m.figures.truePeak, -1.0) << m.file;
}

TEST_P(Mix, OneShotsEndWhereTheirSoundEnds) {
  for (const Measured& m : sounds_) {
    if (m.loop) continue;
    const size_t end = loudness::soundEnd(m.sound.samples);
    ASSERT_GT(end, 0u) << m.file << " is silent";
    const double silentMs = 1000.0 * static_cast<double>(m.sound.samples.size() - end) / m.sound.sampleRate;
    EXPECT_LE(silentMs, 10.0) << m.file << " keeps the strike channel busy after its sound";
  }
}

// A loop's mean is its offset, and it is the last thing mastered out of one that carried it, so
// what is left is the encoder's (under -80 dBFS); a one-shot's mean over its short length is mostly
// its own lows, so it is held to a looser bound.
TEST_P(Mix, NoFileCarriesADcOffset) {
  for (const Measured& m : sounds_)
    EXPECT_LE(std::fabs(loudness::dcOffset(m.sound.samples)), m.loop ? 0.0001 : 0.002) << m.file;
}

INSTANTIATE_TEST_SUITE_P(AsPlayed, Mix, ::testing::Values("_wav.wav", "_ogg.ogg"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param.substr(1, 3); });

}  // namespace
}  // namespace nz::assets_test
