// Pictures for the renderer's tests: PNG files written from straight RGBA
// texels, and a frame's pixels read back as channels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace nz::platform_test {

// A PNG of straight 0xRRGGBBAA texels, row after row, stored without compression.
void writePng(const std::filesystem::path& file, int w, int h, const std::vector<std::uint32_t>& rgba);

// Channel `shift` (0 blue, 8 green, 16 red, 24 alpha) of a 0xAARRGGBB pixel.
inline int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

}  // namespace nz::platform_test
