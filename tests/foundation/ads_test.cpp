// The advert banner: its frame at each pixel density and what its address
// listener does with a tapped advert.
#include <gtest/gtest.h>

#include "foundation/ads.h"
#include "foundation_support.h"
#include "platform/storage/storage.h"

namespace nz::foundation {
namespace {

using testing::TestGame;
namespace services = platform::services;

// Checks the banner's frame first as a plain function of density and top offset, then as showAds
// hands it to the pop-up, and last how the banner's listener answers a navigation. The pop-up
// model stands in for a web view: navigate returns whether the address would load, while the
// harness records exits and opened addresses. Each case that opens a banner builds its own
// TestGame, so an exit or an open pop-up cannot reach the next case.
TEST(AdBanner, FrameShrinksAboveOneAndAHalfPixelsPerPoint) {
    struct Case {
        double pixels;
        services::PopupRect rect;
    };
    // The shrunk frames stay centred on the 320-wide one: 39.5 + 241 / 2 and 79.5 + 161 / 2 both
    // give 160.
    const Case cases[] = {
        {1, {0, 0, 320, 48}},
        {1.5, {0, 0, 320, 48}},
        {2, {39.5, 0, 241, 37}},
        {3, {79.5, 0, 161, 25}},
    };
    for (const auto& c : cases) {
        const auto rect = adBannerRect(c.pixels, 0);
        EXPECT_DOUBLE_EQ(rect.x, c.rect.x) << c.pixels;
        EXPECT_DOUBLE_EQ(rect.width, c.rect.width) << c.pixels;
        EXPECT_DOUBLE_EQ(rect.height, c.rect.height) << c.pixels;
    }
    EXPECT_EQ(adBannerRect(1, 12.5).y, 12.5);  // the top of the visible screen
}

TEST(AdBanner, OpensTheResourcePageAtTheTopCentre) {
    struct Case {
        double scale;
        services::PopupRect rect;
    };
    for (const Case& c : {Case{1.5, {0, 0, 320, 48}}, Case{2, {39.5, 0, 241, 37}}}) {
        TestGame game({.harness = {.scale = c.scale}});
        game.foundation->ads().showAds();
        ASSERT_TRUE(game.popup.isOpen());
        const auto& state = *game.popup.state();
        EXPECT_EQ(state.rect, c.rect) << c.scale;
        EXPECT_EQ(state.address, "ad.html");
        EXPECT_EQ(state.page.filename(), "ad.html");
        // The expected folder is made canonical because the pop-up's page path is, so links or
        // dots in the resource folder's path do not matter.
        EXPECT_EQ(state.page.parent_path(), std::filesystem::weakly_canonical(game.runtime().storage().resourceDir()));
        EXPECT_TRUE(state.transparent);
        game.foundation->ads().showAds();  // shown again: still one banner
        EXPECT_TRUE(game.popup.isOpen());
    }
}

TEST(AdBanner, TappedAdvertsLeaveTheGameOtherAddressesLoad) {
    struct Case {
        std::string address;
        bool leaves;
    };
    const Case cases[] = {
        {"market://details?id=com.example.game", true},
        {"http://ads.example/click?id=1", true},
        {"https://ads.example/creative.html", false},
        {"banner.js", false},
        {"HTTP://ads.example/", false},  // not a tapped advert by its exact start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        TestGame game({.debug = {.DEBUG = true}});
        game.foundation->ads().showAds();
        // Drops the lines printed so far, so that front() below is the first line the navigation
        // itself prints.
        game.newLines();
        EXPECT_EQ(game.popup.navigate(c.address), !c.leaves);
        EXPECT_EQ(game.harness.exitCodes(), c.leaves ? std::vector<int>{0} : std::vector<int>{});
        if (c.leaves) {
            EXPECT_EQ(game.harness.openedUrls(), std::vector<std::string>{c.address});
        }
        EXPECT_EQ(game.newLines().front(), "url: " + c.address);  // DEBUG shows the event
    }
}

TEST(AdBanner, NothingOpensWithAdsOff) {
    TestGame game;
    Settings settings = game.settings();
    settings.ADS = false;
    // A second banner is built on the changed copy of the settings but shares the game's pop-up,
    // whose observer would record an attempt to open it.
    AdBanner(game.runtime(), settings, &game.popup).showAds();
    EXPECT_FALSE(game.popup.isOpen());
    EXPECT_TRUE(game.popupCalls.empty());
}

}  // namespace
}  // namespace nz::foundation
