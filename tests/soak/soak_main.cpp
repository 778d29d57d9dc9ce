// nz_soak: every level with each zindle of its toolbar, played at random from
// a seed for a stretch of simulated time, each run in a process of its own so
// that a crash or a sanitizer report is counted rather than ending the soak.
// Prints runs, simulated minutes, crashes, reports and leftovers; exits
// non-zero when any of the last three is not zero.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "soak_play.h"

// Runs in two roles from one binary: the parent plans and supervises the runs, and a child started
// with --one plays a single level and zindle. The parent passes the choice on the command line and
// gets results back through the child's exit status and its log file. For each finished child,
// judge reads that log and settles the outcome, and soak adds up the outcomes for the table and
// the exit code. The texts and exit codes written by playOne are therefore a protocol that
// readTally and judge depend on.
extern char** environ;

namespace {

constexpr std::string_view kUsage = R"(Usage: nz_soak [options]
  --minutes M     simulated minutes of play for each run (default 2)
  --seconds S     the same in seconds, for short soaks
  --levels LIST   levels to play, as 1,4,9 or 1-10 (default: every level)
  --seed N        the seed of the random play (default 1)
  --jobs N        runs at once (default: the processors)
  --logs DIR      where each run's output goes (default: soak-logs)
  --one L Z       play level L with zindle Z (0-based) in this process only
)";

// The whole text must be a number: "12x", "" and "+3" all fail. On "12x" the 12 has already been
// stored in out, so the result must be checked before out is used.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::optional<std::vector<int>> parseLevels(std::string_view text, int count) {
    std::vector<int> levels;
    std::stringstream in{std::string(text)};
    for (std::string part; std::getline(in, part, ',');) {
        // A leading minus also counts as a range dash: "-3" leaves nothing before it, fails to
        // parse and rejects the list.
        const auto dash = part.find('-');
        int first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!parseNumber(part, first)) return std::nullopt;
            last = first;
        } else if (!parseNumber(std::string_view(part).substr(0, dash), first) ||
                   !parseNumber(std::string_view(part).substr(dash + 1), last)) {
            return std::nullopt;
        }
        // This keeps every level in 1 to count, which soak relies on when it indexes the toolbar
        // sizes with level - 1.
        if (first < 1 || last > count || first > last) return std::nullopt;
        for (int n = first; n <= last; ++n) levels.push_back(n);
    }
    return levels;
}

struct Options {
    double seconds = 120;
    std::string levels;
    std::uint64_t seed = 1;
    // hardware_concurrency may return 0 when the number is unknown, and with no jobs allowed soak
    // would never start a run.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::filesystem::path logs = "soak-logs";
    std::optional<std::pair<int, int>> one;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the following argument and moves i past it. When there is none it gives an empty
        // text, which parseNumber rejects, while an empty --levels means every level.
        auto next = [&]() -> std::string_view { return i + 1 < argc ? argv[++i] : ""; };
        bool ok = true;
        if (a == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (a == "--minutes") {
            ok = parseNumber(next(), o.seconds) && o.seconds > 0;
            o.seconds *= 60;
        } else if (a == "--seconds") {
            ok = parseNumber(next(), o.seconds) && o.seconds > 0;
        } else if (a == "--levels") {
            o.levels = next();
        } else if (a == "--seed") {
            ok = parseNumber(next(), o.seed);
        } else if (a == "--jobs") {
            ok = parseNumber(next(), o.jobs) && o.jobs > 0;
        } else if (a == "--logs") {
            o.logs = next();
        } else if (a == "--one") {
            int level = 0, zindle = 0;
            // The operands of && are evaluated left to right, so the level is taken from the
            // command line before the zindle.
            ok = parseNumber(next(), level) && parseNumber(next(), zindle);
            o.one = {level, zindle};
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "nz_soak: bad option " << a << "\n" << kUsage;
            return std::nullopt;
        }
    }
    // from_chars accepts "inf", which passes the checks for a positive number and is stopped here.
    // The test runs after minutes have become seconds, so --minutes 1440 is the largest accepted.
    if (!(o.seconds <= 24 * 3600)) {
        std::cerr << "nz_soak: a run is at most a day of simulated time\n";
        return std::nullopt;
    }
    return o;
}

// The child's side: one run, its leftovers on stdout, 3 when there are any.
int playOne(const Options& o) {
    const auto result = nz::soak::play({.level = o.one->first, .zindle = o.one->second, .seconds = o.seconds,
                                        .seed = o.seed});
    for (const auto& line : result.leftovers) std::cout << "leftover: " << line << "\n";
    std::cout << "visits " << result.visits << ", simulated seconds " << result.simulatedSeconds << "\n";
    // Status 3 is kept apart from the 2 that main returns for bad options, so judge can tell
    // leftovers from a child that never played.
    return result.leftovers.empty() ? 0 : 3;
}

struct Run {
    int level;
    int zindle;
    std::filesystem::path log;
    // Set only while the child is running or not yet reaped. It goes back to -1 afterwards,
    // because the system may give the same number to a later child.
    pid_t pid = -1;
    std::chrono::steady_clock::time_point deadline;
    enum class Outcome { Clean, Crash, Report, Leftovers } outcome = Outcome::Clean;
    std::string why;
    int visits = 0;  // teardowns checked
    double simulatedSeconds = 0;
};

// A file that cannot be opened reads as empty text and gives false, so a run without a log is
// judged by its exit status alone.
bool contains(const std::filesystem::path& file, std::initializer_list<std::string_view> needles) {
    std::ifstream in(file);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (auto needle : needles)
        if (text.find(needle) != std::string::npos) return true;
    return false;
}

pid_t start(Run& run, const Options& o) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard output must be redirected first, since the next action copies it to standard error.
    // Sharing one open file keeps both streams in one log without overwriting each other.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args = {"nz_soak",        "--one", std::to_string(run.level), std::to_string(run.zindle),
                                     "--seconds",      std::to_string(o.seconds),
                                     "--seed",         std::to_string(o.seed)};
    // argv holds pointers into args, so args must be complete before this loop and stay alive
    // until the spawn. posix_spawn needs the closing null to find the end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The link leads to the running program itself, so the child is the same build wherever it was
    // started from. A failure comes back as the return value, and -1 then tells soak that there is
    // no child to wait for.
    if (posix_spawn(&pid, "/proc/self/exe", &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The child's last line: "visits V, simulated seconds S".
void readTally(Run& run) {
    std::ifstream in(run.log);
    for (std::string line; std::getline(in, line);) {
        // Only the first leftover is kept as the reason; 10 is the length of "leftover: ". A child
        // that dies before its tally line keeps zero visits and seconds.
        if (line.starts_with("leftover: ") && run.why.empty()) run.why = line.substr(10);
        int visits = 0;
        double seconds = 0;
        if (std::sscanf(line.c_str(), "visits %d, simulated seconds %lf", &visits, &seconds) == 2) {
            run.visits = visits;
            run.simulatedSeconds = seconds;
        }
    }
}

void judge(Run& run, int status) {
    using Outcome = Run::Outcome;
    readTally(run);
    // The log is searched before the status is looked at, because undefined behaviour reports can
    // leave a program running to a normal exit 0, and a sanitizer's abort would otherwise count as
    // a crash.
    if (contains(run.log, {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})) {
        run.outcome = Outcome::Report;
        run.why = "sanitizer report";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.outcome = Outcome::Clean;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        // The reason was already filled in by readTally from the child's first leftover line.
        run.outcome = Outcome::Leftovers;
    } else {
        run.outcome = Outcome::Crash;
        run.why = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                      : "exit " + std::to_string(WEXITSTATUS(status));
    }
}

int soak(const Options& o) {
    const auto sizes = nz::soak::toolbarSizes();
    const int count = static_cast<int>(sizes.size());
    const auto levels = o.levels.empty() ? parseLevels("1-" + std::to_string(count), count)
                                         : parseLevels(o.levels, count);
    // With no levels at all the default text is "1-0", which parseLevels refuses, so that case
    // ends here too.
    if (!levels || levels->empty()) {
        std::cerr << "nz_soak: --levels needs levels from 1 to " << count << "\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.logs, ec);
    std::vector<Run> runs;
    for (int level : *levels)
        for (int z = 0; z < sizes[static_cast<std::size_t>(level - 1)]; ++z)
            runs.push_back({level, z, o.logs / ("level" + std::to_string(level) + "-zindle" + std::to_string(z) + ".log")});
    // A run that takes longer than this in real time is counted as hung.
    const auto allowance = std::chrono::seconds(120) + std::chrono::duration_cast<std::chrono::seconds>(
                                                            std::chrono::duration<double>(o.seconds * 20));
    const bool progress = ::isatty(STDERR_FILENO) != 0;
    std::size_t next = 0, running = 0, done = 0;
    while (done < runs.size()) {
        while (running < o.jobs && next < runs.size()) {
            Run& run = runs[next++];
            run.pid = start(run, o);
            // Counted from this run's own start, not the soak's. With the default 120 seconds the
            // allowance is 120 + 20 * 120 = 2520 real seconds.
            run.deadline = std::chrono::steady_clock::now() + allowance;
            if (run.pid < 0) {
                run.outcome = Run::Outcome::Crash;
                run.why = "could not be started";
                // A run without a child is never reaped, so it is counted as done here; otherwise
                // the outer loop would wait for it forever.
                ++done;
            } else {
                ++running;
            }
        }
        int status = 0;
        // WNOHANG returns at once when no child has finished, which lets the loop go on to the
        // deadlines below.
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid > 0) {
            for (auto& run : runs) {
                if (run.pid != pid) continue;
                judge(run, status);
                run.pid = -1;
                --running;
                ++done;
                if (progress) std::cerr << "\r" << done << "/" << runs.size() << " runs" << std::flush;
            }
            // Goes straight back to fill the free slot and collect further finished children; the
            // sleep is only for rounds in which nothing ended.
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // The pid is left in place after the kill, so the run is still matched when waitpid
        // returns it and is then judged as "killed by signal 9".
        for (auto& run : runs)
            if (run.pid > 0 && now > run.deadline) ::kill(run.pid, SIGKILL);  // judged as a crash when reaped
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (progress) std::cerr << "\n";

    int crashes = 0, reports = 0, leftovers = 0, teardowns = 0;
    double seconds = 0;
    for (const auto& run : runs) {
        teardowns += run.visits;
        seconds += run.simulatedSeconds;
        // Each comparison adds 0 or 1, and a run has a single outcome, so no run is counted in two
        // columns.
        crashes += run.outcome == Run::Outcome::Crash;
        reports += run.outcome == Run::Outcome::Report;
        leftovers += run.outcome == Run::Outcome::Leftovers;
    }
    std::printf("%-6s %-18s %-10s %-8s %-8s %-9s\n", "runs", "simulated minutes", "teardowns", "crashes", "reports",
                "leftovers");
    std::printf("%-6zu %-18.1f %-10d %-8d %-8d %-9d\n", runs.size(), seconds / 60, teardowns, crashes, reports,
                leftovers);
    for (const auto& run : runs) {
        if (run.outcome == Run::Outcome::Clean) continue;
        std::printf("level %d zindle %d: %s (log %s; replay: nz_soak --one %d %d --seconds %g --seed %llu)\n", run.level,
                    run.zindle, run.why.c_str(), run.log.c_str(), run.level, run.zindle, o.seconds,
                    static_cast<unsigned long long>(o.seed));
    }
    // 1 means that the soak ran and found something, while 2 is returned for options that could
    // not be used.
    return crashes + reports + leftovers == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) return 2;
    return options->one ? playOne(*options) : soak(*options);
}
