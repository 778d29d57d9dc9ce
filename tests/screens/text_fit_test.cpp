// Every text a player can see stays inside the screen with a margin, and no
// two of them run into each other, on every screen and at 1x and 2x, read from
// the display-tree dump as a check from outside would read it; the advert
// banner's own page is the advertiser's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

#include "game/game_level.h"
#include "game/level_scenes.h"
#include "platform/runtime/runtime.h"
#include "platform/trace/tree_dump.h"
#include "platform/widgets/button.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

using nlohmann::json;

constexpr double kMargin = 8;
// A 25-character host, as long as a site's host name on the credits may be.
constexpr const char* kLongSite = "https://www.nimbetzindlesgame.com/";

struct Box {
    double xMin, yMin, xMax, yMax;
    bool operator==(const Box&) const = default;
};
Box boxOf(const json& b) { return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()}; }
// Overlapping or touching: no gap between them.
bool meet(const Box& a, const Box& b) {
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << '(' << b.xMin << ", " << b.yMin << ")-(" << b.xMax << ", " << b.yMax << ')';
}

// A visible text, or one line of a text-effects text. Emboss and outline
// copies name the text they are drawn behind as their owner.
struct ShownText {
    std::string text;
    Box bounds, ink;
    std::size_t owner;
};

bool blank(const std::string& text) { return text.find_first_not_of(" \n") == std::string::npos; }
bool shown(const json& node) { return node.value("visible", true) && node.value("alpha", 1.0) > 0; }
bool isCopy(const json& node) {
    const std::string name = node.value("name", "");
    return name == "labelHighlight" || name == "labelShadow" || name == "labelOutline";
}

// A text-effects text is a group of one-glyph texts; its lines are the glyphs
// at one height, and its shadow is its own copy.
void collectLines(const json& glyphs, std::vector<ShownText>& out) {
    std::map<double, ShownText> lines;
    for (const auto& g : glyphs["children"]) {
        if (!shown(g) || !g.contains("ink")) continue;
        const Box b = boxOf(g["bounds"]), i = boxOf(g["ink"]);
        const double y = g["y"].get<double>();
        auto [at, fresh] = lines.try_emplace(y, ShownText{"", b, i, 0});
        auto& line = at->second;
        line.text += g["text"].get<std::string>();
        if (fresh) continue;
        line.bounds = {std::min(line.bounds.xMin, b.xMin), std::min(line.bounds.yMin, b.yMin),
                       std::max(line.bounds.xMax, b.xMax), std::max(line.bounds.yMax, b.yMax)};
        line.ink = {std::min(line.ink.xMin, i.xMin), std::min(line.ink.yMin, i.yMin), std::max(line.ink.xMax, i.xMax),
                    std::max(line.ink.yMax, i.yMax)};
    }
    for (auto& [y, line] : lines) {
        line.owner = out.size();
        out.push_back(line);
    }
}

// The glyphs of a text-effects text, or nothing for any other node.
const json* glyphsOf(const json& node) {
    if (!node.contains("children")) return nullptr;
    for (const auto& part : node["children"])
        if (part.value("kind", "") == "group" && part.value("name", "") == "glyphs") return &part;
    return nullptr;
}

// The visible, non-blank texts of a dump, leaving out the advert banner's page.
void collect(const json& node, std::vector<ShownText>& out) {
    if (!shown(node) || node.value("name", "") == "webpopup") return;
    if (!node.contains("children")) return;
    std::vector<std::size_t> copies;  // drawn before the text they belong to
    for (const auto& child : node["children"]) {
        if (child.contains("text") && child.contains("bounds")) {
            if (!shown(child) || blank(child["text"]) || !child.contains("ink")) continue;
            out.push_back({child["text"], boxOf(child["bounds"]), boxOf(child["ink"]), out.size()});
            if (isCopy(child)) {
                copies.push_back(out.size() - 1);
                continue;
            }
            for (std::size_t c : copies) out[c].owner = out.size() - 1;
            copies.clear();
        } else if (const json* glyphs = glyphsOf(child)) {
            if (shown(child) && shown(*glyphs)) collectLines(*glyphs, out);
        } else {
            collect(child, out);
        }
    }
}

const json* named(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (const json* found = named(child, name)) return found;
    return nullptr;
}

std::vector<ShownText> shownTexts(TestMenus& m) {
    const json tree =
        json::parse(platform::trace::dumpTree(m.screen().stage(), m.runtime().display().contentScale()));
    // The leaderboard's opaque panel hides the screen below it: only its own texts show.
    const json* board = named(tree, "dashboard");
    std::vector<ShownText> out;
    collect(board != nullptr ? json{{"children", json::array({*board})}} : tree, out);
    return out;
}

void expectInsideTheMargin(TestMenus& m, const std::string& where) {
    SCOPED_TRACE(where);
    const auto texts = shownTexts(m);
    EXPECT_FALSE(texts.empty());
    const double width = m.screen().contentWidth();
    for (const auto& t : texts) {
        EXPECT_GE(t.bounds.xMin, kMargin) << '"' << t.text << "\" at " << t.bounds;
        EXPECT_LE(t.bounds.xMax, width - kMargin) << '"' << t.text << "\" at " << t.bounds;
    }
}

// No two texts' ink meets (overlaps or touches), but a text's with its own copies'.
void expectApart(TestMenus& m, const std::string& where) {
    SCOPED_TRACE(where);
    const auto texts = shownTexts(m);
    EXPECT_FALSE(texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto &a = texts[i], &b = texts[j];
            if (a.owner == b.owner || !meet(a.ink, b.ink)) continue;
            ADD_FAILURE() << '"' << a.text << "\" inked " << a.ink << " runs into \"" << b.text << "\" inked " << b.ink;
        }
}

game::GameLevel& levelOf(TestMenus& m) {
    auto* module = dynamic_cast<game::LevelSceneModule*>(m.runtime().scenes().current());
    if (module == nullptr || module->level() == nullptr) throw std::runtime_error("no level is open");
    return *module->level();
}

// Picks the first zindle and lets the clock show.
void pick(TestMenus& m) {
    m.harness.runFor(600);  // the toolbar slides open
    m.harness.tap(85, 92.5);
    m.harness.runFor(1500);
}

// Picks, then taps the answer or a wrong candidate and waits for the panel.
void guess(TestMenus& m, bool right) {
    SCOPED_TRACE(right ? "right guess" : "wrong guess");
    pick(m);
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

using Check = std::function<void(TestMenus&, const std::string&)>;

// Every screen a player meets, at 1x and 2x, with `check` run on each.
void tour(const Check& check) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        TestMenus m({.scale = scale, .gameUrl = kLongSite});
        m.open("mainmenu");
        m.harness.runFor(1500);
        check(m, "main menu");
        for (const char* scene : {"about", "help"}) {
            m.open(scene);
            check(m, scene);
            for (int i = 0; i < 4; ++i) m.harness.drag(300, 420, 300, 60, 200);
            m.harness.runFor(2000);
            check(m, std::string(scene) + " scrolled to its end");
        }
        m.open("settings");
        check(m, "options");
        m.open("levels");
        check(m, "level list");

        m.open("level1");
        m.harness.runFor(600);
        for (int step = 0; step < 5; ++step) {
            check(m, "level 1 help, step " + std::to_string(step + 1));
            auto next = levelOf(m).helpOverlay().objects().next;
            m.tapOn(*next);
            m.harness.runFor(600);
        }
        m.open("level4");
        pick(m);
        check(m, "in play");
        m.open("level2");
        guess(m, true);
        check(m, "game over, won");
        m.open("level3");
        guess(m, false);
        check(m, "game over, lost");
        m.runtime().scenes().handoff = {.level = "level12", .levelName = "12"};
        m.open("loadlevel");
        check(m, "loading");
        m.open("mainmenu");
        m.harness.runFor(1500);
        auto board = m.named("TwitterButton");
        ASSERT_TRUE(board);
        m.tapOn(*board);
        m.harness.runFor(600);
        check(m, "leaderboard");
    }
}

TEST(TextFit, EveryScreensTextsStayEightPointsInsideTheScreenAt1xAnd2x) { tour(expectInsideTheMargin); }

TEST(TextFit, NoTwoTextsOnAnyScreenRunIntoEachOtherAt1xAnd2x) { tour(expectApart); }

// Both scales lay every screen out alike, texts in the same boxes, while the
// ink each reads is that of the glyphs it draws, so the check above sees each.
TEST(TextFit, BothScalesLayOutAlikeAndEachReadsTheInkItDraws) {
    std::map<std::string, std::vector<ShownText>> seen[2];  // at 1x, at 2x
    tour([&](TestMenus& m, const std::string& where) {
        seen[m.runtime().display().contentScale() > 1 ? 1 : 0][where] = shownTexts(m);
    });
    ASSERT_EQ(seen[0].size(), seen[1].size());
    std::size_t texts = 0, inkedApart = 0;
    for (const auto& [where, at1x] : seen[0]) {
        SCOPED_TRACE(where);
        const auto& at2x = seen[1][where];
        ASSERT_EQ(at1x.size(), at2x.size());
        for (std::size_t i = 0; i < at1x.size(); ++i) {
            const auto &a = at1x[i], &b = at2x[i];
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.bounds, b.bounds) << '"' << a.text << '"';
            ++texts;
            if (a.ink != b.ink) ++inkedApart;
        }
    }
    // Glyphs drawn at twice the pixels sit a little elsewhere in their box.
    EXPECT_GT(inkedApart, texts / 2) << inkedApart << " of " << texts << " texts";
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
