// Pictures at the edges of what the headless renderer draws: a few texels,
// turned, mirrored, shrunk to nothing or grown past the frame, off it or on
// its border, at any opacity, blended or added. Each leaves every pixel
// beyond its own reach as it was and the frame opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "pictures_support.h"
#include "platform/headless/harness.h"
#include "platform/render/renderer.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;
using nz::platform_test::channel;
using nz::platform_test::writePng;

namespace {

struct Picture {
    const char* name;
    int w, h;  // texels
};
// Opaque, half and fully transparent texels side by side.
constexpr std::array kPictures{Picture{"one", 1, 1}, Picture{"column", 1, 5}, Picture{"row", 4, 1},
                               Picture{"square", 2, 2}, Picture{"patch", 5, 3}};

std::filesystem::path pictures() {
    const auto dir = std::filesystem::temp_directory_path() / "nz-picture-edges";
    std::filesystem::create_directories(dir / "images");
    const std::uint32_t colours[] = {0xFF2040FFu, 0x40E0A080u, 0x00000000u, 0xF0F0F0FFu, 0x10FF10C0u};
    for (const auto& p : kPictures) {
        std::vector<std::uint32_t> texels;
        for (int i = 0; i < p.w * p.h; ++i) texels.push_back(colours[i % 5]);
        writePng(dir / "images" / (std::string(p.name) + ".png"), p.w, p.h, texels);
    }
    return dir;
}

}  // namespace

TEST(Renderer, APictureAtAnyEdgeCaseTouchesOnlyThePixelsItReaches) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Place {
        double w, h, x, y, xScale, yScale;  // points
    };
    const Place places[] = {
        {10, 10, 160, 240, 1, 1},       {3, 7, 0, 0, 1, 1},            // inside; on the corner
        {20, 20, 320, 480, 1, 1},       {20, 20, 318, 100, 1, 1},      // far corner; across the right edge
        {9, 5, -4, 479.5, 1, 1},        {30, 30, -100, 240, 1, 1},     // the bottom left; wholly off
        {10, 10, 400, 600, 2, 2},       {8, 8, 100, 100, -1, 1},       // off beyond; mirrored
        {8, 8, 100, 100, 0.01, 0.01},   {8, 8, 50, 60, 1e-14, 20},     // a speck; a sliver
        {0.2, 0.2, 33.3, 44.4, 1, 1},   {8, 8, 200, 300, 0, 1},        // smaller than a pixel; no width
        {10, 10, 160, 240, 200, 150},   {2, 2, 160, 240, 1e6, 1e6},    // past the frame; far past
        {8, 8, 100, 100, kNaN, 1},      {8, 8, kInf, 100, 1, 1},       // undefined; infinitely far
        {8, 8, 100, 100, 1e300, 1e300}, {8, 8, 50, 60, 1e-15, 1000},  // overflowing; the thinnest sliver
    };
    const auto dir = pictures();
    for (double scale : {1.0, 321 / 320.0, 3.0}) {
        nzt::Harness h({.scale = scale, .resourceDir = dir});
        auto& d = h.runtime().display();
        auto* r = h.runtime().renderer();
        const auto origin = r->toContent(0, 0);
        const auto toPixels = display::Affine::scale(r->scale(), r->scale()) * display::Affine::translate(-origin.x, -origin.y);
        d.newRect(160, 240, 320, 480)->setFillColor(90, 90, 90);
        r->draw(d);
        const auto before = r->readPixels();
        for (const auto& picture : kPictures) {
            if (scale == 3 && picture.w * picture.h != 15) continue;  // the frame is big
            for (const Place& p : places) {
                for (double degrees : {0.0, 30.0, 90.0, 137.5}) {
                    for (double alpha : {0.0, 0.5, 1.0}) {
                        for (auto blend : {display::BlendMode::Normal, display::BlendMode::Add}) {
                            auto image = d.newImage(std::string("images/") + picture.name + ".png", p.w, p.h);
                            image->x = p.x, image->y = p.y, image->xScale = p.xScale, image->yScale = p.yScale;
                            image->rotation = degrees, image->alpha = alpha, image->blendMode = blend;
                            // Half a texel's fade beyond the picture, and a pixel for rounding.
                            const double hx = p.w / picture.w / 2, hy = p.h / picture.h / 2;
                            const auto local = display::Bounds::of(-p.w / 2 - hx, -p.h / 2 - hy, p.w / 2 + hx, p.h / 2 + hy);
                            const auto reach = (toPixels * image->localTransform()).map(local);
                            const bool bounded = std::isfinite(reach.xMin) && std::isfinite(reach.xMax) &&
                                                 std::isfinite(reach.yMin) && std::isfinite(reach.yMax);
                            r->draw(d);
                            const auto after = r->readPixels();
                            image->removeSelf();
                            ASSERT_EQ(after.w, before.w);
                            // Rows outside the reach compared whole, the rest on either side of it.
                            int strays = 0, clear = 0;
                            auto differs = [&](int y, int x0, int x1) {
                                x0 = std::clamp(x0, 0, after.w), x1 = std::clamp(x1, 0, after.w);
                                const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(after.w);
                                return x0 < x1 && !std::equal(after.argb.begin() + at + x0, after.argb.begin() + at + x1,
                                                              before.argb.begin() + at + x0);
                            };
                            for (int y = 0; y < after.h; ++y) {
                                if (!bounded || y + 2 < reach.yMin || y - 1 > reach.yMax) {
                                    strays += differs(y, 0, after.w);
                                    continue;
                                }
                                const int x0 = static_cast<int>(std::max(reach.xMin - 2, -1.0));
                                const int x1 = static_cast<int>(std::min(reach.xMax + 2, after.w + 1.0));
                                strays += differs(y, 0, x0) + differs(y, x1, after.w);
                                for (int x = std::max(x0, 0); x < std::min(x1, after.w); ++x)
                                    clear += channel(after.at(x, y), 24) != 255;
                            }
                            const auto where = ::testing::Message()
                                               << picture.name << " " << p.w << "x" << p.h << " at " << p.x << ", "
                                               << p.y << " scaled " << p.xScale << ", " << p.yScale << " turned "
                                               << degrees << " alpha " << alpha << " blend "
                                               << static_cast<int>(blend) << " frame scale " << scale;
                            EXPECT_EQ(strays, 0) << "rows changed beyond the reach of " << where;
                            EXPECT_EQ(clear, 0) << "see-through pixels from " << where;
                        }
                    }
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Renderer, AnUprightPictureShrunkManyTimesShowsTheSameAcrossTheFrame) {
    // A gradient shrunk 48 times to 2 x 2 pixels, once near the top left corner
    // and once near the bottom right, after eight other sizes of it are kept.
    const auto dir = std::filesystem::temp_directory_path() / "nz-picture-shrunk";
    std::filesystem::create_directories(dir / "images");
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            texels.push_back(static_cast<std::uint32_t>(x * 255 / 95) << 24 | static_cast<std::uint32_t>(y * 255 / 95) << 16 |
                             0x80FFu);
    writePng(dir / "images/gradient.png", 96, 96, texels);
    nzt::Harness h({.scale = 3, .resourceDir = dir});
    auto& d = h.runtime().display();
    d.newRect(160, 240, 320, 480)->setFillColor(90, 90, 90);
    for (int size = 10; size < 18; ++size) d.newImage("images/gradient.png", size, size)->x = 60;
    for (double at : {10.0, 300.0}) {
        auto probe = d.newImage("images/gradient.png", 2 / 3.0, 2 / 3.0);
        probe->x = probe->y = at;
    }
    auto* r = h.runtime().renderer();
    r->draw(d);
    const auto px = r->readPixels();
    ASSERT_EQ(px.w, 960);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_NE(px.at(29 + i, 29 + j), 0xFF5A5A5Au) << "the first probe shows";
            EXPECT_EQ(px.at(899 + i, 899 + j), px.at(29 + i, 29 + j)) << "pixel " << i << ", " << j;
        }
    }
    std::filesystem::remove_all(dir);
}
