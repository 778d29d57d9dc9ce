// The web pop-up model: the listener decides every load after the opening
// one, real pages go to the system browser, a listener may close or replace
// the pop-up while it is asked, and resource pages stay inside their folder.
#include "platform/services/web_popup.h"

#include "services_support.h"

#include <fstream>

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;
using testing::TempDir;

// Gives each test a fresh pop-up and three separate logs: addresses handed to the browser,
// operations seen by the observer, and addresses put to the listener. Keeping them apart lets a
// test show that an address was asked about but not loaded, or loaded but not sent to the browser.
struct WebPopupTest : ::testing::Test {
    std::vector<std::string> browser;
    std::vector<std::string> trace;
    std::vector<std::string> asked;
    ConsoleRecorder console;
    // Declared after the logs and the console because its callbacks write to them; members are
    // destroyed in reverse order, so the pop-up goes before what it refers to.
    WebPopup popup{[this](std::string_view address) { browser.emplace_back(address); }, console.sink()};

    WebPopupTest() {
        popup.setObserver([this](const PopupCall& call) {
            trace.push_back(std::string(call.op) + " " + std::string(call.address));
        });
    }
    // A listener that records what it is asked and allows all but "refuse" addresses.
    UrlListener listener() {
        // The address is logged before the answer is worked out, so refused addresses count as
        // asked too. The returned function holds the fixture's pointer and must not outlive the
        // test.
        return [this](const UrlRequest& request) {
            asked.push_back(request.url);
            return request.url.find("refuse") == std::string::npos;
        };
    }
};

// Opens one page and then walks through four addresses, comparing what navigate returns with the
// state and the three logs it leaves behind.
TEST_F(WebPopupTest, TheListenerDecidesEveryLoadAfterTheOpeningOne) {
    ASSERT_TRUE(popup.open({.rect = {10, 10, 290, 470},
                            .address = "https://api.example.test/oauth/authorize?oauth_token=t",
                            .listener = listener()}));
    EXPECT_TRUE(asked.empty()) << "the opening address is not put to the listener";

    struct Step {
        std::string address;
        bool loads;
    };
    // The second address carries "refuse" in its query, which makes the fixture's listener say no;
    // the market address is allowed, so it separates loading from going to the browser.
    const Step steps[] = {
        {"https://api.example.test/session", true},
        {"https://game.example.test/?oauth_token=t&oauth_verifier=v&refuse", false},
        {"market://details?id=game", true},
        {"http://ads.example.test/click", true},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(popup.navigate(step.address), step.loads) << step.address;
    }
    EXPECT_EQ(asked.size(), 4u);
    // The state follows the last load that was allowed, while the rectangle stays the one given to
    // open.
    EXPECT_EQ(popup.state()->address, "http://ads.example.test/click");
    EXPECT_EQ(popup.state()->rect, (PopupRect{10, 10, 290, 470}));

    // Only http and https pages leave for the browser; other schemes are the
    // listener's business.
    const std::vector<std::string> expectedBrowser = {"https://api.example.test/oauth/authorize?oauth_token=t",
                                                      "https://api.example.test/session",
                                                      "http://ads.example.test/click"};
    // Of the five addresses, the refused one and the market one are absent; the opening page is
    // present although the listener was not asked about it.
    EXPECT_EQ(browser, expectedBrowser);
    const std::vector<std::string> expectedTrace = {
        "open https://api.example.test/oauth/authorize?oauth_token=t",
        "load https://api.example.test/session",
        "refused https://game.example.test/?oauth_token=t&oauth_verifier=v&refuse",
        "load market://details?id=game",
        "load http://ads.example.test/click",
    };
    EXPECT_EQ(trace, expectedTrace);
}

// Covers listeners that call back into the pop-up while navigate is still waiting for their
// answer. The answer then belongs to a pop-up that no longer exists, so navigate must return false
// and leave whatever is open now untouched.
TEST_F(WebPopupTest, AListenerMayCloseOrReplaceThePopupWhileAsked) {
    popup.open({.address = "https://first.example.test/", .listener = [this](const UrlRequest& request) {
                    if (request.url.ends_with("close")) {
                        popup.close();
                    } else {
                        // Opening over an open pop-up closes the old one first, which is why the
                        // trace has "close first" before "open second". The new one is given no
                        // listener.
                        popup.open({.rect = {0, 0, 320, 48}, .address = "https://second.example.test/"});
                    }
                    return true;  // an answer about a pop-up that is gone must load nothing
                }});
    EXPECT_FALSE(popup.navigate("https://first.example.test/replace"));
    ASSERT_TRUE(popup.isOpen());
    EXPECT_EQ(popup.state()->address, "https://second.example.test/");
    EXPECT_EQ(popup.state()->rect, (PopupRect{0, 0, 320, 48}));
    EXPECT_TRUE(popup.navigate("https://second.example.test/next"));  // no listener: loads

    // The second pop-up had moved on by now, so the trace closes it under its current address,
    // ending in "/next", not the one it was opened with.
    popup.open({.address = "https://third.example.test/", .listener = [this](const UrlRequest&) {
                    popup.close();
                    return true;
                }});
    EXPECT_FALSE(popup.navigate("https://third.example.test/close"));
    EXPECT_FALSE(popup.isOpen());
    EXPECT_FALSE(popup.navigate("https://third.example.test/after"));  // closed: nothing asked, nothing loads
    // Closing when nothing is open leaves no trace entry: the expected list ends with the single
    // close made by the listener.
    popup.close();

    const std::vector<std::string> expectedTrace = {
        "open https://first.example.test/",   "close https://first.example.test/",
        "open https://second.example.test/",  "load https://second.example.test/next",
        "close https://second.example.test/next", "open https://third.example.test/",
        "close https://third.example.test/",
    };
    // Neither the "replace" nor the "close" address appears as a load or a refusal, so an
    // overtaken navigation leaves no entry of its own.
    EXPECT_EQ(trace, expectedTrace);
}

// Separates three cases for pages under a base folder: an existing page opens, an address that
// leads out of the folder is refused with one console line, and a missing page inside it still
// opens but is reported.
TEST_F(WebPopupTest, ResourcePagesStayInsideTheirFolder) {
    TempDir resources;
    std::ofstream(resources.path() / "ad.html") << "<html></html>";
    std::filesystem::create_directories(resources.path() / "pages");
    // Placed beside "pages", not in it, so "../secret.txt" names a file that exists and the
    // refusal cannot come from a failed lookup.
    std::ofstream(resources.path() / "secret.txt") << "x";

    ASSERT_TRUE(popup.open({.rect = {39.5, 0, 241, 37}, .address = "ad.html", .baseFolder = resources.path(),
                            .transparent = true, .listener = listener()}));
    // The expected path is made canonical too, since the temporary folder may itself be reached
    // through a symbolic link.
    EXPECT_EQ(popup.state()->page, std::filesystem::weakly_canonical(resources.path() / "ad.html"));
    EXPECT_TRUE(popup.state()->transparent);
    EXPECT_TRUE(browser.empty()) << "a resource page is shown in the panel, not the browser";
    EXPECT_TRUE(console.lines.empty());

    // The second address climbs out only after first going down a level, and the absolute one
    // would replace the base folder if simply joined to it with the filesystem path operator.
    for (const auto* outside : {"../secret.txt", "pages/../../secret.txt", "/etc/passwd", ""}) {
        ConsoleRecorder lines;
        // A new pop-up and recorder for each address, so the count of one line belongs to that
        // address alone.
        WebPopup strict({}, lines.sink());
        EXPECT_FALSE(strict.open({.address = outside, .baseFolder = resources.path() / "pages"})) << outside;
        EXPECT_FALSE(strict.isOpen());
        EXPECT_EQ(lines.lines.size(), 1u) << outside;
    }

    ConsoleRecorder missing;
    WebPopup lenient({}, missing.sink());
    EXPECT_TRUE(lenient.open({.address = "gone.html", .baseFolder = resources.path()}));
    EXPECT_TRUE(missing.saw("page gone.html not found"));
}

}  // namespace
}  // namespace nz::platform::services
