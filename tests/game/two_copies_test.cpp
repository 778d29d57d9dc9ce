// Two copies of the game on one documents folder, each a process of its own,
// change the same saved file at once. The first reads it and stops there
// until the second is either held up by the lock or has read the file too;
// then both go on. Both changes must be in the file.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "foundation/progress.h"
#include "game_support.h"
#include "platform/headless/temp_dir.h"

namespace nz::game::testing {
namespace {

using foundation::ValueStore;
using LockEvent = ValueStore::LockEvent;

// A byte from a copy, or 0 when it ended without one (or took a minute).
char readByte(int fd) {
    pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
    char c = 0;
    if (::poll(&p, 1, 60'000) != 1 || ::read(fd, &c, 1) != 1) return 0;
    return c;
}

bool writeByte(int fd, char c) { return ::write(fd, &c, 1) == 1; }

// What one copy does: `prepare` gets it where the change starts (a level
// open, a zindle picked), `act` makes the change.
struct Play {
    std::function<void(TestGame&)> prepare;
    std::function<void(TestGame&)> act;
    support::Build build = support::Build::LoadingScenes;
};

enum class Role { First, Second };

// One copy of the game in a process of its own. It says 'r' once prepared and
// waits for a go before acting. Then the first says 'R' when it has read
// `file` and waits for a second go; the second says 'W' when the lock makes
// it wait, or 'R' when it has read `file`, and goes on.
class Copy {
public:
    Copy(Role role, const Play& play, const std::filesystem::path& documents, const std::string& file) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            ::_exit(run(role, play, documents, file, up[1], down[0]));
        }
        ::close(up[1]);
        ::close(down[0]);
        from_ = up[0];
        to_ = down[1];
    }
    ~Copy() {
        if (from_ >= 0) ::close(from_);
        if (to_ >= 0) ::close(to_);
        if (pid_ > 0) wait();
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    bool started() const { return pid_ > 0; }
    char said() const { return readByte(from_); }
    bool go() const { return writeByte(to_, 'g'); }
    // The copy's exit status; 0 when it played through.
    int wait() {
        int status = 0;
        const pid_t pid = std::exchange(pid_, -1);
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    static int run(Role role, const Play& play, const std::filesystem::path& documents, const std::string& file,
                   int up, int down) {
        try {
            TestGame game({.documents = documents, .build = play.build});
            bool armed = false, told = false;
            game.foundation->store().setLockWatch([&](LockEvent event, std::string_view name) {
                if (!armed || told) return;
                if (role == Role::First && event == LockEvent::Read && name == file) {
                    told = true;
                    writeByte(up, 'R');
                    readByte(down);
                } else if (role == Role::Second && (event == LockEvent::Waiting || name == file)) {
                    told = true;
                    writeByte(up, event == LockEvent::Waiting ? 'W' : 'R');
                }
            });
            if (play.prepare) play.prepare(game);
            writeByte(up, 'r');
            if (readByte(down) != 'g') return 2;
            armed = true;
            play.act(game);
            return told ? 0 : 3;
        } catch (...) {
            return 4;
        }
    }

    pid_t pid_ = -1;
    int from_ = -1, to_ = -1;
};

Play win(const std::string& level, std::int64_t seconds = 0) {
    return {.prepare = [level](TestGame& g) { g.openAndPick("level" + level, 0); },
            .act = [seconds](TestGame& g) {
                g.advanceWallClock(seconds);
                g.harness.step(1);
                g.guessRight();
            }};
}

Play loss(const std::string& level) {
    return {.prepare = [level](TestGame& g) { g.openAndPick("level" + level, 0); },
            .act = [](TestGame& g) {
                g.tapCandidate(g.wrongIndex());
                g.harness.runFor(500);
            }};
}

Play menuVisit() {
    return {.act = [](TestGame& g) { g.open("mainmenu"); }, .build = support::Build::MenuScenes};
}

std::vector<std::string> entries(const std::optional<std::string>& text) {
    std::vector<std::string> out;
    if (!text) return out;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text->find(',', start)) != std::string::npos; start = comma + 1)
        out.push_back(text->substr(start, comma - start));
    out.push_back(text->substr(start));
    return out;
}

std::string entry(const std::optional<std::string>& text, std::size_t level) {
    const auto all = entries(text);
    return level >= 1 && level <= all.size() ? all[level - 1] : "(none)";
}

TEST(TwoCopies, ChangesOfOneSavedFileAtOnceAreBothKept) {
    using Check = std::function<void(const std::function<std::optional<std::string>(const std::string&)>& file)>;
    struct Case {
        const char* what;
        std::string file;  // the one both change
        Play first, second;
        Check check;
    };
    const Check fastKept = [](const auto& file) {
        const auto best = file("level7.bestscore.dat");
        ASSERT_TRUE(best);
        EXPECT_LT(std::stoi(*best), 150);
    };
    const Case cases[] = {
        {"a win of level 3 and one of level 5", "levels.dat", win("3"), win("5"),
         [](const auto& file) {
             const auto levels = file("levels.dat");
             EXPECT_EQ(entry(levels, 3), "1");
             EXPECT_EQ(entry(levels, 4), "-1");
             EXPECT_EQ(entry(levels, 5), "1");
             EXPECT_EQ(entry(levels, 6), "-1");
         }},
        {"a menu visit and a win of level 5", "levels.dat", menuVisit(), win("5"),
         [](const auto& file) { EXPECT_EQ(entry(file("levels.dat"), 5), "1"); }},
        {"first wins of levels 6 and 10", "achievement.dat", win("6"), win("10"),
         [](const auto& file) {
             EXPECT_EQ(entry(file("achievement.dat"), 6), "1");
             EXPECT_EQ(entry(file("achievement.dat"), 10), "1");
         }},
        {"two losses of level 4", "level4.timepenalty.dat", loss("4"), loss("4"),
         [](const auto& file) { EXPECT_EQ(file("level4.timepenalty.dat"), "600"); }},
        // The fast one is kept, whichever saved last: the second copy read no
        // best time when its level opened.
        {"a slow and a fast win of level 7", "level7.bestscore.dat", win("7", 200), win("7", 100), fastKept},
        {"a fast and a slow win of level 7", "level7.bestscore.dat", win("7", 100), win("7", 200), fastKept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::headless::TempDir documents("nz-two-copies");
        {
            Copy first(Role::First, c.first, documents.path(), c.file);
            Copy second(Role::Second, c.second, documents.path(), c.file);
            ASSERT_TRUE(first.started() && second.started());
            ASSERT_EQ(first.said(), 'r');
            ASSERT_EQ(second.said(), 'r');
            ASSERT_TRUE(first.go());
            ASSERT_EQ(first.said(), 'R');
            ASSERT_TRUE(second.go());
            const char held = second.said();
            EXPECT_TRUE(held == 'W' || held == 'R') << int(held);
            ASSERT_TRUE(first.go());
            EXPECT_EQ(first.wait(), 0);
            EXPECT_EQ(second.wait(), 0);
        }
        c.check([&](const std::string& name) -> std::optional<std::string> {
            std::ifstream in(documents.path() / name);
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        });
    }
}

}  // namespace
}  // namespace nz::game::testing
