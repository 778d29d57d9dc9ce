// The credits and help screens: their items and places (30 points lower with
// the advert banner), the year from the device's clock, the links and their
// touches, and the help paragraphs with their pictures.
#include <gtest/gtest.h>

#include "controls/retina_text.h"
#include "game/text_case.h"
#include "platform/runtime/runtime.h"
#include "screens/info_screens.h"
#include "screens/menu_scenes.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

using display::TouchPhase;

// Opens `scene` with the advert banner off, then on: it shows `title` and logs
// its screen event once; `check` gets its screen and how far the banner moves
// the content down.
template <class Screen>
void forBothBanners(const std::string& scene, const std::string& title,
                    const std::function<void(TestMenus&, Screen&, double)>& check) {
    for (const bool ads : {false, true}) {
        SCOPED_TRACE(ads ? "ADS on" : "ADS off");
        // Fresh menus for each pass, so the event count below starts from nothing and must reach
        // exactly 1.
        TestMenus m({.ads = ads});
        m.open(scene);
        auto& screen = shown<Screen>(m);
        EXPECT_EQ(screen.title(), title);
        EXPECT_EQ(m.countEvent("screen." + scene), 1);
        check(m, screen, ads ? 30 : 0);
        // An ASSERT inside `check` returns from that function only, so the loop has to look for
        // the failure itself or it would go on to the next banner state.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The scheme, user name, port, path and query are all cut off; an address without a scheme is
// taken as starting with its host.
TEST(Credits, HostNamesAreTakenAsWrittenInLowerCase) {
    EXPECT_EQ(hostOf("https://WWW.Example.COM/path?q=1"), "www.example.com");
    EXPECT_EQ(hostOf("http://user@host.org:8080/"), "host.org");
    EXPECT_EQ(hostOf("example.net"), "example.net");
    EXPECT_EQ(hostOf(""), "");
    // The colons inside the brackets do not start a port: only ":99" goes, and the brackets stay.
    EXPECT_EQ(hostOf("http://[::1]:99/x"), "[::1]");
    EXPECT_EQ(hostOf("http://exa mple.com/"), "");  // not an address: no host rather than a guess
}

TEST(Credits, ItemsStandInTheirPlacesAndFollowTheBanner) {
    struct Item {
        std::string text;
        // The place without the banner; the banner's shift is added when the item is looked up.
        double y;
        // The font's capitals stand taller than the room under the item above:
        // a line of the font's own height below that one instead.
        bool below = false;
    };
    const std::vector<Item> items = {
        {"NIMBET ZINDLES", 200},     {"v5", 220, true},
        {"COPYRIGHT 2027", 280},     {"ALL RIGHTS RESERVED", 305},
        {"www.nimbetzindles.com", 360}, {"@NIMBETZINDLES", 385},
        {"MUSIC BY", 435},           {"www.nimbetzindles.com", 460},
        {"ICONS BY", 505},
        {"game-icons.net", 530},     {"ICONS BY", 575},
        {"pictogrammers.com", 600},
    };
    forBothBanners<AboutScreen>("about", "ABOUT", [&](TestMenus& m, AboutScreen& screen, double shift) {
        // The item found last, null only before the first one; an item marked `below` takes its
        // place from it.
        std::shared_ptr<display::DisplayObject> above;
        for (const auto& item : items) {
            SCOPED_TRACE(item.text);
            // Text alone would not do: the web address stands at 360 and 460, and "ICONS BY" at
            // 505 and 575. Text and place together must match exactly one object.
            auto found = m.all([&](const display::DisplayObject& o) {
                auto* t = dynamic_cast<const controls::RetinaText*>(&o);
                // height() leaves out the object's own scale, so yScale is needed to get the
                // height as drawn. "v5" is therefore expected one drawn line under the item at
                // 200, not at 220.
                const double y = item.below && above ? above->y + above->height() * above->yScale : item.y + shift;
                return t != nullptr && t->text() == item.text && std::abs(t->y - y) < 1e-9;
            });
            ASSERT_EQ(found.size(), 1u);
            above = found.front();
            if (item.below) {
                // The flag must be earned: if the line above left room for this item at its listed
                // place, this would fail.
                EXPECT_GT(above->y, item.y + shift);
            }
            // The search accepted only RetinaText objects, so the cast needs no check of its own.
            auto& text = static_cast<controls::RetinaText&>(*found.front());
            EXPECT_EQ(text.parent(), screen.scrollView().get());
            EXPECT_DOUBLE_EQ(text.x, 160);
            EXPECT_DOUBLE_EQ(text.size(), 60);
            EXPECT_EQ(text.font(), "ComicBookCommandoBold");
            EXPECT_EQ(text.fill, display::Color::rgb255(255, 100, 0));
        }
        auto logo = m.image("images/ui/logo.png");
        ASSERT_NE(logo, nullptr);
        EXPECT_DOUBLE_EQ(logo->y, 135 + shift);
        EXPECT_DOUBLE_EQ(logo->width(), 90);
        EXPECT_GT(screen.scrollView()->height(), 480) << "the credits scroll";
    });
}

TEST(Credits, TheYearFollowsTheDevicesClockWhenTheScreenIsBuilt) {
    TestMenus m;
    // Set before the scene opens, because the year is written into the text as the screen is
    // built. The value is in seconds since 1970: about 22060 days.
    m.runtime().time().setWallClock(1'906'000'000);  // May 2030
    m.open("about");
    EXPECT_NE(m.text("COPYRIGHT 2030"), nullptr);
}

TEST(Credits, EachLinkOpensItsAddressOnceWhenATouchEndsOnIt) {
    // With the banner off the links stand at their listed places, so the touches below can use 360
    // and 385 as they are.
    TestMenus m({.ads = false});
    m.open("about");
    auto& screen = shown<AboutScreen>(m);
    // From the top of the screen down. The web address comes twice because the music credit links
    // to the same page as the first link.
    const std::vector<std::string> expected = {"https://www.NimbetZindles.com/play", "https://twitter.com/NimbetZindles",
                                               "https://www.NimbetZindles.com/play", "https://game-icons.net/",
                                               "https://pictogrammers.com/"};
    // Fatal on a mismatch, since the loop below indexes links() by the expected count.
    ASSERT_EQ(screen.links().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(screen.links()[i].address, expected[i]);

    // On the screen, the links below 480 must first be scrolled up: tap the first two in place.
    m.harness.touch(TouchPhase::Began, 160, 360);
    EXPECT_TRUE(m.harness.openedUrls().empty()) << "nothing opens before the touch ends";
    m.harness.touch(TouchPhase::Ended, 160, 360);
    m.harness.tap(160, 385);
    // Comparing the whole list shows the order too, and that neither touch opened its address
    // twice.
    EXPECT_EQ(m.harness.openedUrls(), (std::vector<std::string>{expected[0], expected[1]}));

    // A drag that starts on a link does not scroll the screen.
    m.harness.drag(160, 385, 160, 100, 300);
    // Half a second more, so that a movement going on after the finger lifts would show as well.
    m.harness.runFor(500);
    EXPECT_DOUBLE_EQ(screen.scrollView()->y, 0);
}

TEST(Credits, ALinkWithoutAnAddressIsLeftOutWithItsHeadingAndOneLine) {
    TestMenus m;
    // The nested factories copy these pointers and so do not depend on this function's locals;
    // what they point to must live as long as the scene can be built.
    platform::Runtime* rt = &m.runtime();
    foundation::Foundation* f = m.foundation.get();
    m.runtime().scenes().registerScene("bare-credits", [rt, f] {
        return std::make_unique<ScreenScene<AboutScreen>>([rt, f] {
            // Only the account is given. The other members keep their defaults, which leave the
            // remaining four links without an address.
            return std::make_shared<AboutScreen>(*rt, *f, CreditsLinks{.twitterAccount = "someone"});
        });
    });
    m.open("bare-credits");
    EXPECT_EQ(shown<AboutScreen>(m).links().size(), 1u);
    EXPECT_NE(m.text("@SOMEONE"), nullptr);
    for (const char* heading : {"MUSIC BY", "ICONS BY"})
        EXPECT_EQ(m.text(heading), nullptr) << heading << " goes with its link";
    // Five links less the one with an address: one line for each link left out.
    EXPECT_EQ(std::count_if(m.harness.consoleLines().begin(), m.harness.consoleLines().end(),
                            [](const std::string& l) { return l.starts_with("Credits: no address"); }),
              4);
}

TEST(Help, AColumnItemMovesDownOnlyWhenTheOneAboveReachesIntoIt) {
    struct Case {
        const char* what;
        // Each item is its place, then its upper and lower edges measured from that place. A text
        // reaches from 10 below its place downwards; a picture reaches 42 both ways from its
        // centre.
        std::vector<StackItem> items;
        std::vector<double> placed;
    };
    const std::vector<Case> cases = {
        {"all fit", {{70, 10, 100}, {190, 10, 150}, {420, -42, 42}}, {70, 190, 420}},
        {"a long first text", {{70, 10, 170}, {190, 10, 150}, {420, -42, 42}}, {70, 234, 464}},
        {"room taken up below", {{70, 10, 170}, {190, 10, 100}, {420, -42, 42}}, {70, 234, 464}},
        {"a later overlap adds to the first", {{0, 0, 50}, {40, 0, 50}, {100, 0, 10}}, {0, 54, 114}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 4 is the least gap. In "a long first text" the first item ends at 70 + 170 = 240, so
        // the second, whose top is at 200, must start at 244: it moves 44 to 234. The third moves
        // the same 44, to 464.
        EXPECT_EQ(stackDown(c.items, 4), c.placed);
    }
}

TEST(Help, ParagraphsAndPicturesStandInTheirOrderAtOrBelowTheirPlacesWithoutOverlapping) {
    struct Item {
        std::string name;
        double y;
        double height;  // pictures only
    };
    const std::vector<Item> items = {
        {"help_text0", 70, 0},  {"strategy_1", 190, 0}, {"images/ui/help1.png", 420, 84},
        {"strategy_2", 460, 0}, {"images/ui/help3.png", 665, 109}, {"strategy_3", 720, 0},
        {"images/ui/help2.png", 880, 74}, {"strategy_4", 920, 0},
    };
    forBothBanners<HelpScreen>("help", "HELP", [&](TestMenus& m, HelpScreen& screen, double shift) {
        auto& view = *screen.scrollView();
        std::optional<std::size_t> previous;
        // `push` is how far the last item stood below its listed place. The very low `above` lets
        // the first item pass the overlap check.
        double push = 0, above = -1e9;
        for (const auto& item : items) {
            SCOPED_TRACE(item.name);
            auto object = m.named(item.name);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->parent(), &view);
            // A push is handed on and never shrinks: if one item stands 30 low, the next must be
            // at least 30 low too. The tiny allowance is for rounding.
            EXPECT_GE(object->y - (item.y + shift), push - 1e-9) << "moved down at least as far as the one above";
            push = object->y - (item.y + shift);
            const auto index = view.indexOf(*object);
            if (previous) {
                EXPECT_GT(*index, *previous) << "inserted in the order of the screen";
            }
            previous = index;
            // Overlap is judged by bounds on the screen, since a picture is placed by its centre
            // and a paragraph by its top.
            const auto box = object->contentBounds();
            if (item.height > 0) {
                EXPECT_DOUBLE_EQ(object->x, 160);
                EXPECT_DOUBLE_EQ(object->height(), item.height);
                EXPECT_GE(box.yMin, above) << "clear of the text above";
                above = box.yMax;
                continue;
            }
            // A wrapped paragraph: an empty first line, then upper-case lines of at most 18
            // characters (unless one word is longer), centred on the content, the first
            // 21 points down; the stand-in font's capitals are taller than 21 points, so
            // the lines are a line of its own height apart.
            auto& block = static_cast<display::Group&>(*object);
            EXPECT_DOUBLE_EQ(block.x, 0);
            ASSERT_GE(block.numChildren(), 3u);
            auto line = [&](std::size_t i) { return std::static_pointer_cast<display::Text>(block.child(i)); };
            EXPECT_EQ(line(0)->text(), "");
            EXPECT_DOUBLE_EQ(line(1)->y, 21);
            EXPECT_DOUBLE_EQ(line(2)->y, 21 + line(1)->height() * line(1)->yScale);
            for (std::size_t i = 1; i < block.numChildren(); ++i) {
                const std::string& t = line(i)->text();
                EXPECT_EQ(t, game::upper(t));
                // A line with a space holds at least two words and could have been broken, so the
                // limit applies; a single long word is let off.
                if (t.find(' ') != std::string::npos) {
                    EXPECT_LE(t.size(), 18u) << t;
                }
                EXPECT_DOUBLE_EQ(line(i)->x, 160);
                EXPECT_DOUBLE_EQ(line(i)->size(), 60);
                EXPECT_GE(line(i)->contentBounds().yMin, above - 1e-9) << "clear of the item above";
            }
            // The last line's lower edge is what the next item has to clear.
            above = line(block.numChildren() - 1)->contentBounds().yMax;
        }
        // The loop would also accept a column moved down as a whole; this fixes its start.
        EXPECT_DOUBLE_EQ(m.named("help_text0")->y, 70 + shift) << "the first paragraph keeps its place";
    });
}

}  // namespace
}  // namespace nz::screens::testing
