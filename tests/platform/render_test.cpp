// The software renderer: large turned pictures at every scale, smooth turned
// edges, rectangles on the pixels they cover, the whole content fitted into
// any output, and textures ready before the first draw, or read ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pictures_support.h"
#include "platform/headless/harness.h"
#include "platform/render/renderer.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;
using nz::platform_test::channel;

namespace {

render::Pixels drawn(nzt::Harness& h) {
    auto* r = h.runtime().renderer();
    r->draw(h.runtime().display());
    return r->readPixels();
}

// The spiral backdrop as a level shows it: 581 points square, turned, at four
// fifths. Tinted, it goes as triangles (the way of a window's software renderer).
render::Pixels turnedSpiral(double scale, double degrees, int tint) {
    nzt::Harness h(nzt::HarnessOptions{.scale = scale});
    auto spiral = h.runtime().display().newImage("images/backgrounds/spiral.jpg", 480, 480);
    spiral->setFillColor(tint, tint, tint);
    spiral->x = 160;
    spiral->y = 240;
    spiral->xScale = spiral->yScale = 1.21;
    spiral->rotation = degrees;
    spiral->alpha = 0.8;
    return drawn(h);
}

// How far a big frame, shrunk by `factor` (box average), is from a small one:
// the mean channel difference and the worst over 16-pixel squares.
std::pair<double, double> difference(const render::Pixels& small, const render::Pixels& big, int factor) {
    constexpr int kSquare = 16;
    double total = 0, worst = 0;
    for (int sy = 0; sy < small.h; sy += kSquare) {
        for (int sx = 0; sx < small.w; sx += kSquare) {
            double square = 0;
            int n = 0;
            for (int y = sy; y < std::min(sy + kSquare, small.h); ++y) {
                for (int x = sx; x < std::min(sx + kSquare, small.w); ++x, ++n) {
                    for (int shift : {0, 8, 16}) {
                        int sum = 0;
                        for (int dy = 0; dy < factor; ++dy)
                            for (int dx = 0; dx < factor; ++dx)
                                sum += channel(big.at(x * factor + dx, y * factor + dy), shift);
                        square += std::abs(sum / (factor * factor) - channel(small.at(x, y), shift)) / 3.0;
                    }
                }
            }
            total += square;
            worst = std::max(worst, square / n);
        }
    }
    return {total / (small.w * small.h), worst};
}

}  // namespace

TEST(Renderer, ATurnedFullScreenPictureAtScaleTwoOrThreeIsTheScaleOnePictureEnlarged) {
    for (int tint : {255, 250}) {
        for (double degrees : {30.0, 45.0, 100.0, 217.0}) {
            auto small = turnedSpiral(1, degrees, tint);
            ASSERT_EQ(small.w, 320);
            for (int factor : {2, 3}) {
                auto big = turnedSpiral(factor, degrees, tint);
                ASSERT_EQ(big.w, 320 * factor);
                auto [mean, worst] = difference(small, big, factor);
                EXPECT_LT(mean, 6) << degrees << " degrees at scale " << factor << ", tint " << tint;
                EXPECT_LT(worst, 24) << degrees << " degrees at scale " << factor << ", tint " << tint
                                     << ": a patch of wrong pixels";
            }
        }
    }
}

TEST(Renderer, ATurnedImageIsFilteredNotPickedPixelByPixel) {
    // Upright at its own size, the icon shows exactly its own colours; turned
    // and filtered, most of its pixels are blends of neighbouring ones.
    auto icon = [](double degrees) {
        nzt::Harness h;
        auto image = h.runtime().display().newImage("images/shapes/apple.png");
        image->x = 160;
        image->y = 240;
        image->rotation = degrees;
        return drawn(h);
    };
    auto upright = icon(0);
    std::set<std::uint32_t> own(upright.argb.begin(), upright.argb.end());
    auto turned = icon(30);
    int shown = 0, blended = 0;
    for (auto p : turned.argb) {
        if ((p & 0xFFFFFF) == 0) continue;
        ++shown;
        if (!own.contains(p)) ++blended;
    }
    ASSERT_GT(shown, 1000);
    EXPECT_GT(blended, shown / 6) << blended << " of " << shown << " pixels are blends";
}

TEST(Renderer, RectanglesFillThePixelsWhoseCentresTheyCover) {
    struct Case {
        double x, y, w, h, rotation;
        int x0, y0, x1, y1;  // first and last pixel filled
    };
    const Case cases[] = {
        {15, 25, 10, 10, 0, 10, 20, 19, 29},      // edges on pixel borders
        {15, 25, 11.4, 9.6, 0, 9, 20, 20, 29},    // edges between centres
        {15, 25, 10, 20, 90, 5, 20, 24, 29},      // a quarter turn swaps the sides
    };
    for (const Case& c : cases) {
        nzt::Harness h;
        auto rect = h.runtime().display().newRect(c.x, c.y, c.w, c.h);
        rect->rotation = c.rotation;
        rect->setFillColor(255, 0, 0);
        auto px = drawn(h);
        for (int y = c.y0 - 2; y <= c.y1 + 2; ++y) {
            for (int x = c.x0 - 2; x <= c.x1 + 2; ++x) {
                bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                EXPECT_EQ(channel(px.at(x, y), 16) == 255, inside) << "pixel " << x << ", " << y << " of the rect at "
                                                                   << c.x << ", " << c.y << " turned " << c.rotation;
            }
        }
    }
}

TEST(Renderer, TheWholeContentFitsAnyOutputScaledEvenlyAndCentred) {
    struct Case {
        int w, h;
        double scale, left, top;  // output pixels per point, and where the content's corner lands
    };
    const Case cases[] = {
        {320, 480, 1, 0, 0}, {1000, 700, 700.0 / 480, (1000 - 320 * 700.0 / 480) / 2, 0},
        {1280, 1024, 1024.0 / 480, (1280 - 320 * 1024.0 / 480) / 2, 0}, {400, 900, 1.25, 0, (900 - 600) / 2.0},
    };
    for (const Case& c : cases) {
        nzt::Harness h;
        auto* r = h.runtime().renderer();
        r->resize(c.w, c.h);
        EXPECT_DOUBLE_EQ(r->scale(), c.scale) << c.w << " x " << c.h;
        auto corner = r->toContent(c.left, c.top);
        EXPECT_NEAR(corner.x, 0, 1e-9);
        EXPECT_NEAR(corner.y, 0, 1e-9);
        auto far = r->toContent(c.w - c.left, c.h - c.top);
        EXPECT_NEAR(far.x, 320, 1e-9);
        EXPECT_NEAR(far.y, 480, 1e-9);
    }
}

TEST(Renderer, AnImagesTextureIsLoadedWhenTheImageIsMade) {
    nzt::Harness h;
    auto* r = h.runtime().renderer();
    auto before = r->cachedTextures();
    h.runtime().display().newImage("images/backgrounds/spiral.jpg", 480, 480);
    EXPECT_EQ(r->cachedTextures(), before + 1) << "loaded before any draw";
    h.runtime().display().newImage("images/backgrounds/spiral.jpg", 100, 100);
    EXPECT_EQ(r->cachedTextures(), before + 1) << "one texture for one file";
}

TEST(Renderer, ImagesReadAheadGetTheirTexturesInTheFramesAfterAFewAFrame) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto* r = h.runtime().renderer();
    // Files are read on other threads: frames are drawn until all are in.
    auto drawUntilMade = [&] {
        std::vector<std::size_t> madeEachFrame;
        for (int draws = 0; r->texturesWarming() > 0 && draws < 100000; ++draws) {
            const std::size_t before = r->imageTexturesMade();
            std::this_thread::yield();
            r->draw(d);
            if (r->imageTexturesMade() != before) madeEachFrame.push_back(r->imageTexturesMade() - before);
        }
        return madeEachFrame;
    };
    d.newImage("images/ui/tab.png", 70, 35)->isVisible = false;  // shown only later
    auto masked = d.newImage("images/backgrounds/background.png", 320, 480);
    masked->setMask(d.resolveImage("images/backgrounds/mask.png"));  // drawn masked from the first frame
    for (const char* colour : {"black", "blue", "green", "orange", "pink", "purple"})
        d.prepareImage(std::string("images/levels/ball_") + colour + ".png");  // no image shows these yet
    d.prepareImage("images/levels/none.png");
    const auto made = drawUntilMade();
    EXPECT_EQ(r->texturesWarming(), 0u);
    EXPECT_EQ(r->imageTexturesMade(), 1u + 1u + 6u) << "the tab, the masked picture and the balls; never the unmasked one";
    EXPECT_LE(*std::max_element(made.begin(), made.end()), 4u) << "a few a frame";
    EXPECT_EQ(h.consoleLines().size(), 0u) << "a file missing ahead is the business of the image that shows it";

    // Read ahead masked, a masked picture made later finds its texture made.
    d.prepareImage("images/backgrounds/background2.png", "images/backgrounds/mask.png");
    drawUntilMade();
    const std::size_t ahead = r->imageTexturesMade();
    d.newMaskedImage("images/backgrounds/background2.png", "images/backgrounds/mask.png", 320, 480);
    r->draw(d);
    EXPECT_EQ(r->imageTexturesMade(), ahead);

    // A picture whose image went before any frame showed it is still made when read ahead later.
    d.newImage("images/ui/hand.png", 78, 40)->removeSelf();
    for (int f = 0; f < 3; ++f) r->draw(d);
    d.prepareImage("images/ui/hand.png");
    drawUntilMade();
    EXPECT_EQ(r->imageTexturesMade(), ahead + 1);
}

TEST(Renderer, APictureTurnedByRightAnglesIsTheUprightPictureTurnedBlendedOrAdded) {
    // Centred on whole pixels, a quarter or half turn lands every texel on a
    // pixel, so the turned frame is the upright one turned, to rounding.
    auto picture = [](int degrees, display::BlendMode blend, double alpha) {
        nzt::Harness h;
        auto& d = h.runtime().display();
        d.newRect(160, 240, 320, 480)->setFillColor(90, 90, 90);
        auto comet = d.newImage("images/particles/comet_blue.png", 64, 256);
        comet->x = 160;
        comet->y = 240;
        comet->rotation = degrees;
        comet->blendMode = blend;
        comet->alpha = alpha;
        return drawn(h);
    };
    // Where the pixel (x, y) goes, turned clockwise about (160, 240).
    auto turn = [](int degrees, int x, int y) -> std::pair<int, int> {
        if (degrees == 90) return {399 - y, x + 80};
        if (degrees == 180) return {319 - x, 479 - y};
        return {y - 80, 399 - x};
    };
    for (auto blend : {display::BlendMode::Normal, display::BlendMode::Add}) {
        for (double alpha : {1.0, 0.5}) {
            const auto upright = picture(0, blend, alpha);
            for (int degrees : {90, 180, 270}) {
                const auto turned = picture(degrees, blend, alpha);
                int shown = 0, off = 0;
                for (int y = 112; y < 368; ++y) {
                    for (int x = 128; x < 192; ++x) {
                        const auto [tx, ty] = turn(degrees, x, y);
                        const auto p = upright.at(x, y), q = turned.at(tx, ty);
                        if (channel(p, 0) != 90) ++shown;
                        for (int shift : {0, 8, 16})
                            if (std::abs(channel(p, shift) - channel(q, shift)) > 2) ++off;
                    }
                }
                ASSERT_GT(shown, 2000) << "the picture shows";
                EXPECT_LT(off, shown / 50) << degrees << " degrees, blend " << static_cast<int>(blend) << ", alpha "
                                           << alpha;
            }
        }
    }
}

TEST(Renderer, NothingAnEarlierFrameDrewIsLeftWhateverComesFirst) {
    // After a resize the content has margins: they turn black and stay so; the
    // content starts black whether its first picture is turned, upright,
    // tinted or not there at all.
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto* r = h.runtime().renderer();
    auto white = d.newRect(160, 240, 320, 480);
    white->setFillColor(255, 255, 255);
    ASSERT_EQ(drawn(h).at(0, 0), 0xFFFFFFFFu);
    r->resize(300, 400);  // content 266.7 x 400 from x 16.7, margins beside it
    struct Frame {
        const char* what;
        double degrees;  // of the bubble at the content's centre; NaN: none
        int tint;
        bool whiteFirst;
    };
    const double none = std::nan("");
    const Frame frames[] = {{"the white content", none, 255, true}, {"a turned picture first", 30, 255, false},
                            {"nothing", none, 255, false},           {"the white content again", none, 255, true},
                            {"an upright picture first", 0, 255, false}, {"a tinted turned picture first", 30, 200, false}};
    for (const Frame& f : frames) {
        white->isVisible = f.whiteFirst;
        std::shared_ptr<display::Image> bubble;
        if (!std::isnan(f.degrees)) {
            bubble = d.newImage("images/particles/bubble.png", 16, 16);
            bubble->x = 160, bubble->y = 240, bubble->rotation = f.degrees;
            bubble->setFillColor(f.tint, f.tint, f.tint);
        }
        const auto px = drawn(h);
        const bool shown = bubble != nullptr;
        if (bubble) bubble->removeSelf();
        const auto origin = r->toContent(0, 0);
        int wrong = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 300; ++x) {
                const auto p = r->toContent(x + 0.5, y + 0.5);
                const bool content = p.x >= 0 && p.x < 320 && p.y >= 0 && p.y < 480;
                const bool nearBubble = std::abs(p.x - 160) < 14 && std::abs(p.y - 240) < 14;
                if (nearBubble && shown) continue;
                const std::uint32_t want = content && f.whiteFirst ? 0xFFFFFFFFu : 0xFF000000u;
                wrong += px.at(x, y) != want;
            }
        }
        EXPECT_EQ(wrong, 0) << f.what << " (content from " << -origin.x << ", " << -origin.y << ")";
    }
}
