// The frame-timing log: a line for each frame played, in order, with its
// times, the output's size, the open scene and the marks made during it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/headless/temp_dir.h"
#include "platform/runtime/frame_log.h"
#include "platform/scenes/scenes.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;

namespace {

// Steps a headless harness that writes a frame log, then reads the file back as tab-separated
// cells and compares them with the frames played. rows does the reading and keeps empty cells, so
// that a column's number holds on every line. The second test gives a path that cannot be opened
// and expects a null log, a console line and a run that still steps.
std::vector<std::vector<std::string>> rows(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
        // getline gives no cell after a final tab, so a frame without marks would come out one
        // cell short: "a\t" reads as one cell, and this adds the empty second.
        if (!line.empty() && line.back() == '\t') cells.emplace_back();
        out.push_back(cells);
    }
    return out;
}

}  // namespace

TEST(FrameLog, WritesALineAFrameWithItsTimesSceneAndMarks) {
    nzt::TempDir dir("nz-frame-log");
    const auto file = dir.path() / "frames.tsv";
    {
        // The harness lives in this inner block so that it is destroyed, and its log with it,
        // before the file is read.
        nzt::Harness h(nzt::HarnessOptions{.scale = 2, .frameLog = file});
        ASSERT_NE(h.runtime().frameLog(), nullptr);
        struct Empty : scenes::SceneModule {
            explicit Empty(display::Display& d) : display(d) {}
            std::shared_ptr<display::Group> create() override { return display.newGroup(); }
            display::Display& display;
        };
        h.runtime().scenes().registerScene("demo", [&] { return std::make_unique<Empty>(h.runtime().display()); });
        // Frame 1 is played before a scene is opened or a mark made, hence its "-" and empty
        // marks.
        h.step(1);
        h.runtime().scenes().gotoScene("demo");
        h.runtime().frameLog()->mark("case=demo");
        h.runtime().frameLog()->mark("pick=0");
        // Frame 2 takes both marks, joined by a space; frame 3 has none left to show.
        h.step(2);
    }
    const auto lines = rows(file);
    // The heading and 1 + 2 frames.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].front(), "# frame");
    struct Want {
        const char* frame;
        const char* scene;
        const char* marks;
    };
    const Want want[] = {{"1", "-", ""}, {"2", "demo", "case=demo pick=0"}, {"3", "demo", ""}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& cells = lines[i + 1];
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_EQ(cells[0], want[i].frame);
        EXPECT_EQ(cells[4], "640") << "the output's size";
        EXPECT_EQ(cells[5], "960");
        EXPECT_EQ(cells[6], want[i].scene);
        EXPECT_EQ(cells[7], want[i].marks) << "marks go on the frame they were made in, and only there";
        const double interval = std::stod(cells[1]), frame = std::stod(cells[2]), cpu = std::stod(cells[3]);
        if (i == 0) EXPECT_EQ(interval, 0) << "the first frame follows no present";
        else EXPECT_GE(interval, frame) << "a frame fits in the time since the last present";
        EXPECT_GE(frame, 0);
        EXPECT_GE(cpu, 0);
    }
}

TEST(FrameLog, AFileThatCannotBeWrittenSaysSoAndTheRunGoesOn) {
    nzt::TempDir dir("nz-frame-log");
    // The folder "missing" is not created, so the file has nowhere to go.
    nzt::Harness h(nzt::HarnessOptions{.frameLog = dir.path() / "missing" / "frames.tsv"});
    EXPECT_EQ(h.runtime().frameLog(), nullptr);
    const auto& lines = h.consoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Frame log " + (dir.path() / "missing" / "frames.tsv").string() + " cannot be written"),
              lines.end());
    h.step(2);
}
