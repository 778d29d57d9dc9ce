// The window benchmark's report: a log split into cases at its marks, late
// frames counted only in the second after a scene change or a pick, each
// switch's longest frame, and the median of the runs in one table.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/window/window_bench.h"

namespace nz::bench::window {
namespace {

LoggedFrame at(double interval, double frame, std::vector<std::string> marks = {}) {
    return {.intervalMs = interval, .frameMs = frame, .cpuMs = frame / 10, .scene = "level5", .marks = std::move(marks)};
}

// A level with a slow opening frame, a pick whose next frame is late, a late
// frame more than a second after the pick, the menu coming back late, then
// three full-screen switches.
std::vector<LoggedFrame> run(double pickLateMs) {
    std::vector<LoggedFrame> log{at(0, 5, {"renderer=opengl"}), at(16.7, 5, {"case=level5"})};
    log.back().frameMs = 40;  // the scene change
    for (int i = 0; i < 70; ++i) log.push_back(at(16.7, 5));
    log.push_back(at(16.7, 5, {"pick=0"}));
    log.push_back(at(pickLateMs + 2, pickLateMs));
    for (int i = 0; i < 60; ++i) log.push_back(at(16.7, 5));
    log.push_back(at(30, 25));  // over a second after the pick: not the pick's
    log.push_back(at(16.7, 5, {"case=menu"}));
    log.back().frameMs = 20;
    log.push_back(at(16.7, 5, {"case=F11"}));
    for (double worst : {20.0, 35.0, 30.0}) {
        log.push_back(at(16.7, 5, {"fullscreen"}));
        log.push_back(at(worst + 2, worst));
        for (int i = 0; i < 70; ++i) log.push_back(at(16.7, 5));
    }
    return log;
}

TEST(WindowReport, CountsLateFramesInTheSecondAfterAChangeOrAPickAndEachSwitchsLongestFrame) {
    const auto cases = figuresOf(run(30));
    ASSERT_EQ(cases.size(), 3u);
    const auto& level = cases[0];
    EXPECT_EQ(level.renderer, "opengl");
    EXPECT_EQ(level.name, "level5");
    EXPECT_EQ(level.frames, 1 + 70 + 1 + 1 + 60 + 1);
    EXPECT_EQ(level.lateAfterChange, 1);
    EXPECT_EQ(level.lateAfterPicks, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(level.max, 32);
    EXPECT_DOUBLE_EQ(level.p50, 16.7);
    const auto& menu = cases[1];
    EXPECT_EQ(menu.name, "menu5") << "named after the level it comes back from";
    EXPECT_EQ(menu.frames, 1);
    EXPECT_EQ(menu.lateAfterChange, 1);
    EXPECT_TRUE(menu.lateAfterPicks.empty());
    const auto& f11 = cases[2];
    EXPECT_EQ(f11.frames, 3);
    EXPECT_DOUBLE_EQ(f11.p50, 30);
    EXPECT_DOUBLE_EQ(f11.max, 35);
    EXPECT_EQ(f11.lateAfterChange, 3);
}

TEST(WindowReport, PrintsTheMedianOfTheRunsForEachCase) {
    std::ostringstream out;
    printTable(out, {figuresOf(run(20)), figuresOf(run(60)), figuresOf(run(40))});
    std::istringstream lines(out.str());
    std::string header, level, menu, f11;
    std::getline(lines, header);
    std::getline(lines, level);
    std::getline(lines, menu);
    std::getline(lines, f11);
    EXPECT_NE(header.find("late:"), std::string::npos);
    EXPECT_NE(level.find("opengl    level5"), std::string::npos);
    EXPECT_NE(level.find(" 42.00 "), std::string::npos) << "the middle run's longest interval: " << level;
    EXPECT_NE(menu.find("menu5"), std::string::npos);
    EXPECT_NE(f11.find("F11"), std::string::npos);
}

}  // namespace
}  // namespace nz::bench::window
