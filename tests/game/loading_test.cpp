// The loading scenes: the level caption for half a second before the level is
// built anew, the loading picture before the menu, and no late change once left.
#include <gtest/gtest.h>

#include "game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"

namespace nz::game::testing {
namespace {

// Searches depth first and returns the first match, testing a child's own name before looking
// inside it. The cast relies on the kind check just before it. The result is null when nothing
// matches, and it owns nothing, so it must not be used once the scene holding the object is gone.
const platform::display::DisplayObject* find(const platform::display::Group& group, const std::string& name) {
    for (const auto& child : group.children()) {
        if (child->name == name) return child.get();
        if (child->kind() == platform::display::ObjectKind::Group)
            if (auto* found = find(static_cast<const platform::display::Group&>(*child), name)) return found;
    }
    return nullptr;
}

TEST(Loading, LoadLevelShowsTheCaptionForHalfASecondThenBuildsTheLevel) {
    TestGame g;
    // The scene takes its target and its caption from the handoff, so this has to be filled in
    // before the scene is opened.
    g.runtime().scenes().handoff = {.level = "level12", .levelName = "12"};
    g.open("loadlevel");
    // A missing caption and an object of another type both end as null here, and the assertion
    // below catches either.
    const auto* caption =
        dynamic_cast<const platform::textfx::TextObject*>(find(g.runtime().display().stage(), "caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "LOADING...LEVEL 12");
    EXPECT_DOUBLE_EQ(caption->x, 160);
    EXPECT_DOUBLE_EQ(caption->y, 240);
    // Wrapped at its spaces to 240 points; a lone word wider than that stays whole.
    EXPECT_TRUE(caption->lines().size() == 1 || caption->lines().back() == "12")
        << "the kit breaks the caption at its space";
    EXPECT_EQ(caption->font()->size(), 30);
    EXPECT_EQ(caption->font()->characters().size(), 57u);
    // The looks at 450 ms and 550 ms stand on either side of the half second, first still loading
    // and then in the level.
    g.harness.runFor(450);
    EXPECT_EQ(g.runtime().scenes().currentName(), "loadlevel");
    g.harness.runFor(100);
    ASSERT_EQ(g.runtime().scenes().currentName(), "level12");
    EXPECT_FALSE(g.level().helpOverlay().objects().text->isRemoved()) << "the kit was cleared before the level was built, not after";
    EXPECT_EQ(g.level().levelName(), "12");
    EXPECT_EQ(find(g.runtime().display().stage(), "caption"), nullptr);
}

// Opened bare (a script's "scene loadlevel") or for a level that is not
// there, the loading scene says so and goes back to the menu.
TEST(Loading, LoadLevelWithoutALevelGoesBackToTheMenu) {
    // The least a scene can be: an empty group and nothing to clean. It must be registered,
    // because without a menu scene the way back would itself be refused and the current scene
    // would not become the menu.
    struct Menu : platform::scenes::SceneModule {
        std::shared_ptr<platform::display::Group> create() override {
            return std::make_shared<platform::display::Group>();
        }
        void clean() override {}
    };
    struct Case {
        const char* level;
        const char* line;
    };
    // The first case has no level name at all, and the second names a scene that was never
    // registered. Each has its own line but both end in the menu.
    for (const Case c : {Case{"", "No level to load; back to the menu"}, Case{"level999", "Scene \"level999\" does not exist"}}) {
        SCOPED_TRACE(c.level);
        TestGame g;
        g.runtime().scenes().registerScene("mainmenu", [] { return std::make_unique<Menu>(); });
        g.runtime().scenes().handoff = {.level = c.level, .levelName = ""};
        g.open("loadlevel");
        // Longer than the half second of the caption, so the attempt to load has been made by now.
        g.harness.runFor(600);
        EXPECT_EQ(g.runtime().scenes().currentName(), "mainmenu");
        EXPECT_TRUE(g.sawLine(c.line));
    }
}

TEST(Loading, LoadMenuShowsItsPictureOnTheStageAndALeftSceneChangesNothingLater) {
    TestGame g;
    g.open("loadmenu");
    auto& stage = g.runtime().display().stage();
    // Looks at the stage's direct children and not inside groups, so the picture counts only if it
    // hangs on the stage itself.
    const auto pictures = std::count_if(stage.children().begin(), stage.children().end(), [](const auto& c) {
        auto* image = dynamic_cast<const platform::display::Image*>(c.get());
        return image != nullptr && image->path() == "images/ui/loading.png";
    });
    EXPECT_EQ(pictures, 1);
    g.harness.runFor(1100);
    // The menu is not registered here, so this line is the sign that the scene tried to move on to
    // it.
    EXPECT_TRUE(g.sawLine("Scene \"mainmenu\" does not exist"));

    g.runtime().scenes().handoff = {.level = "level12", .levelName = "12"};
    g.open("loadlevel");
    // Leaves the loading scene at once, before its half second is up. The second of waiting that
    // follows would let a timer left behind switch to level12.
    g.open("level3");
    g.harness.runFor(1000);
    EXPECT_EQ(g.runtime().scenes().currentName(), "level3");
    // Being on the stage and not in a scene's group, the picture has to be taken away explicitly,
    // and this second count shows that it was.
    const auto left = std::count_if(stage.children().begin(), stage.children().end(), [](const auto& c) {
        auto* image = dynamic_cast<const platform::display::Image*>(c.get());
        return image != nullptr && image->path() == "images/ui/loading.png";
    });
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace nz::game::testing
