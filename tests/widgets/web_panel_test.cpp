// The web pop-up's stand-in panel: drawn where the pop-up is, with the page's
// text, and gone when it closes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/harness.h"
#include "platform/widgets/frame_rate_meter.h"

namespace nzt = nz::platform::testing;
using namespace nz::platform;

TEST(WebPanel, FollowsThePopupWithThePageText) {
    nzt::Harness h;
    auto page = h.documentsDir() / "page.html";
    std::ofstream(page) << "<html><head><style>b{}</style></head><body><b>Hello</b>\n  <i>there</i></body></html>";
    auto& popup = *h.runtime().services().popup;
    ASSERT_TRUE(popup.open({.rect = {0, 0, 320, 48}, .address = "page.html", .baseFolder = h.documentsDir()}));
    h.step(1);
    auto find = [&]() -> std::shared_ptr<display::DisplayObject> {
        for (const auto& c : h.runtime().display().stage().children())
            if (c->name == "webpopup") return c;
        return nullptr;
    };
    auto panel = find();
    ASSERT_NE(panel, nullptr);
    auto bounds = panel->contentBounds();
    EXPECT_NEAR(bounds.xMin, -1, 1.5);
    EXPECT_NEAR(bounds.yMax, 49, 1.5);
    const auto& kids = static_cast<display::Group&>(*panel).children();
    auto* text = dynamic_cast<display::Text*>(kids.back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Hello there");
    popup.close();
    h.step(1);
    EXPECT_EQ(find(), nullptr);
}

TEST(FrameRateMeter, CountsVirtualFrames) {
    nzt::Harness h;
    widgets::FrameRateMeter meter(h.runtime().display(), h.runtime().time());
    h.runFor(2000);
    EXPECT_NEAR(meter.framesPerSecond(), 60, 0.5);
}
