// A scripted run reads its own trace: scenes, analytics, sounds, files and
// the display tree, and no secret value reaches the trace, console or dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "foundation/startup.h"
#include "platform/audio/audio.h"
#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/headless/script.h"
#include "platform/scenes/scenes.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;

namespace {

// Plays a small scene from a script and then checks the files the run left in its trace folder.
// The script opens the probe scene and taps its square; the tap listener calls analytics, audio
// and the store, whose events are read back from events.jsonl, while the dump command writes the
// display tree to tree.json. A secret is written and read before the script starts, and its value
// is then searched for in the trace files and the console lines.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads one JSON value per line. A line that does not parse throws and fails the test, while a
// file that cannot be opened gives an empty list.
std::vector<nlohmann::json> events(const std::filesystem::path& dir) {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// A probe scene: a red square that, tapped, moves, reports, clicks and saves.
class Probe : public scenes::SceneModule {
public:
    Probe(Runtime& r, nz::foundation::ValueStore& store) : runtime_(r), store_(store) {}
    std::shared_ptr<display::Group> create() override {
        auto g = std::make_shared<display::Group>();
        auto square = runtime_.display().newRect(50, 50, 40, 40, g.get());
        square->name = "probe";
        square->setFillColor(255, 0, 0);
        click_ = runtime_.audio().loadSound("tapsound_ogg.ogg");
        // The listener takes a raw pointer because the square owns the listener; a shared pointer
        // here would make the square keep itself alive.
        square->setTapListener([this, s = square.get()](const display::TapEvent&) {
            s->x = 200;
            s->y = 300;
            runtime_.services().analytics->logEvent("probe.tap");
            runtime_.audio().play(click_, {.channel = 1});
            store_.saveValue("probe.dat", "7");
            return true;
        });
        return g;
    }

private:
    // Both are borrowed, so they must still exist whenever the square is tapped.
    Runtime& runtime_;
    nz::foundation::ValueStore& store_;
    audio::Sound click_;
};

}  // namespace

TEST(Trace, AScriptedRunReadsBackWhatItDid) {
    auto dir = std::filesystem::temp_directory_path() / ("nz-trace-" + std::to_string(::getpid()));
    // Leftovers of an earlier run with the same process id would otherwise be read as events of
    // this one.
    std::filesystem::remove_all(dir);
    {
        // The inner block ends the harness and the foundation before the folder they work with is
        // deleted.
        nzt::Harness h({.traceDir = dir});
        nz::foundation::Foundation foundation(h.runtime());
        h.runtime().services().analytics->start("key");
        h.runtime().audio().reserveChannels(5);
        h.runtime().scenes().registerScene("probe", [&] {
            return std::make_unique<Probe>(h.runtime(), foundation.store());
        });
        const std::string secret = "s3cr3t-TOKEN-value";
        h.runtime().services().secrets->write("twittertoken.dat", secret);
        // The value passes through the service in both directions, so a leak from either the write
        // or the read would show below.
        h.runtime().services().secrets->read("twittertoken.dat", [](std::optional<std::string>) {});
        // The wait lets frames pass between the tap and the dump, so the tree is written after the
        // square has moved.
        std::istringstream script("scene probe\ntap 50 50\nwait 100\ndump " + (dir / "tree.json").string() + "\n");
        auto outcome = nzt::runScript(h, script);
        ASSERT_TRUE(outcome.ok) << outcome.message;

        auto all = events(dir);
        // Gives the first matching event in file order, or a null value when there is none. The
        // key is tested before it is read because indexing a const object requires it to be there;
        // "kind" is not tested, so every event must carry it.
        auto find = [&](const std::string& kind, const std::string& key, const std::string& value) {
            for (const auto& e : all)
                if (e["kind"] == kind && e.contains(key) && e[key] == value) return e;
            return nlohmann::json();
        };
        EXPECT_FALSE(find("scene", "name", "probe").is_null());
        EXPECT_FALSE(find("analytics", "event", "probe.tap").is_null());
        auto play = find("audio", "op", "play");
        // Stops here on a missing event, since the fields below can only be read from an object.
        ASSERT_FALSE(play.is_null());
        EXPECT_EQ(play["channel"], 1);
        EXPECT_EQ(play["file"], "tapsound_ogg.ogg");
        auto file = find("file", "name", "probe.dat");
        ASSERT_FALSE(file.is_null());
        EXPECT_EQ(file["value"], "7");
        EXPECT_FALSE(find("secret", "op", "write").is_null());
        // Times may repeat, as several events can fall in one frame, but must never go back.
        for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1]["t"], all[i]["t"]);

        // The dump shows the square where the tap put it.
        auto tree = nlohmann::json::parse(slurp(dir / "tree.json"));
        // A lambda held by auto cannot call itself, hence std::function. The search goes depth
        // first, and the defaults let nodes without a name or children pass.
        std::function<nlohmann::json(const nlohmann::json&)> named = [&](const nlohmann::json& n) {
            if (n.value("name", "") == "probe") return n;
            for (const auto& c : n.value("children", nlohmann::json::array())) {
                auto f = named(c);
                if (!f.is_null()) return f;
            }
            return nlohmann::json();
        };
        auto probe = named(tree);
        ASSERT_FALSE(probe.is_null());
        EXPECT_EQ(probe["x"], 200);
        EXPECT_EQ(probe["y"], 300);
        // The fill was set with three components; the dump adds the fourth, an opacity of 255.
        EXPECT_EQ(probe["color"], nlohmann::json::array({255, 0, 0, 255}));

        // The write event found above shows that the secret's use was traced, so its value is
        // missing from a trace that does mention it.
        for (const auto& name : {"events.jsonl", "console.log", "tree.json"})
            EXPECT_EQ(slurp(dir / name).find(secret), std::string::npos) << name;
        for (const auto& line : h.consoleLines()) EXPECT_EQ(line.find(secret), std::string::npos);
    }
    // A failed ASSERT returns before this line and leaves the folder in place to be looked at.
    std::filesystem::remove_all(dir);
}
