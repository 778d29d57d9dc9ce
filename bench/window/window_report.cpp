// The window benchmark's report: the frame-timing logs of its runs read back,
// split into cases at the player's marks, and one table of each case's
// frame intervals, main-thread CPU and late frames, the median of the runs.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "bench/window/window_bench.h"

namespace nz::bench::window {

namespace {

constexpr double kLateMs = 16.7;     // a frame longer than this, start to present, missed its 60 Hz slot
constexpr double kAfterMs = 1000;    // how long after a pick or a scene change frames are watched
constexpr double kSwitchMs = 500;    // how long after F11 the switch's frames are taken

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

double maxOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Frames from `first` on that were presented within `ms` of it (it included).
template <class F>
void within(const std::vector<LoggedFrame>& log, std::size_t first, std::size_t end, double ms, F each) {
    double since = 0;
    for (std::size_t k = first; k < end; ++k) {
        if (k > first) since += log[k].intervalMs;
        if (since > ms) break;
        each(log[k]);
    }
}

int lateWithin(const std::vector<LoggedFrame>& log, std::size_t first, std::size_t end, double ms) {
    int late = 0;
    within(log, first, end, ms, [&](const LoggedFrame& f) { late += f.frameMs > kLateMs ? 1 : 0; });
    return late;
}

}  // namespace

bool LoggedFrame::marked(const std::string& word) const {
    return std::find(marks.begin(), marks.end(), word) != marks.end();
}

std::string LoggedFrame::value(const std::string& key) const {
    for (const auto& m : marks)
        if (m.size() > key.size() && m.compare(0, key.size(), key) == 0 && m[key.size()] == '=')
            return m.substr(key.size() + 1);
    return "";
}

std::vector<LoggedFrame> readLog(const std::filesystem::path& file) {
    std::vector<LoggedFrame> frames;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) cols.push_back(cell);
        if (cols.size() < 7) continue;
        LoggedFrame f;
        f.intervalMs = std::strtod(cols[1].c_str(), nullptr);
        f.frameMs = std::strtod(cols[2].c_str(), nullptr);
        f.cpuMs = std::strtod(cols[3].c_str(), nullptr);
        f.scene = cols[6];
        if (cols.size() > 7) {
            std::stringstream words(cols[7]);
            for (std::string w; words >> w;) f.marks.push_back(w);
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

std::vector<CaseFigures> figuresOf(const std::vector<LoggedFrame>& log) {
    std::string renderer = "?";
    for (const auto& f : log)
        if (auto r = f.value("renderer"); !r.empty()) renderer = r;
    std::vector<CaseFigures> cases;
    std::string level;  // the number of the level played last
    for (std::size_t start = 0; start < log.size(); ++start) {
        std::string name = log[start].value("case");
        if (name.empty()) continue;
        if (name.starts_with("level")) level = name.substr(5);
        // The menu coming back, after the level it comes back from.
        if (name == "menu") name += level;
        std::size_t end = start + 1;
        while (end < log.size() && log[end].value("case").empty()) ++end;
        CaseFigures c{.renderer = renderer, .name = name};
        std::vector<double> intervals, cpu;
        if (name == "F11") {
            // Each switch: its longest frame (start to present) from the key on, and its late frames.
            for (std::size_t k = start; k < end; ++k) {
                if (!log[k].marked("fullscreen")) continue;
                double worst = 0, worstCpu = 0;
                within(log, k, end, kSwitchMs, [&](const LoggedFrame& f) {
                    worst = std::max(worst, f.frameMs);
                    worstCpu = std::max(worstCpu, f.cpuMs);
                });
                intervals.push_back(worst);
                cpu.push_back(worstCpu);
                c.lateAfterChange += lateWithin(log, k, end, kAfterMs);
            }
        } else {
            for (std::size_t k = start; k < end; ++k) {
                intervals.push_back(log[k].intervalMs);
                cpu.push_back(log[k].cpuMs);
                if (!log[k].value("pick").empty()) c.lateAfterPicks.push_back(lateWithin(log, k, end, kAfterMs));
            }
            c.lateAfterChange = lateWithin(log, start, end, kAfterMs);
        }
        c.frames = static_cast<int>(intervals.size());
        c.p50 = percentile(intervals, 0.5);
        c.p95 = percentile(intervals, 0.95);
        c.max = maxOf(intervals);
        c.cpuP50 = percentile(cpu, 0.5);
        c.cpuMax = maxOf(cpu);
        cases.push_back(std::move(c));
        start = end - 1;
    }
    return cases;
}

void printTable(std::ostream& out, const std::vector<std::vector<CaseFigures>>& runs) {
    // Each renderer and case, in the order first met, with its figures from every run.
    std::vector<std::pair<std::string, std::string>> order;
    std::map<std::pair<std::string, std::string>, std::vector<const CaseFigures*>> seen;
    for (const auto& run : runs) {
        for (const auto& c : run) {
            auto key = std::pair{c.renderer, c.name};
            if (!seen.contains(key)) order.push_back(key);
            seen[key].push_back(&c);
        }
    }
    auto median = [](const std::vector<const CaseFigures*>& cs, auto field) {
        std::vector<double> v;
        for (const auto* c : cs) v.push_back(static_cast<double>(field(*c)));
        return percentile(v, 0.5);
    };
    char line[256];
    std::snprintf(line, sizeof line, "%-9s %-8s %6s %8s %7s %7s %8s %7s %6s %s\n", "renderer", "case", "frames",
                  "int p50", "p95", "max", "cpu p50", "max", "late:", "change / picks");
    out << line;
    for (const auto& key : order) {
        const auto& cs = seen[key];
        std::string picks;
        for (std::size_t i = 0; i < cs.front()->lateAfterPicks.size(); ++i) {
            double m = median(cs, [i](const CaseFigures& c) {
                return i < c.lateAfterPicks.size() ? c.lateAfterPicks[i] : 0;
            });
            if (!picks.empty()) picks += ' ';
            picks += std::to_string(static_cast<int>(m));
        }
        std::snprintf(line, sizeof line, "%-9s %-8s %6.0f %8.2f %7.2f %7.2f %8.2f %7.2f %6.0f %s\n",
                      key.first.c_str(), key.second.c_str(), median(cs, [](auto& c) { return c.frames; }),
                      median(cs, [](auto& c) { return c.p50; }), median(cs, [](auto& c) { return c.p95; }),
                      median(cs, [](auto& c) { return c.max; }), median(cs, [](auto& c) { return c.cpuP50; }),
                      median(cs, [](auto& c) { return c.cpuMax; }),
                      median(cs, [](auto& c) { return c.lateAfterChange; }), picks.empty() ? "" : ("/ " + picks).c_str());
        out << line;
    }
}

}  // namespace nz::bench::window
