// The scene graph: transforms and bounds through nested groups, reference
// points, stacking, removal, image files and the fonts' fallback and ink.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/headless/harness.h"
#include "platform/render/renderer.h"
#include "platform/trace/tree_dump.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;
using display::Point;

namespace {

void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

}  // namespace

TEST(Display, NestedGroupsComposeTranslateRotateScale) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto outer = d.newGroup();
    outer->x = 100;
    outer->y = 50;
    outer->rotation = 90;  // clockwise: +x becomes +y
    auto inner = d.newGroup(outer.get());
    inner->x = 10;
    inner->xScale = 2;
    inner->yScale = 3;
    auto rect = d.newRect(5, 0, 4, 2, inner.get());

    struct Case {
        Point local;
        Point content;
    };
    // rect centre (5,0) in inner -> (10,0) scaled -> outer (20,0) -> rotated (0,20) -> (100,70)
    for (auto c : {Case{{0, 0}, {100, 70}}, Case{{2, 0}, {100, 74}}, Case{{0, 1}, {97, 70}}}) {
        expectNear(rect->localToContent(c.local), c.content);
        expectNear(rect->contentToLocal(c.content), c.local);
    }
    auto b = rect->contentBounds();
    EXPECT_NEAR(b.xMin, 97, 1e-9);
    EXPECT_NEAR(b.xMax, 103, 1e-9);
    EXPECT_NEAR(b.yMin, 66, 1e-9);
    EXPECT_NEAR(b.yMax, 74, 1e-9);
    // A group's size is its children's, in its own coordinates.
    EXPECT_NEAR(outer->width(), 8, 1e-9);
    EXPECT_NEAR(outer->height(), 6, 1e-9);
}

TEST(Display, ReferencePointKeepsTheObjectInPlace) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto r = d.newRect(160, 240, 100, 40);
    r->setReferencePoint(display::ReferencePoint::BottomCenter);
    EXPECT_DOUBLE_EQ(r->x, 160);
    EXPECT_DOUBLE_EQ(r->y, 260);
    r->rotation = 180;  // turns about its bottom centre
    auto b = r->contentBounds();
    EXPECT_NEAR(b.yMin, 260, 1e-9);
    EXPECT_NEAR(b.yMax, 300, 1e-9);
    // A custom point from the centre: 4 right and 16 down.
    auto s = d.newRect(0, 0, 10, 10);
    s->setReference(4, 16);
    s->x = 50;
    s->y = 50;
    expectNear(s->localToContent({0, 0}), {46, 34});
}

TEST(Display, InsertMovesBetweenGroupsAndStacks) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto a = d.newGroup();
    auto b = d.newGroup();
    auto r1 = d.newRect(0, 0, 1, 1, a.get());
    auto r2 = d.newRect(0, 0, 1, 1, a.get());
    auto r3 = d.newRect(0, 0, 1, 1, a.get());
    r1->toFront();
    EXPECT_EQ(a->child(2), r1);
    r3->toBack();
    EXPECT_EQ(a->child(0), r3);
    b->insert(r2);
    EXPECT_EQ(a->numChildren(), 2u);
    EXPECT_EQ(r2->parent(), b.get());
    b->insert(0, r1);
    EXPECT_EQ(b->child(0), r1);
    a->insert(a);  // refused: no group inside itself
    b->insert(a);
    a->insert(b);  // refused: b holds a
    EXPECT_EQ(b->parent(), h.runtime().display().stagePtr().get());
}

TEST(Display, DetachingSeveralChildrenAtOnceKeepsTheOthersInOrder) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto g = d.newGroup();
    std::vector<std::shared_ptr<display::DisplayObject>> r;
    for (int i = 0; i < 5; ++i) r.push_back(d.newRect(i, 0, 1, 1, g.get()));
    auto elsewhere = d.newRect(0, 0, 1, 1);
    std::vector<display::DisplayObject*> leaving{r[3].get(), elsewhere.get(), r[0].get(), nullptr};
    g->detachChildren(leaving);
    ASSERT_EQ(g->numChildren(), 3u);
    EXPECT_EQ(g->child(0), r[1]);
    EXPECT_EQ(g->child(1), r[2]);
    EXPECT_EQ(g->child(2), r[4]);
    for (int i : {0, 3}) {
        EXPECT_EQ(r[i]->parent(), nullptr);
        EXPECT_FALSE(r[i]->isRemoved()) << "detached, not removed";
    }
    EXPECT_EQ(elsewhere->parent(), &d.stage()) << "not a child: left alone";
    g->insert(0, r[3]);
    EXPECT_EQ(g->child(0), r[3]);
}

TEST(Display, RemovalIsFinalRecursiveAndRunsHooksOnce) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto g = d.newGroup();
    auto child = d.newCircle(0, 0, 5, g.get());
    int hooks = 0;
    child->onRemove([&](display::DisplayObject&) { ++hooks; });
    child->setTouchListener([keep = child](const display::TouchEvent&) { return keep != nullptr; });  // a cycle
    g->removeSelf();
    g->removeSelf();
    EXPECT_TRUE(g->isRemoved());
    EXPECT_TRUE(child->isRemoved());
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(child->touchListener());  // the cycle is broken
    EXPECT_EQ(g->parent(), nullptr);
    d.stage().insert(child);  // a removed object is not put back
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(Display, ImagesPickTheDoubleFileAndReportMissingOnes) {
    auto res = std::filesystem::temp_directory_path() / "nz-display-images";
    std::filesystem::create_directories(res / "images");
    // Real pictures of the build under other names: a PNG's size is read from
    // its header, another file's by decoding it.
    const auto built = nzt::Harness::builtResources() / "images";
    const std::pair<const char*, const char*> copies[] = {
        {"ui/logo.png", "a.png"}, {"ui/logo@2x.png", "a@2x.png"}, {"ui/logo.png", "b.png"},
        {"backgrounds/spiral.jpg", "c.jpg"}, {"ui/logo.png", "e.png"}};
    for (const auto& [from, to] : copies)
        std::filesystem::copy_file(built / from, res / "images" / to, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(res / "images/d.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";  // a signature and nothing more
    std::filesystem::resize_file(res / "images/e.png", 64);  // its header whole, its pixels cut off
    for (double scale : {1.0, 2.0}) {
        nzt::Harness h({.scale = scale, .resourceDir = res});
        auto& d = h.runtime().display();
        auto a = d.newImage("images/a.png", 15, 10);
        EXPECT_EQ(a->pixelScale(), scale >= 2 ? 2 : 1);
        EXPECT_TRUE(a->file().ends_with(scale >= 2 ? "a@2x.png" : "a.png"));
        EXPECT_DOUBLE_EQ(a->width(), 15);
        auto b = d.newImage("images/b.png");  // no @2x file: the plain one at its own size
        EXPECT_EQ(b->pixelScale(), 1);
        EXPECT_DOUBLE_EQ(b->width(), 90);
        EXPECT_DOUBLE_EQ(d.newImage("images/c.jpg")->height(), 480);
        EXPECT_DOUBLE_EQ(d.newImage("images/d.png")->width(), 0);  // unreadable: no size
        EXPECT_DOUBLE_EQ(d.newImage("images/e.png")->width(), 90);  // drawn, it will say it cannot be read
        auto missing = d.newImage("images/none.png", 10, 10);
        EXPECT_FALSE(missing->isValid());
        EXPECT_EQ(h.consoleLines().back(), "Image not found: images/none.png");
        EXPECT_TRUE(h.screenshot(h.documentsDir() / "shot.png"));  // drawing a missing image is harmless
    }
    std::filesystem::remove_all(res);
}

TEST(Display, AMissingResourcesFolderIsNamedInOneLineAtStartUp) {
    const auto gone = std::filesystem::temp_directory_path() / "nz-no-such-resources";
    for (const auto& dir : {nzt::Harness::builtResources(), gone}) {
        SCOPED_TRACE(dir.string());
        nzt::Harness h({.resourceDir = dir});
        h.runtime().display().newImage("images/none.png", 10, 10);
        const auto& lines = h.consoleLines();
        const auto named = std::count(lines.begin(), lines.end(),
                                      "Resources folder " + gone.string() +
                                          " not found; pictures, sounds and shapes will be missing");
        EXPECT_EQ(named, dir == gone ? 1 : 0);
        EXPECT_EQ(lines.back(), "Image not found: images/none.png");  // the run goes on without them
    }
}

TEST(Fonts, AMissingFamilyFallsBackAndAMissingFallbackStillDrawsInSomeInstalledFont) {
    struct Case {
        const char* fallback;
        const char* line;  // the console line for a family nobody has
        bool anyFamily;    // the fallback is missing too
    };
    for (const Case& c : {Case{"DejaVu Sans", "Font \"Gone\" not found; using DejaVu Sans", false},
                          Case{"No Such Fallback Qz", "Font \"Gone\" not found, nor No Such Fallback Qz; using ", true}}) {
        SCOPED_TRACE(c.fallback);
        nzt::Harness h;
        auto& fonts = h.runtime().display().fonts();
        fonts.setFallback(c.fallback);
        fonts.addAlias("Gone", "No Such Family Qz");
        auto file = fonts.fileFor("Gone");
        EXPECT_FALSE(file.empty());
        EXPECT_EQ(h.consoleLines().back().rfind(c.line, 0), 0u) << h.consoleLines().back();
        if (c.anyFamily) {
            EXPECT_TRUE(h.consoleLines().back().ends_with(file));
        }
        EXPECT_GT(fonts.measure("Gone", 20, "Hello").width, 0);
        EXPECT_NE(fonts.open("Gone", 20), nullptr);
    }
}

// A text's ink in the display tree's dump is where the renderer draws its
// glyphs, for a sharp text (made at twice its size, shown at half) and a plain
// one, at 1x, 2x and a window's 2.25x, whatever sits high, low or on several
// lines; a blank text has none. The renderer puts the box's edges on whole
// pixels, which moves an edge up to a pixel and a half; the glyphs of another
// pixel size than the one drawn are off by more (small texts by up to 3.5).
TEST(Fonts, ATextsInkIsWhereItsGlyphsAreDrawnAtEachScale) {
    constexpr double kPlacement = 1.5;  // pixels
    for (const double scale : {1.0, 2.0, 2.25}) {
        for (const double shown : {0.5, 1.0}) {
            for (const char* text : {"Hx", ".", "'", "Q,j", "\xC3\x84_", "W\nI i"}) {
                SCOPED_TRACE(std::string(text) + " shown at " + std::to_string(shown) + " at " + std::to_string(scale));
                nzt::Harness h(nzt::HarnessOptions{.scale = scale});
                auto& d = h.runtime().display();
                d.newRect(160, 240, 320, 480)->setFillColor(0, 0, 0);
                auto t = d.newText(text, 150.25, 200.5, "DejaVu Sans", 13 / shown);
                t->xScale = t->yScale = shown;
                // As a check from outside reads it.
                const auto tree = nlohmann::json::parse(trace::dumpTree(d.stage(), d.contentScale()));
                nlohmann::json i;
                for (const auto& node : tree["children"])
                    if (node.contains("text")) i = node.value("ink", nlohmann::json::array());
                ASSERT_EQ(i.size(), 4u);
                const auto ink = display::Bounds::of(i[0].get<double>(), i[1].get<double>(), i[2].get<double>(),
                                                     i[3].get<double>());
                EXPECT_GE(ink.yMin, t->contentBounds().yMin);
                EXPECT_LE(ink.yMax, t->contentBounds().yMax);

                auto* r = h.runtime().renderer();
                r->draw(d);
                const auto px = r->readPixels();
                display::Bounds drawn;
                for (int y = 0; y < px.h; ++y)
                    for (int x = 0; x < px.w; ++x)
                        if ((px.at(x, y) & 0xFFFFFF) != 0) drawn.add(display::Bounds::of(x, y, x + 1, y + 1));
                ASSERT_FALSE(drawn.empty());
                EXPECT_NEAR(ink.xMin * scale, drawn.xMin, kPlacement);
                EXPECT_NEAR(ink.yMin * scale, drawn.yMin, kPlacement);
                EXPECT_NEAR(ink.xMax * scale, drawn.xMax, kPlacement);
                EXPECT_NEAR(ink.yMax * scale, drawn.yMax, kPlacement);
            }
        }
    }
    nzt::Harness h;
    EXPECT_TRUE(h.runtime().display().newText(" \n ", 160, 240, "DejaVu Sans", 30)->inkBounds().empty());
}
