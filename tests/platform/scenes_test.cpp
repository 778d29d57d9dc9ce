// The scene manager's order of building and cleaning, unknown names and the
// binary's script driver.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/headless/script.h"
#include "platform/scenes/scenes.h"
#include "tests/demo/demo_scene.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;

namespace {

// Checks scene switching, script running and address opening against a headless harness, mostly
// through what they leave behind: logged events, console lines and opened addresses. Probe scenes
// write to a shared Recorder when they are created and cleaned, so one list shows the order across
// scenes. Probes hold the log and the runtime by reference, so both must outlive them. Each test
// makes its own harness, so no state passes between tests.
struct Recorder {
    std::vector<std::string> events;
};

class Probe : public scenes::SceneModule {
public:
    Probe(Runtime& r, Recorder& log, std::string name) : runtime_(r), log_(log), name_(std::move(name)) {}
    std::shared_ptr<display::Group> create() override {
        // The current name is read while the scene is being built, so the log also shows that the
        // manager has already switched to the new name by then.
        log_.events.push_back("new " + name_ + " (current " + runtime_.scenes().currentName() + ")");
        auto g = std::make_shared<display::Group>();
        runtime_.display().newRect(0, 0, 1, 1, g.get());
        return g;
    }
    void clean() override { log_.events.push_back("clean " + name_); }

private:
    Runtime& runtime_;
    Recorder& log_;
    std::string name_;
};

}  // namespace

TEST(Scenes, NewSceneIsBuiltBeforeTheOldOneIsCleaned) {
    Recorder log;  // outlives the harness, whose end cleans the last scene
    nzt::Harness h;
    auto& s = h.runtime().scenes();
    // Each factory copies `n`, because the loop's string is gone by the time gotoScene calls it.
    for (std::string n : {"a", "b"})
        s.registerScene(n, [&, n] { return std::make_unique<Probe>(h.runtime(), log, n); });
    EXPECT_TRUE(s.gotoScene("a"));
    EXPECT_TRUE(s.gotoScene("b"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"new a (current a)", "new b (current b)", "clean a"}));
    EXPECT_EQ(s.view().numChildren(), 1u);  // only b's group is shown

    // A failed switch reports on the console and leaves "b" current, with its scene still in
    // place.
    EXPECT_FALSE(s.gotoScene("mainmenu"));
    EXPECT_EQ(h.consoleLines().back(), "Scene \"mainmenu\" does not exist");
    EXPECT_EQ(s.currentName(), "b");
    EXPECT_FALSE(s.gotoScene("b"));  // never to itself
    s.handoff = {"level7", "7"};
    EXPECT_EQ(s.handoff.levelName, "7");
}

TEST(Scenes, AScenesPreparerRunsWhenAskedAndBuildsNothing) {
    Recorder log;
    nzt::Harness h;
    auto& s = h.runtime().scenes();
    int prepared = 0;
    // The third argument is the preparer. It only counts its runs, while the factory would log an
    // event if it were ever called.
    s.registerScene("a", [&] { return std::make_unique<Probe>(h.runtime(), log, "a"); }, [&] { ++prepared; });
    EXPECT_EQ(prepared, 0) << "not on registering";
    s.prepareScene("a");
    s.prepareScene("none");  // no such scene: nothing, and no line
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(log.events.empty()) << "built nothing";
    EXPECT_EQ(s.currentName(), "");
    EXPECT_TRUE(h.consoleLines().empty());
}

TEST(Script, PlaysCommandsAndReportsABadLineByNumber) {
    nzt::Harness h;
    // Registered first, so that the script's `scene demo` has a scene to go to.
    nz::demo::registerDemoScene(h.runtime());
    auto shot = h.documentsDir() / "demo.png";
    std::istringstream good("# demo\nscene demo\nwait 100\ntap 160 380\ntouch began 10 10\ntouch ended 10 10\n"
                            "drag 10 10 50 50 100\nexpect-scene demo\nscreenshot " + shot.string() + "\n");
    auto ok = nzt::runScript(h, good);
    EXPECT_TRUE(ok.ok) << ok.message;
    EXPECT_TRUE(std::filesystem::exists(shot));

    std::istringstream bad("wait 10\n\ntap 1\n");
    auto outcome = nzt::runScript(h, bad);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(h.consoleLines().back(), "script:3: usage: tap X Y");

    // Numbers an integer cannot hold are bad lines, never a cast out of range.
    for (const char* line : {"wait nan\n", "wait inf\n", "tap nan 1\n", "wall-clock 1e300\n", "wall-clock 2.5\n",
                             "answer-alert 1e300\n", "answer-alert -1e300\n", "answer-alert 1.5\n",
                             "drag 1 1 2 2 1e308\n", "drag 1 1 2 2 -1\n"}) {
        std::istringstream odd(line);
        EXPECT_FALSE(nzt::runScript(h, odd).ok) << line;
    }

    // A well-formed command fails the run too when what it expects does not hold.
    std::istringstream wrong("expect-scene mainmenu\n");
    EXPECT_FALSE(nzt::runScript(h, wrong).ok);
    // `quit` ends the run at once: the malformed tap after it is never reported, and the outcome
    // is still ok.
    std::istringstream stop("quit\ntap nonsense\n");
    auto q = nzt::runScript(h, stop);
    EXPECT_TRUE(q.ok);
    EXPECT_TRUE(q.quit);
}

TEST(System, OpensOnlyWebAndStoreAddresses) {
    nzt::Harness h;
    auto& sys = h.runtime().system();
    EXPECT_TRUE(sys.openURL("https://example.org/a?b=c"));
    EXPECT_TRUE(sys.openURL("market://details?id=x"));
    EXPECT_FALSE(sys.openURL("file:///etc/passwd"));
    EXPECT_FALSE(sys.openURL("-oProxyCommand=x"));
    EXPECT_FALSE(sys.openURL("javascript:alert(1)"));
    // The list is compared whole, so a refused address that was opened anyway would show up here.
    EXPECT_EQ(h.openedUrls(), (std::vector<std::string>{"https://example.org/a?b=c", "market://details?id=x"}));
    EXPECT_EQ(h.consoleLines().back(), "Refused to open address: javascript:alert(1)");
}
