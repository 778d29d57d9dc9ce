// Every text a player can see stays inside the screen with a margin, on every
// screen and at 1x and 2x, read from the display-tree dump as a check from
// outside would read it; the advert banner's own page is the advertiser's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/game_level.h"
#include "game/level_scenes.h"
#include "platform/runtime/runtime.h"
#include "platform/trace/tree_dump.h"
#include "platform/widgets/button.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

constexpr double kMargin = 8;
// A 25-character host, as long as a site's host name on the credits may be.
constexpr const char* kLongSite = "https://www.nimbetzindlesgame.com/";

struct ShownText {
    std::string text;
    double xMin, yMin, xMax, yMax;
};

// The visible, non-blank texts of a dump, leaving out the advert banner's page.
void collect(const nlohmann::json& node, std::vector<ShownText>& out) {
    if (!node.value("visible", true) || node.value("alpha", 1.0) <= 0) return;
    if (node.value("name", "") == "webpopup") return;
    if (node.contains("text") && node.contains("bounds")) {
        const std::string text = node["text"];
        const auto& b = node["bounds"];
        if (text.find_first_not_of(" \n") != std::string::npos)
            out.push_back({text, b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()});
    }
    if (node.contains("children"))
        for (const auto& child : node["children"]) collect(child, out);
}

std::vector<ShownText> shownTexts(TestMenus& m) {
    std::vector<ShownText> out;
    collect(nlohmann::json::parse(platform::trace::dumpTree(m.screen().stage())), out);
    return out;
}

void expectInsideTheMargin(TestMenus& m, const std::string& where) {
    SCOPED_TRACE(where);
    const auto texts = shownTexts(m);
    EXPECT_FALSE(texts.empty());
    const double width = m.screen().contentWidth();
    for (const auto& t : texts) {
        EXPECT_GE(t.xMin, kMargin) << '"' << t.text << "\" at " << t.xMin << " to " << t.xMax;
        EXPECT_LE(t.xMax, width - kMargin) << '"' << t.text << "\" at " << t.xMin << " to " << t.xMax;
    }
}

game::GameLevel& levelOf(TestMenus& m) {
    auto* module = dynamic_cast<game::LevelSceneModule*>(m.runtime().scenes().current());
    if (module == nullptr || module->level() == nullptr) throw std::runtime_error("no level is open");
    return *module->level();
}

// Picks the first zindle, then taps the answer or a wrong candidate and waits for the panel.
void guess(TestMenus& m, bool right) {
    SCOPED_TRACE(right ? "right guess" : "wrong guess");
    m.harness.runFor(600);  // the toolbar slides open
    m.harness.tap(85, 92.5);
    auto& level = levelOf(m);
    const auto& buttons = level.candidateBar().buttons();
    std::size_t answer = 0;
    while (answer < buttons.size() && buttons[answer].shape != level.record()->correctShape) ++answer;
    ASSERT_LT(answer, buttons.size());
    const std::size_t tapped = right ? answer : (answer + 1) % buttons.size();
    m.harness.tap(85.0 + 80.0 * static_cast<double>(tapped), 420);
    m.harness.runFor(2800);  // the reveal, the panel and its share strip
    ASSERT_TRUE(level.gameOverPanel());
}

TEST(TextFit, EveryScreensTextsStayEightPointsInsideTheScreenAt1xAnd2x) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        TestMenus m({.scale = scale, .gameUrl = kLongSite});
        m.open("mainmenu");
        m.harness.runFor(1500);
        expectInsideTheMargin(m, "main menu");
        for (const char* scene : {"about", "help"}) {
            m.open(scene);
            expectInsideTheMargin(m, scene);
            for (int i = 0; i < 4; ++i) m.harness.drag(300, 420, 300, 60, 200);
            m.harness.runFor(2000);
            expectInsideTheMargin(m, std::string(scene) + " scrolled to its end");
        }
        m.open("settings");
        expectInsideTheMargin(m, "options");
        m.open("levels");
        expectInsideTheMargin(m, "level list");

        m.open("level1");
        m.harness.runFor(600);
        for (int step = 0; step < 5; ++step) {
            expectInsideTheMargin(m, "level 1 help, step " + std::to_string(step + 1));
            auto next = levelOf(m).helpOverlay().objects().next;
            m.tapOn(*next);
            m.harness.runFor(600);
        }
        m.open("level2");
        guess(m, true);
        expectInsideTheMargin(m, "game over, won");
        m.open("level3");
        guess(m, false);
        expectInsideTheMargin(m, "game over, lost");
    }
}

TEST(TextFit, ScrolledToItsEndTheCreditsLastLineIsClearOfTheMenuButton) {
    TestMenus m;
    m.open("about");
    for (int i = 0; i < 4; ++i) m.harness.drag(300, 420, 300, 60, 200);
    m.harness.runFor(2000);
    auto last = m.text("pictogrammers.com");
    auto button = m.named("MenuButton");
    ASSERT_TRUE(last && button);
    const auto a = last->contentBounds();
    const auto b = button->contentBounds();
    EXPECT_LT(a.yMax, 480) << "on the screen";
    EXPECT_TRUE(a.yMax <= b.yMin || b.xMax <= a.xMin || a.xMax <= b.xMin)
        << "the text " << a.yMin << " to " << a.yMax << ", the button " << b.yMin << " to " << b.yMax;
}

}  // namespace
}  // namespace nz::screens::testing
