// Readers for the asset tests: manifest tables, PNG and JPEG sizes, 16-bit PCM WAV files.
#include "assets_support.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace nz::assets_test {
namespace fs = std::filesystem;

namespace {

// A blank string finds no first character and gives an empty result; otherwise b is the last kept
// character, so the length is b - a + 1. For "  ab " a is 2, b is 3 and two characters are kept.
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  const auto b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string{} : s.substr(a, b - a + 1);
}

std::vector<unsigned char> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each byte is widened to 32 unsigned bits before its shift; a plain byte of 0x80 or more would
// promote to int and overflow into the sign at << 24.
uint32_t be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t le32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<Row> manifestRows(const std::string& section, const std::string& prefix) {
  std::istringstream in(readText(fs::path(NZ_SOURCE_DIR) / "assets" / "MANIFEST.md"));
  std::vector<Row> rows;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // Any other "## " heading ends the section. A "### " heading doesn't match, since its third
    // character is not a space, so it leaves the state as it was.
    if (line.starts_with("## ")) inSection = trim(line.substr(3)) == section;
    if (!inSection || !line.starts_with("|") || line.starts_with("|---")) continue;
    Row row;
    std::string cell;
    std::istringstream cells(line.substr(1));
    while (std::getline(cells, cell, '|')) row.push_back(trim(cell));
    // Blanks after the closing bar would otherwise count as one more cell. A blank last cell is
    // dropped too, so rows of one table can differ in length.
    if (!row.empty() && row.back().empty()) row.pop_back();
    // The table's own heading row is recognised by the text of its first cell.
    if (!row.empty() && row[0].starts_with(prefix) && row[0] != "path" && row[0] != "stem" && row[0] != "file")
      rows.push_back(row);
  }
  return rows;
}

std::optional<Size> parseSize(const std::string& cell) {
  std::smatch m;
  static const std::regex re(R"((\d+) x (\d+))");
  if (!std::regex_search(cell, m, re)) return std::nullopt;
  return Size{std::stoi(m[1]), std::stoi(m[2])};
}

std::optional<Size> pictureSize(const fs::path& file) {
  const std::vector<unsigned char> b = readBytes(file);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size test comes first because the width is read from bytes 16 to 19 and the height from 20
  // to 23.
  if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin()) && std::string(b.begin() + 12, b.begin() + 16) == "IHDR")
    return Size{static_cast<int>(be32(&b[16])), static_cast<int>(be32(&b[20]))};
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  // JPEG: walk the marker segments to the first frame header (baseline or progressive).
  for (size_t i = 2; i + 9 < b.size();) {
    if (b[i] != 0xff) return std::nullopt;
    const unsigned char marker = b[i + 1];
    const size_t length = be16(&b[i + 2]);
    // Offsets count from the marker: two bytes of marker, two of length, one of sample precision,
    // then the height at 5 and the width at 7.
    if (marker == 0xc0 || marker == 0xc1 || marker == 0xc2)
      return Size{static_cast<int>(be16(&b[i + 7])), static_cast<int>(be16(&b[i + 5]))};
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 is
    // followed by one at 20.
    i += 2 + length;
  }
  return std::nullopt;
}

std::optional<Wav> readWav(const fs::path& file) {
  const std::vector<unsigned char> b = readBytes(file);
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return std::nullopt;
  Wav wav;
  int bits = 0;
  bool pcm = false;
  for (size_t i = 12; i + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(i) + 4);
    const size_t size = le32(&b[i + 4]);
    const size_t body = i + 8;
    if (body + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      pcm = le16(&b[body]) == 1;
      wav.channels = le16(&b[body + 2]);
      wav.sampleRate = static_cast<int>(le32(&b[body + 4]));
      bits = le16(&b[body + 14]);
    } else if (id == "data") {
      // The format chunk must come before the data, as pcm stays false until it is read.
      if (!pcm || bits != 16 || wav.channels < 1) return std::nullopt;
      wav.samples.resize(size / 2);
      for (size_t k = 0; k < wav.samples.size(); ++k) wav.samples[k] = static_cast<int16_t>(le16(&b[body + 2 * k]));
      return wav;
    }
    // Chunks are padded to an even length: a body of 5 bytes moves i on by 8 + 5 + 1 = 14.
    i = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace nz::assets_test
