// Readers for the asset tests: the manifest's tables, picture sizes from PNG and JPEG headers, and
// 16-bit PCM WAV files, in plain C++ so the tests need no image or sound library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nz::assets_test {

// One table row of assets/MANIFEST.md: its cells, trimmed, without the outer bars.
using Row = std::vector<std::string>;

// Rows of the table under the "## <section>" heading whose first cell starts with prefix.
std::vector<Row> manifestRows(const std::string& section, const std::string& prefix = "");

struct Size {
  int width = 0;
  int height = 0;
};

// "320 x 480" -> {320, 480}.
std::optional<Size> parseSize(const std::string& cell);

// Pixel size from a PNG's IHDR or a JPEG's frame header; nothing when the file is not one.
std::optional<Size> pictureSize(const std::filesystem::path& file);

struct Wav {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  double seconds() const { return sampleRate ? static_cast<double>(samples.size()) / channels / sampleRate : 0; }
};

// Reads a 16-bit PCM WAV; nothing when it is not one.
std::optional<Wav> readWav(const std::filesystem::path& file);

std::string readText(const std::filesystem::path& file);

}  // namespace nz::assets_test
