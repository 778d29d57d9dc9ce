// The web pop-up's stand-in panel: drawn where the pop-up is, with the page's
// text, and gone when it closes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/headless/harness.h"
#include "platform/widgets/dashboard.h"
#include "platform/widgets/frame_rate_meter.h"
#include "platform/widgets/web_panel.h"

namespace nzt = nz::platform::headless;
using namespace nz::platform;

TEST(WebPanel, FollowsThePopupWithThePageText) {
    nzt::Harness h;
    auto page = h.documentsDir() / "page.html";
    // The stream is a temporary, destroyed at the end of this statement, so the page is flushed
    // and closed before the pop-up opens it. The style text must not show, and the newline with
    // its two spaces must fold into one space.
    std::ofstream(page) << "<html><head><style>b{}</style></head><body><b>Hello</b>\n  <i>there</i></body></html>";
    auto& popup = *h.runtime().services().popup;
    ASSERT_TRUE(popup.open({.rect = {0, 0, 320, 48}, .address = "page.html", .baseFolder = h.documentsDir()}));
    h.step(1);
    // Looks only at the stage's direct children and searches afresh on each call, so the same
    // lambda serves to show that the panel has gone.
    auto find = [&]() -> std::shared_ptr<display::DisplayObject> {
        for (const auto& c : h.runtime().display().stage().children())
            if (c->name == "webpopup") return c;
        return nullptr;
    };
    auto panel = find();
    ASSERT_NE(panel, nullptr);
    auto bounds = panel->contentBounds();
    // The pop-up covers 0 to 48 down the screen, and the panel is expected to reach about one
    // point beyond it, from -1 to 49. The tolerance of 1.5 leaves room for how the edge is drawn.
    EXPECT_NEAR(bounds.xMin, -1, 1.5);
    EXPECT_NEAR(bounds.yMax, 49, 1.5);
    const auto& kids = static_cast<display::Group&>(*panel).children();
    // The page text is expected as the last child, drawn over the rest of the panel. If another
    // kind of object came last, the cast would give null and the next check would stop the test.
    auto* text = dynamic_cast<display::Text*>(kids.back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Hello there");
    popup.close();
    h.step(1);
    EXPECT_EQ(find(), nullptr);
}

TEST(WebPanel, PageTextIsWhatABrowserWouldShow) {
    // Block tags and line breaks part words while inline tags do not: "He", "l" and "lo" join into
    // "Hello", but "one" and "two" stay apart. The "<" inside the script must not be taken for a
    // tag, and unclosed tags lose no text.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>Fish &amp; chips &lt;3 &#233;t&eacute;</p>", "Fish & chips <3 \u00e9t\u00e9"},
        {"<div>one</div><div>two</div>three<br>four", "one two three four"},
        {"<p>He<b>l</b><span>lo</span> <a href=x>you</a></p>", "Hello you"},
        {"<head><title>T</title></head><script>if (a < b) x();</script><!-- c --><style>p{}</style>shown",
         "shown"},
        {"<p>unclosed <b>bold <i>and more", "unclosed bold and more"},
        {"plain text,\n\t  folded", "plain text, folded"},
        {"", ""},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(widgets::WebPanel::pageText(html), text) << html;
    std::ifstream advert(nzt::Harness::builtResources() / "ad.html");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string page((std::istreambuf_iterator<char>(advert)), std::istreambuf_iterator<char>());
    EXPECT_EQ(widgets::WebPanel::pageText(page), "NIMBET ZINDLES 50 mystery shapes to guess!");
}

TEST(WebPanel, LiesDirectlyAboveItsLayerWhileTheLayerIsShownAndOnTopOtherwise) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto scene = d.newGroup();
    auto backdrop = d.newGroup(scene.get());
    auto hud = d.newGroup(scene.get());
    // The layer is named before the pop-up opens. The scene then holds the backdrop at 0 and the
    // hud at 1; the panel goes in at 1 and pushes the hud to 2.
    h.runtime().webPanel()->keepAbove(backdrop);
    ASSERT_TRUE(h.runtime().services().popup->open({.rect = {0, 0, 320, 48}, .address = "ad.html"}));
    h.step(2);
    auto panel = h.runtime().webPanel()->panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->parent(), scene.get());
    EXPECT_EQ(scene->indexOf(*panel), 1u) << "over the backdrop, under the layer above it";
    EXPECT_EQ(scene->indexOf(*hud), 2u);
    // The scene goes, and its layer with it: the panel comes back on top of the stage.
    scene->removeSelf();
    h.step(1);
    // The panel is fetched again because the earlier pointer belongs to the scene that was
    // removed. The last child of the stage is the one drawn on top.
    panel = h.runtime().webPanel()->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isRemoved());
    EXPECT_EQ(panel.get(), d.stage().children().back().get());
}

TEST(FrameRateMeter, CountsVirtualFrames) {
    nzt::Harness h;
    widgets::FrameRateMeter meter(h.runtime().display(), h.runtime().time());
    // Two seconds of the harness's own clock, so the result does not depend on how fast the
    // machine runs.
    h.runFor(2000);
    EXPECT_NEAR(meter.framesPerSecond(), 60, 0.5);
}

TEST(Dashboard, ListsBestTimesWithTheAskedBoardFirstAndClosesOnATap) {
    nzt::Harness h;
    auto& board = *h.runtime().services().leaderboard;
    board.start("key", "secret", "NIMBET ZINDLES", "app");
    board.postScore("111", 90, "01:30");
    board.postScore("222", 75, "01:15");
    // Board 222 was posted second, so listing boards in the order they were posted would fail the
    // check below.
    board.openDashboard("highscore", "222");
    auto* dash = h.runtime().dashboard();
    ASSERT_NE(dash, nullptr);
    ASSERT_TRUE(dash->isOpen());
    std::vector<std::string> texts;
    for (const auto& c : dash->overlay()->children())
        if (auto* t = dynamic_cast<display::Text*>(c.get())) texts.push_back(t->text());
    // A text that is not found gives texts.size(), so an index below the size shows that the time
    // is really listed.
    auto at = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) - texts.begin(); };
    EXPECT_LT(at("Board 222"), at("Board 111"));
    EXPECT_LT(at("01:15"), static_cast<std::ptrdiff_t>(texts.size()));
    bool below = false;  // the overlay takes the touch: nothing under it hears it
    auto under = h.runtime().display().newRect(160, 240, 320, 480);
    under->setTouchListener([&](const display::TouchEvent&) { return below = true; });
    // The rectangle is made after the dashboard opened and would lie above it and take the tap
    // itself. Sent to the back, it can only hear what the overlay lets through.
    under->toBack();
    h.tap(160, 240);
    EXPECT_FALSE(dash->isOpen());
    EXPECT_FALSE(below);
}
