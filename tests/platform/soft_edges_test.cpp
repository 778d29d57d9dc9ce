// Soft-edged pictures, faded, scaled and turned, through every way the
// renderer draws them (composited upright or turned; tinted, through SDL's
// software renderer as blits, turned copies or cells) show no straight edge
// that their own texels lack: two neighbouring pixels differ by no more than
// the texels both are drawn from, beyond rounding, along no run of a row or
// of a column.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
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

namespace fs = std::filesystem;

constexpr int kGrey = 70;      // the background's channels
constexpr int kRounding = 6;   // what rounding and SDL's straight-alpha filtering may add to a step
constexpr int kStraight = 4;   // so many steps too large in a line make a straight edge

struct Soft {
    std::string file;
    double w, h;  // points
    std::optional<display::SourceRect> frame;
};

// Two of our own, 1x and @2x: a soft blob, and a sheet of two frames, the
// blob beside a solid block that filtering must not reach into.
void writeOwnPictures(const fs::path& images) {
    for (int k : {1, 2}) {
        const std::string at = k == 2 ? "@2x" : "";
        const int n = 24 * k, f = 20 * k;
        auto blob = [](int size, int x, int y) -> std::uint32_t {
            const double c = size / 2.0, r = std::hypot(x + 0.5 - c, y + 0.5 - c) / (c - 2.0 * size / 24);
            const double a = r >= 1 ? 0 : (1 - r * r) * (1 - r * r);
            const auto g = static_cast<std::uint32_t>(150 + 100 * a);
            return g << 24 | 210u << 16 | static_cast<std::uint32_t>(255 - x * 100 / size) << 8 |
                   static_cast<std::uint32_t>(std::lround(a * 240));
        };
        std::vector<std::uint32_t> soft, sheet;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) soft.push_back(blob(n, x, y));
        for (int y = 0; y < f; ++y)
            for (int x = 0; x < 2 * f; ++x) sheet.push_back(x < f ? blob(f, x, y) : 0xFF2020FFu);
        writePng(images / ("soft" + at + ".png"), n, n, soft);
        writePng(images / ("sheet" + at + ".png"), 2 * f, f, sheet);
    }
}

// The pictures, ours and the game's soft ones, in a resource folder of their own.
fs::path softPictures(const std::vector<Soft>& built) {
    const auto dir = fs::temp_directory_path() / "nz-soft-edges";
    fs::create_directories(dir / "images");
    writeOwnPictures(dir / "images");
    for (const auto& s : built) {
        for (const std::string at : {"", "@2x"}) {
            fs::path file = s.file;
            file.replace_filename(file.stem().string() + at + file.extension().string());
            fs::create_directories((dir / file).parent_path());
            fs::copy_file(nzt::Harness::builtResources() / file, dir / file, fs::copy_options::overwrite_existing);
        }
    }
    return dir;
}

std::shared_ptr<display::Image> place(display::Display& d, const Soft& s) {
    auto image = d.newImage(s.file, s.w, s.h);
    if (s.frame) image->setFrame(s.frame);
    return image;
}

// A picture's premultiplied texels (r, g, b, a), read from a copy drawn
// upright at its own size over black and over white; transparent beyond its
// edges, out to `kMargin` texels.
struct OwnTexels {
    static constexpr int kMargin = 4;
    int w = 0, h = 0;
    std::vector<std::array<int, 4>> at;  // (w + 2 margins) x (h + 2 margins)
    const std::array<int, 4>& texel(int x, int y) const {
        return at[static_cast<std::size_t>((y + kMargin) * (w + 2 * kMargin) + x + kMargin)];
    }
};

OwnTexels ownTexels(nzt::Harness& h, const Soft& s) {
    auto& d = h.runtime().display();
    auto* r = h.runtime().renderer();
    auto backdrop = d.newRect(160, 240, 320, 480);
    auto image = place(d, s);
    image->x = s.w / 2, image->y = s.h / 2;
    image->toFront();
    backdrop->setFillColor(0, 0, 0);
    r->draw(d);
    const auto black = r->readPixels();
    backdrop->setFillColor(255, 255, 255);
    r->draw(d);
    const auto white = r->readPixels();
    image->removeSelf();
    backdrop->removeSelf();
    OwnTexels t;
    t.w = static_cast<int>(std::lround(s.w * r->scale()));
    t.h = static_cast<int>(std::lround(s.h * r->scale()));
    t.at.assign(static_cast<std::size_t>((t.w + 2 * OwnTexels::kMargin) * (t.h + 2 * OwnTexels::kMargin)), {0, 0, 0, 0});
    for (int y = 0; y < t.h; ++y) {
        for (int x = 0; x < t.w; ++x) {
            auto& texel = const_cast<std::array<int, 4>&>(t.texel(x, y));
            for (int c = 0; c < 3; ++c) texel[c] = channel(black.at(x, y), 16 - 8 * c);
            texel[3] = 255 - (channel(white.at(x, y), 8) - channel(black.at(x, y), 8));
        }
    }
    return t;
}

struct Way {
    double scale, degrees, alpha;
    int tint;  // 255: composited; below it goes through SDL's software renderer
    display::BlendMode blend;
};

// The longest run of pixels, along one row or one column, each of which steps
// to its neighbour across the run's line by more than the texels both are
// drawn from allow.
int longestStraightStep(const render::Pixels& px, const OwnTexels& t, const display::Affine& toTexels,
                        const display::Bounds& reach, const Way& way) {
    // What each texel (and the clear margin around it) shows over the grey, per channel.
    const int gw = t.w + 2 * OwnTexels::kMargin, gh = t.h + 2 * OwnTexels::kMargin;
    std::vector<std::array<int, 3>> shown(static_cast<std::size_t>(gw * gh));
    for (int y = -OwnTexels::kMargin; y < t.h + OwnTexels::kMargin; ++y) {
        for (int x = -OwnTexels::kMargin; x < t.w + OwnTexels::kMargin; ++x) {
            const auto& p = t.texel(x, y);
            auto& v = shown[static_cast<std::size_t>((y + OwnTexels::kMargin) * gw + x + OwnTexels::kMargin)];
            for (int c = 0; c < 3; ++c) {
                const double colour = way.alpha * p[c] * way.tint / 255.0;
                v[c] = static_cast<int>(std::lround(way.blend == display::BlendMode::Add
                                                        ? std::min(255.0, kGrey + colour)
                                                        : colour + kGrey * (1 - way.alpha * p[3] / 255.0)));
            }
        }
    }
    // The least and most of it over the 5 x 5 texels around each texel.
    auto spread = [&](bool most) {
        std::vector<std::array<int, 3>> across(shown.size()), out(shown.size());
        auto pick = [most](int a, int b) { return most ? std::max(a, b) : std::min(a, b); };
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                for (int c = 0; c < 3; ++c) {
                    int v = shown[static_cast<std::size_t>(y * gw + x)][c];
                    for (int dx = -2; dx <= 2; ++dx)
                        v = pick(v, shown[static_cast<std::size_t>(y * gw + std::clamp(x + dx, 0, gw - 1))][c]);
                    across[static_cast<std::size_t>(y * gw + x)][c] = v;
                }
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                for (int c = 0; c < 3; ++c) {
                    int v = across[static_cast<std::size_t>(y * gw + x)][c];
                    for (int dy = -2; dy <= 2; ++dy)
                        v = pick(v, across[static_cast<std::size_t>(std::clamp(y + dy, 0, gh - 1) * gw + x)][c]);
                    out[static_cast<std::size_t>(y * gw + x)][c] = v;
                }
        return out;
    };
    const auto highest = spread(true), lowest = spread(false);
    // The texel a pixel's sample starts from (its bilinear's first), in the grid.
    auto base = [&](int x, int y) {
        const auto s = toTexels.apply({x + 0.5, y + 0.5});
        auto cell = [](double v, int n) {
            return std::clamp(static_cast<int>(std::floor(v - 0.5)), -OwnTexels::kMargin, n + OwnTexels::kMargin - 1) +
                   OwnTexels::kMargin;
        };
        return static_cast<std::size_t>(cell(s.y, t.h) * gw + cell(s.x, t.w));
    };
    auto tooSteep = [&](int x0, int y0, int x1, int y1) {
        const auto a = base(x0, y0), b = base(x1, y1);
        for (int c = 0; c < 3; ++c) {
            const int allowed = std::max(highest[a][c], highest[b][c]) - std::min(lowest[a][c], lowest[b][c]);
            const int step = std::abs(channel(px.at(x0, y0), 16 - 8 * c) - channel(px.at(x1, y1), 16 - 8 * c));
            if (step > allowed + kRounding) return true;
        }
        return false;
    };
    const int x0 = std::max(0, static_cast<int>(reach.xMin) - 3), x1 = std::min(px.w - 2, static_cast<int>(reach.xMax) + 3);
    const int y0 = std::max(0, static_cast<int>(reach.yMin) - 3), y1 = std::min(px.h - 2, static_cast<int>(reach.yMax) + 3);
    int longest = 0;
    for (int y = y0; y <= y1; ++y) {  // steps down, in a row
        for (int x = x0, run = 0; x <= x1; ++x) {
            run = tooSteep(x, y, x, y + 1) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    for (int x = x0; x <= x1; ++x) {  // steps across, in a column
        for (int y = y0, run = 0; y <= y1; ++y) {
            run = tooSteep(x, y, x + 1, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

}  // namespace

TEST(Renderer, SoftPicturesShowNoStraightEdgeTheirTexelsLackAlongAnyDrawPath) {
    const std::vector<Soft> game = {
        {"images/ui/smoke1_light_dark.png", 32, 32, std::nullopt},
        {"images/levels/explosion.png", 93, 100, display::SourceRect{0, 400, 93, 100}},  // the smoke, late
        {"images/particles/electric_spark_small.png", 4, 16, std::nullopt},             // sparks
        {"images/particles/tail_blue.png", 32, 128, std::nullopt},                      // comet tails
        {"images/particles/colored_stars.png", 128, 128, std::nullopt},                 // fairy dust
        {"images/particles/bubble.png", 16, 16, std::nullopt},
    };
    std::vector<Soft> pictures = {{"images/soft.png", 24, 24, std::nullopt},
                                  {"images/sheet.png", 20, 20, display::SourceRect{0, 0, 20, 20}}};
    pictures.insert(pictures.end(), game.begin(), game.end());
    const auto dir = softPictures(game);
    const Way shapes[] = {
        {1, 0, 1, 0, {}},     {2.6, 0, 0.45, 0, {}}, {0.55, 0, 0.8, 0, {}},  // upright: copied, grown, shrunk
        {1.7, 33, 0.6, 0, {}}, {3.1, 90, 0.3, 0, {}}, {0.8, 150, 1, 0, {}},  // turned
    };
    for (double frameScale : {1.0, 2.0}) {
        nzt::Harness h({.scale = frameScale, .resourceDir = dir});
        auto& d = h.runtime().display();
        auto* r = h.runtime().renderer();
        const auto toPixels = display::Affine::scale(r->scale(), r->scale());
        for (const Soft& soft : pictures) {
            const OwnTexels own = ownTexels(h, soft);
            ASSERT_GT(own.w, 0) << soft.file;
            auto backdrop = d.newRect(160, 240, 320, 480);
            backdrop->setFillColor(kGrey, kGrey, kGrey);
            for (Way way : shapes) {
                for (int tint : {255, 250}) {
                    for (auto blend : {display::BlendMode::Normal, display::BlendMode::Add}) {
                        way.tint = tint, way.blend = blend;
                        auto image = place(d, soft);
                        image->x = 160, image->y = 240;
                        image->xScale = image->yScale = way.scale;
                        image->rotation = way.degrees;
                        image->alpha = way.alpha;
                        image->blendMode = blend;
                        image->setFillColor(tint, tint, tint);
                        r->draw(d);
                        const auto px = r->readPixels();
                        const auto toScreen = toPixels * image->localTransform();
                        image->removeSelf();
                        // Local points -> texels, and the pixels the picture reaches.
                        const auto b = image->localBounds();
                        const auto toTexels = display::Affine::scale(own.w / b.width(), own.h / b.height()) *
                                              display::Affine::translate(-b.xMin, -b.yMin) * toScreen.inverse();
                        const auto reach = toScreen.map(b);
                        EXPECT_LT(longestStraightStep(px, own, toTexels, reach, way), kStraight)
                            << soft.file << " scaled " << way.scale << " turned " << way.degrees << " alpha "
                            << way.alpha << " tint " << tint << " blend " << static_cast<int>(blend) << " frame scale "
                            << frameScale;
                    }
                }
            }
            backdrop->removeSelf();
        }
    }
    fs::remove_all(dir);
}
