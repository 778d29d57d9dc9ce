// Analytics lines: one JSON object a line with the clock and the name as
// sent, appended across runs; an unstarted or unwritable service records
// nothing but the observer still sees every call.
#include "platform/services/jsonl/jsonl_analytics.h"

#include "services_support.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <fstream>
#include <functional>

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;
using testing::TempDir;

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

TEST(Analytics, AppendsOneJsonLinePerEventAcrossRuns) {
    TempDir documents;
    ConsoleRecorder console;
    std::int64_t now = 1000;
    const auto clock = [&now] { return now; };
    {
        JsonLinesAnalytics analytics(documents.path(), console.sink(), clock);
        analytics.start("APPKEY");
        analytics.logEvent("level7.start");
        now = 1017;
        analytics.logEvent("screen.\"credits\"\n");  // quotes and line ends stay inside one line
    }
    {
        JsonLinesAnalytics again(documents.path(), console.sink(), clock);
        again.start("");  // the key names a remote account; the file needs none
        now = 5000;
        again.logEvent("menu");
    }
    const auto lines = readLines(documents.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"t", 1000}, {"event", "level7.start"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"t", 1017}, {"event", "screen.\"credits\"\n"}}));
    EXPECT_EQ(lines[2], (nlohmann::json{{"t", 5000}, {"event", "menu"}}));
    EXPECT_TRUE(console.lines.empty());
}

// An append cut short leaves a line without its end; the next run's first
// event starts a line of its own, and a whole file is appended to as it is.
TEST(Analytics, ARunStartsAFreshLineAfterOneCutShort) {
    const struct {
        const char* what;
        std::string before;
        std::string separator;
    } cases[] = {
        {"cut short", R"({"even)", "\n"},
        {"whole", "{\"t\":1,\"event\":\"menu\"}\n", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir documents;
        const auto file = documents.path() / "analytics.jsonl";
        std::ofstream(file, std::ios::binary) << c.before;
        ConsoleRecorder console;
        JsonLinesAnalytics analytics(documents.path(), console.sink(), [] { return std::int64_t{5}; });
        analytics.start("");
        analytics.logEvent("a");
        analytics.logEvent("b");
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                  c.before + c.separator + "{\"event\":\"a\",\"t\":5}\n{\"event\":\"b\",\"t\":5}\n");
        EXPECT_TRUE(console.lines.empty());
    }
}

TEST(Analytics, InertServicesWriteNothingButAreObserved) {
    TempDir documents;
    // A documents "folder" that is a plain file cannot hold files, even for root.
    const auto unwritable = documents.path() / "not-a-folder";
    std::ofstream(unwritable) << "x";

    struct Case {
        std::string name;
        std::filesystem::path folder;
        std::string key;
        std::string line;
    };
    const Case cases[] = {
        {"unwritable folder", unwritable, "APPKEY", "analytics: cannot open"},
        {"unwritable folder, no key", unwritable, "", "analytics: cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleRecorder console;
        std::vector<std::string> seen;
        JsonLinesAnalytics analytics(c.folder, console.sink());
        analytics.setObserver([&seen](const AnalyticsCall& call) { seen.emplace_back(call.event); });
        analytics.start(c.key);
        analytics.logEvent("menu");
        analytics.logEvent("menu");
        EXPECT_FALSE(analytics.started());
        EXPECT_FALSE(std::filesystem::exists(c.folder / "analytics.jsonl"));
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_TRUE(console.saw(c.line)) << console.lines[0];
        EXPECT_EQ(seen, (std::vector<std::string>{"menu", "menu"}));
    }
}

// Whatever stands in the file's place that is not a plain file of its own
// turns analytics off with one line: a pipe would hold start-up for ever, a
// link would append the events to the file it points at.
TEST(Analytics, AnythingButAPlainFileTurnsItOff) {
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path& file, const std::filesystem::path& elsewhere)> make;
    };
    const Case cases[] = {
        {"pipe", [](const auto& file, const auto&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to a file", [](const auto& file, const auto& elsewhere) {
             std::filesystem::create_symlink(elsewhere, file);
         }},
        {"dangling link", [](const auto& file, const auto& elsewhere) {
             std::filesystem::create_symlink(elsewhere.string() + ".missing", file);
         }},
        {"folder", [](const auto& file, const auto&) { std::filesystem::create_directory(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir documents;
        const auto elsewhere = documents.path() / "player-notes.txt";
        std::ofstream(elsewhere) << "mine";
        const auto file = documents.path() / "analytics.jsonl";
        c.make(file, elsewhere);
        ConsoleRecorder console;
        JsonLinesAnalytics analytics(documents.path(), console.sink());
        analytics.start("APPKEY");
        analytics.logEvent("menu");
        EXPECT_FALSE(analytics.started());
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_TRUE(console.saw("analytics: cannot open")) << console.lines[0];
        std::ifstream in(elsewhere);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
        EXPECT_FALSE(std::filesystem::exists(elsewhere.string() + ".missing"));
    }
}

}  // namespace
}  // namespace nz::platform::services
