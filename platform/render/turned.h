// Turned pictures sampled straight into a frame of our own: bilinear, texel
// centres at half coordinates and transparent texels beyond the edges, each
// row over only the pixels its texels reach, sampled and blended in one pass.
// With SSE2 the pixels whose texels all lie inside the picture go four at a
// time; the scalar path does the rest, and whole rows on other machines.
#pragma once

#include <cstdint>

#include "platform/display/geometry.h"

namespace nz::platform::render {

// Premultiplied texels; `stride` in texels.
struct Texels {
    const std::uint32_t* data;
    int w, h, stride;
};

// Premultiplied, opaque pixels 0xAARRGGBB (the top byte may be unused); `pitch` in pixels.
struct Frame {
    std::uint32_t* data;
    int pitch;
};

// The pixels [x, x + w) x [y, y + h).
struct PixelArea {
    int x, y, w, h;
};

enum class Sampler { Scalar, Sse2 };

// Over: blended over the pixels; Add: added to them; OntoBlack: the pixels are
// known black, so each pixel becomes the sample, opaque, with nothing read.
enum class Blend { Over, Add, OntoBlack };

#if defined(__SSE2__)
inline constexpr Sampler kFastestSampler = Sampler::Sse2;
#else
inline constexpr Sampler kFastestSampler = Sampler::Scalar;
#endif

// Draws `t`, faded by `alpha`, onto the pixels of `area` that its texels reach
// (OntoBlack: onto every pixel of `area`). `toTexels` maps frame pixels (whole
// numbers at their top left corners) to texels (whole numbers at the first
// texel's top left corner). Sse2 where the build has no SSE2 samples as
// Scalar; both give the same pixels.
void drawTurned(const Texels& t, const display::Affine& toTexels, PixelArea area, std::uint8_t alpha, Blend blend,
                Frame frame, Sampler sampler = kFastestSampler);

}  // namespace nz::platform::render
