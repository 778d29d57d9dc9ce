// The turned sampler on its own: its SSE2 and scalar paths give the same
// pixels for any picture, turn, scale, opacity and blend, and a picture drawn
// onto black writes what blending it over a black frame would, everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/turned.h"

using namespace nz::platform;
using render::Blend;
using render::Sampler;

namespace {

constexpr int kFrameW = 97, kFrameH = 61;

// Premultiplied texels at random, inside a wider block (the stride), with
// fully transparent and fully opaque ones among them.
struct Picture {
    std::vector<std::uint32_t> block;
    render::Texels texels;
};
Picture randomPicture(std::mt19937& rng, int w, int h) {
    Picture p;
    const int stride = w + 3;
    p.block.resize(static_cast<std::size_t>(stride) * (h + 1));
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 4);
    for (auto& texel : p.block) {
        const int k = kind(rng);
        const std::uint32_t a = k == 0 ? 0 : k == 1 ? 255 : static_cast<std::uint32_t>(byte(rng));
        auto c = [&] { return a == 0 ? 0u : static_cast<std::uint32_t>(byte(rng)) * a / 255; };
        texel = a << 24 | c() << 16 | c() << 8 | c();
    }
    p.texels = {p.block.data() + stride, w, h, stride};
    return p;
}

std::vector<std::uint32_t> randomFrame(std::mt19937& rng) {
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameW) * kFrameH);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    for (auto& p : frame) p = 0xFF000000u | colour(rng);
    return frame;
}

// Frame pixels -> texels of a w x h picture centred at (cx, cy), turned by
// `degrees` and drawn `scale` pixels a texel (negative: mirrored).
display::Affine toTexels(double cx, double cy, double degrees, double sx, double sy, int w, int h) {
    const auto toFrame = display::Affine::translate(cx, cy) * display::Affine::rotateDegrees(degrees) *
                         display::Affine::scale(sx, sy) * display::Affine::translate(-w / 2.0, -h / 2.0);
    return toFrame.inverse();
}

std::vector<std::uint32_t> drawn(const render::Texels& t, const display::Affine& m, std::uint8_t alpha, Blend blend,
                                 std::vector<std::uint32_t> frame, Sampler sampler) {
    render::drawTurned(t, m, {2, 3, kFrameW - 5, kFrameH - 7}, alpha, blend, {frame.data(), kFrameW}, sampler);
    return frame;
}

struct Case {
    int w, h;
    double cx, cy, degrees, sx, sy;
};
const Case kCases[] = {
    {1, 1, 48, 30, 0, 20, 20},          // one texel, grown
    {2, 2, 48.3, 30.1, 17, 11, 9},      // the smallest with an inside
    {5, 3, 40, 25, 90, 7, 7},           // a quarter turn
    {40, 30, 48, 30, 33, 1, 1},         // turned at its own size
    {40, 30, 48.7, 29.2, -71, 2.3, 1.7},
    {64, 64, 50, 31, 200, 0.4, 0.45},   // shrunk: texels skipped between pixels
    {9, 17, 48, 30, 12, -3, 2},         // mirrored
    {300, 200, 48, 30, 45, 0.9, 0.9},   // larger than the frame
    {31, 7, 10, 55, 5, 3.1, 3.1},       // running off the frame's edges
    {1000, 2, 48, 30, 1, 0.1, 6},       // texels thinner than pixels across a row
};

}  // namespace

TEST(TurnedSampler, BothPathsGiveTheSamePixels) {
    std::mt19937 rng(7);
    for (const Case& c : kCases) {
        const auto picture = randomPicture(rng, c.w, c.h);
        const auto frame = randomFrame(rng);
        const auto m = toTexels(c.cx, c.cy, c.degrees, c.sx, c.sy, c.w, c.h);
        for (std::uint8_t alpha : std::vector<std::uint8_t>{255, 254, 128, 77, 1, 0}) {
            for (Blend blend : {Blend::Over, Blend::Add, Blend::OntoBlack}) {
                const auto scalar = drawn(picture.texels, m, alpha, blend, frame, Sampler::Scalar);
                const auto fast = drawn(picture.texels, m, alpha, blend, frame, Sampler::Sse2);
                int differ = 0, changed = 0;
                for (std::size_t i = 0; i < frame.size(); ++i) {
                    differ += scalar[i] != fast[i];
                    changed += scalar[i] != frame[i];
                }
                const auto where = ::testing::Message() << c.w << "x" << c.h << " turned " << c.degrees << " scaled "
                                                        << c.sx << ", " << c.sy << " alpha " << int{alpha} << " blend "
                                                        << static_cast<int>(blend);
                EXPECT_EQ(differ, 0) << where;
                if (alpha >= 77) {
                    EXPECT_GT(changed, 0) << "the picture shows: " << where;
                }
            }
        }
    }
}

TEST(TurnedSampler, OntoBlackIsBlendingOverABlackFrameWithNothingBeneathRead) {
    std::mt19937 rng(11);
    const std::vector<std::uint32_t> black(static_cast<std::size_t>(kFrameW) * kFrameH, 0xFF000000u);
    for (const Case& c : kCases) {
        const auto picture = randomPicture(rng, c.w, c.h);
        const auto m = toTexels(c.cx, c.cy, c.degrees, c.sx, c.sy, c.w, c.h);
        for (std::uint8_t alpha : std::vector<std::uint8_t>{255, 150}) {
            for (Sampler sampler : {Sampler::Scalar, Sampler::Sse2}) {
                const auto over = drawn(picture.texels, m, alpha, Blend::Over, black, sampler);
                const auto onto = drawn(picture.texels, m, alpha, Blend::OntoBlack, randomFrame(rng), sampler);
                int differ = 0;
                for (int y = 0; y < kFrameH; ++y)
                    for (int x = 0; x < kFrameW; ++x) {
                        const bool inArea = x >= 2 && x < kFrameW - 3 && y >= 3 && y < kFrameH - 4;
                        const auto i = static_cast<std::size_t>(y * kFrameW + x);
                        if (inArea) differ += onto[i] != over[i];
                    }
                EXPECT_EQ(differ, 0) << c.w << "x" << c.h << " turned " << c.degrees << " alpha " << int{alpha}
                                     << (sampler == Sampler::Sse2 ? " (SSE2)" : " (scalar)");
            }
        }
    }
}
