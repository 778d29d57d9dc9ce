// The end of an attempt in the level base: the game-over panel opened and
// answered (its part is game_over_panel.h), the time line, the stored best
// time, the first-win achievements and the share message.
#include <algorithm>
#include <cctype>

#include "controls/retina_text.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/strings.h"
#include "game/level_scene.h"
#include "game/level_table.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"
#include "platform/widgets/button.h"

namespace nz::game {

namespace {

// The achievement unlocked by the first win of a level, 1 to 10; 0 for none.
int achievementOf(int level) {
    if (level == 6) return 1;
    // The multiples of five from 10 to 50 take 2 to 10: level 10 gives 2, 35 gives 7, 50 gives 10.
    // Level 5 would divide to 1, but the lower bound keeps it out, as 1 belongs to level 6.
    if (level >= 10 && level <= 50 && level % 5 == 0) return level / 5;
    return 0;
}

std::string lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Without vertical_ the call has no effect: play stays active, no result is recorded and no panel
// opens.
void LevelScene::gameOver(Result result) {
    if (vertical_) gameOverVertical(result);
}

void LevelScene::gameOverVertical(Result result) {
    const bool won = result == Result::Won;
    const auto& s = settings();

    // Cleared before callGameOver and the panel, so that whatever they run already sees play as
    // over.
    gameIsActive_ = false;
    // Virtual: GameLevel's override halts physics and particles and records the win or loss, so
    // progress is up to date before the panel's settings are read from it below.
    callGameOver(won);
    analyticEvent(won ? "win" : "lose");
    playSfx(won ? sounds_.win : sounds_.lose);
    if (pauseButton_) pauseButton_->isVisible = false;
    // Over, only the panel leads on: no pause shade or pause menu stays under it.
    if (shadeRect_) shadeRect_->removeSelf();
    shadeRect_.reset();
    if (pauseMenuButton_) pauseMenuButton_->isVisible = false;
    if (!won) runtime().audio().vibrate();

    const std::string platformName = runtime().system().platformName();
    const auto number = levelNumber();
    // Next needs a win, a numbered level and a level after it: of 50 levels, winning 49 offers
    // Next and winning 50 does not.
    const bool hasNext = won && number && *number < context().levels.getLevelCount();
    panel_.emplace(
        GameOverPanel::Def{
            .display = runtime().display(),
            .time = runtime().time(),
            .input = runtime().input(),
            .settings = s,
            .title = won ? wonText_ : loseText_,
            .levelLabel = "LEVEL " + levelName(),
            .won = won,
            .hasNext = hasNext,
            .shareTab = won && foundation().progress().shareStripOn(),
            .social = won && (platformName == "iPhone OS" || foundation().loadTimeValues().isSimulator),
            .leaderboard = won && s.LEADERBOARD,
            .ratingAlone = platformName == "Android",
            .onRelease = [this](GameOverPanel::Button button) { onPanelRelease(button); }},
        *hudGroup_);
    // Next opens its level at once: what it shows is read while the panel is up.
    if (hasNext)
        runtime().time().wait(0, guard([this] { runtime().scenes().prepareScene("level" + nextLevelName()); }));

    if (won) {
        // The time line: the clock's text, "Time: 01:23", shown again after a moment.
        if (scoreText_) {
            scoreText_->setVisible(false);
            // The label becomes part of the text itself, so shareMessage later picks up the prefix
            // along with the time.
            scoreText_->updateText(lookup("score") + ": " + scoreText_->text());
            scoreText_->toFront();
            // The delay equals the 500 ms the panel picture takes to fade in. The text is tested
            // again inside because it may be gone by then.
            runtime().time().performWithDelay(
                500, guard([this](const platform::time::TimerEvent&) {
                    if (scoreText_) scoreText_->setVisible(true);
                }),
                1, scoreText_);
        }
        // Must come before showBest below, so that a new best time is the one the panel shows.
        persistBestScore();
        if (s.LEADERBOARD) achievementStep();
    } else if (scoreText_) {
        scoreText_->removeSelf();
        scoreText_.reset();
    }
    panel_->showBest(lookup("best_score") + formatScore(bestScore_));
}

// The panel drops a button's handler before reporting its release, so each button acts once;
// Leaderboard keeps its handler and can be opened repeatedly.
void LevelScene::onPanelRelease(GameOverPanel::Button button) {
    using Button = GameOverPanel::Button;
    const auto& s = settings();
    switch (button) {
        case Button::Menu: leaveToMenu(); break;
        case Button::Restart: leaveToRestart(); break;
        case Button::Next: leaveToNext(); break;
        case Button::Rating:
            analyticEvent("rating");
            tap();
            runtime().system().openURL(runtime().system().platformName() == "iPhone OS" ? s.ITUNES_REVIEW_URL
                                                                                      : s.ANDROID_MARKET_REVIEW_URL);
            break;
        case Button::Facebook:
            analyticEvent("facebook");
            tap();
            if (s.NETWORK) foundation().social().facebookPostStatus(shareMessage());
            break;
        case Button::Twitter:
            analyticEvent("twitter");
            tap();
            if (s.NETWORK) foundation().social().twitterPostStatus(shareMessage());
            break;
        case Button::Leaderboard:
            analyticEvent("openfeint");
            tap();
            // A level without a number falls back to the board of level 1, here and in
            // persistBestScore.
            if (auto* board = runtime().services().leaderboard.get(); s.LEADERBOARD && board != nullptr)
                board->openDashboard(platform::services::kDashboardHighscore,
                                     s.openfeintLeaderboard(levelNumber().value_or(1)));
            break;
        // Here only to complete the switch: the panel attaches no handler to the tab.
        case Button::ShareTab: break;
    }
}

void LevelScene::persistBestScore() {
    // Lower is better and 0 means no time stored yet. With a best of 83, a score of 83 or 90
    // returns here and 80 goes on.
    if (bestScore_ != 0 && !(gameScore_ < bestScore_)) return;
    analyticEvent("bestscore");
    // Another copy of the game may have stored a better time since this level read it.
    bestScore_ = foundation().progress().saveBestTime(levelName(), gameScore_);
    auto* board = runtime().services().leaderboard.get();
    if (settings().LEADERBOARD && board != nullptr)
        board->postScore(settings().openfeintLeaderboard(levelNumber().value_or(1)),
                         static_cast<std::int64_t>(bestScore_), formatScore(bestScore_));
}

void LevelScene::achievementStep() {
    const auto& s = settings();
    const auto n = levelNumber();
    if (!n || *n < 1) return;
    bool firstWin = false;
    // The callback also returns true when the list has damaged entries, so its result can't stand
    // for a first win; firstWin carries that out by reference and is read just below.
    foundation().progress().updateAchievements([&firstWin, n = *n](foundation::LevelStates& states) {
        firstWin = states.at(n) == foundation::FIRST_WIN_NONE;
        if (firstWin) states.set(n, foundation::FIRST_WIN_RECORDED);  // a short list grows to hold it
        return firstWin || !states.damaged().empty();
    });
    auto* board = runtime().services().leaderboard.get();
    // A first win of a level with no achievement, such as 7, is still marked above; only the
    // unlock is skipped.
    if (const int a = achievementOf(*n); firstWin && a != 0 && board != nullptr)
        board->unlockAchievement(s.openfeintAchievement(a));
}

std::string LevelScene::shareMessage() const {
    // For level 3 and a clock reading "Time: 01:23" the message holds "3", then the "in" wording,
    // then "time: 01:23". Without a clock text that part is empty.
    const std::string clock = scoreText_ ? lower(scoreText_->text()) : std::string();
    return lookup("just_scored") + " " + levelName() + " " + lookup("in") + " " + clock + " " + lookup("on") + " " +
           lookup("app_name");
}

}  // namespace nz::game
