// The game-over panel over a finished level: shade, title, level label, Menu,
// Restart and Next, the share strip on a win, the time and best-time lines,
// the stored best time and the first-win achievements.
#include <algorithm>
#include <cctype>

#include "controls/retina_text.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "game/level_scene.h"
#include "game/level_table.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::time::Easing;
using platform::widgets::Button;
using platform::widgets::ButtonEvent;

namespace {

constexpr double kStripY = 240 + 76 + 21 - 5;  // below the panel picture, by the share tab's height

// The achievement unlocked by the first win of a level, 1 to 10; 0 for none.
int achievementOf(int level) {
    if (level == 6) return 1;
    if (level >= 10 && level <= 50 && level % 5 == 0) return level / 5;
    return 0;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void LevelScene::gameOver(Result result) {
    presses_ = {};
    if (vertical_) gameOverVertical(result);
}

void LevelScene::gameOverVertical(Result result) {
    const bool won = result == Result::Won;
    const auto& s = settings();
    auto& display = runtime().display();
    auto& time = runtime().time();
    const double cx = display.contentWidth() / 2, cy = display.contentHeight() / 2;

    gameIsActive_ = false;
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
    const bool iosLike = platformName == "iPhone OS" || utils().isSimulator;
    const auto number = levelNumber();
    const bool showNext = won && number && *number < context().levels.getLevelCount();
    const bool showTab = won && utils().progress().shareStripOn();
    const bool showLeaderboard = won && s.LEADERBOARD;

    GameOverPanel p;
    // Made bottom to top: the share strip starts under the panel picture.
    p.shade = display.newRect(cx, cy, display.contentWidth(), display.contentHeight(), hudGroup_.get());
    p.shade->setFillColor(0, 0, 0);
    p.shade->alpha = 1;
    auto sharing = [&](const char* id, const std::string& image, double w, double h, double x) {
        auto b = imageButton(id, image + ".png", image + "-over.png", w, h, x, cy, hudGroup_);
        b->alpha = 0;
        return b;
    };
    if (showTab) p.shareTab = sharing("shareTab", "images/ui/bluetab", 217, 42, cx);
    if (won) p.rating = sharing("rating", "images/ui/ratingbtn", 32, 32, platformName == "Android" ? cx : cx - 80);
    if (won && iosLike) {
        p.facebook = sharing("facebook", "images/ui/facebook", 32, 32, cx - 80 + 53);
        p.twitter = sharing("twitter", "images/ui/twitter", 32, 32, cx - 80 + 106);
    }
    if (showLeaderboard) p.leaderboard = sharing("leaderboard", "images/ui/openfeint", 32, 32, cx - 80 + 160);

    auto picture = display.newImage("images/ui/gameoverportrait.png", 252, 152, hudGroup_.get());
    picture->x = cx;
    picture->y = cy;
    picture->alpha = 0;
    p.panel = picture;
    p.title = controls::newRetinaText(runtime().display(), {.text = won ? wonText_ : loseText_,
                                                            .x = cx,
                                                            .y = cy - 50,
                                                            .font = s.TITLE_FONT,
                                                            .size = 34,
                                                            .r = s.TITLE_COLOR_R,
                                                            .g = s.TITLE_COLOR_G,
                                                            .b = s.TITLE_COLOR_B,
                                                            .parent = hudGroup_.get()});
    p.levelLabel = controls::newRetinaText(runtime().display(), {.text = "LEVEL " + levelName(),
                                                                 .x = cx,
                                                                 .y = cy - 15,
                                                                 .font = s.BODY_FONT,
                                                                 .size = 20,
                                                                 .r = s.BODY_COLOR_R,
                                                                 .g = s.BODY_COLOR_G,
                                                                 .b = s.BODY_COLOR_B,
                                                                 .parent = hudGroup_.get()});

    const double menuX = won ? 85 : 120;
    auto navigation = [&](const char* id, const std::string& image, double x, void (LevelScene::*leave)()) {
        auto b = imageButton(id, image + ".png", image + "-over.png", 62, 62, x, cy + 30, hudGroup_);
        b->alpha = 0;
        b->setHandler(guard([this, leave](const ButtonEvent& e) {
            if (e.phase == ButtonEvent::Phase::Press) {
                presses_.navigation = true;
            } else if (presses_.navigation) {
                e.target->setHandler(nullptr);  // acts once
                (this->*leave)();
            }
            return true;
        }));
        return b;
    };
    p.menu = navigation("menu", "images/ui/menubtn", menuX, &LevelScene::leaveToMenu);
    p.restart = navigation("restart", "images/ui/restartbtn", menuX + 72, &LevelScene::leaveToRestart);
    if (showNext) p.next = navigation("next", "images/ui/nextlevelbtn", menuX + 144, &LevelScene::leaveToNext);

    // The share strip's buttons: each acts on a release after its own press.
    auto share = [&](const ButtonPtr& b, bool PanelPresses::*pressed, bool once, auto action) {
        if (!b) return;
        b->setHandler(guard([this, pressed, once, action](const ButtonEvent& e) {
            if (e.phase == ButtonEvent::Phase::Press) {
                presses_.*pressed = true;
                return true;
            }
            if (!(presses_.*pressed)) return true;
            presses_.*pressed = false;
            if (once) e.target->setHandler(nullptr);
            action();
            return true;
        }));
    };
    share(p.rating, &PanelPresses::ratings, true, [this, platformName] {
        analyticEvent("rating");
        tap();
        const auto& st = settings();
        runtime().system().openURL(platformName == "iPhone OS" ? st.ITUNES_REVIEW_URL : st.ANDROID_MARKET_REVIEW_URL);
    });
    share(p.facebook, &PanelPresses::facebook, true, [this] {
        analyticEvent("facebook");
        tap();
        if (settings().NETWORK) utils().facebookPostStatus(shareMessage());
    });
    share(p.twitter, &PanelPresses::twitter, true, [this] {
        analyticEvent("twitter");
        tap();
        if (settings().NETWORK) utils().twitterPostStatus(shareMessage());
    });
    share(p.leaderboard, &PanelPresses::openfeint, false, [this] {
        analyticEvent("openfeint");
        tap();
        auto* board = runtime().services().leaderboard.get();
        if (settings().LEADERBOARD && board != nullptr)
            board->openDashboard(platform::services::kDashboardHighscore,
                                 settings().openfeintLeaderboard(levelNumber().value_or(1)));
    });

    // Animations, all at once.
    time.to(p.shade, {.time = won ? 200.0 : 1000.0, .alpha = 0.8, .easing = won ? Easing::Linear : Easing::OutBounce});
    for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
             p.panel, p.menu, p.restart, p.next})
        if (object) time.to(object, {.time = 500, .alpha = 1});
    if (p.shareTab) time.to(p.shareTab, {.time = 500, .y = kStripY, .alpha = 1, .easing = Easing::InOutExpo});
    for (const auto& b : {p.rating, p.facebook, p.twitter, p.leaderboard}) {
        if (!b) continue;
        time.to(b, {.time = 500,
                    .y = kStripY,
                    .onComplete = [weak = std::weak_ptr<Button>(b)] {
                        if (auto button = weak.lock()) button->alpha = 1;
                    }});
    }

    if (won) {
        if (scoreText_) {
            scoreText_->setVisible(false);
            scoreText_->updateText(lookup("score") + ": " + scoreText_->text());
            scoreText_->toFront();
            time.performWithDelay(
                500, guard([this](const platform::time::TimerEvent&) {
                    if (scoreText_) scoreText_->setVisible(true);
                }),
                1, scoreText_);
        }
        persistBestScore();
        if (s.LEADERBOARD) achievementStep();
    } else if (scoreText_) {
        scoreText_->removeSelf();
        scoreText_.reset();
    }

    p.bestLine = controls::newRetinaText(runtime().display(), {.text = lookup("best_score") + formatScore(bestScore_),
                                                               .x = cx,
                                                               .y = cy + 150,
                                                               .font = s.BODY_FONT,
                                                               .size = 23,
                                                               .r = 228,
                                                               .g = 228,
                                                               .b = 228,
                                                               .parent = hudGroup_.get()});
    panel_ = std::move(p);
}

void LevelScene::persistBestScore() {
    if (bestScore_ != 0 && !(gameScore_ < bestScore_)) return;
    analyticEvent("bestscore");
    // Another copy of the game may have stored a better time since this level read it.
    bestScore_ = utils().progress().saveBestTime(levelName(), gameScore_);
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
    utils().progress().updateAchievements([&firstWin, n = *n](foundation::LevelStates& states) {
        firstWin = states.at(n) == foundation::FIRST_WIN_NONE;
        if (firstWin) states.set(n, foundation::FIRST_WIN_RECORDED);  // a short list grows to hold it
        return firstWin || !states.damaged().empty();
    });
    auto* board = runtime().services().leaderboard.get();
    if (const int a = achievementOf(*n); firstWin && a != 0 && board != nullptr)
        board->unlockAchievement(s.openfeintAchievement(a));
}

std::string LevelScene::shareMessage() const {
    const std::string clock = scoreText_ ? lower(scoreText_->text()) : std::string();
    return lookup("just_scored") + " " + levelName() + " " + lookup("in") + " " + clock + " " + lookup("on") + " " +
           lookup("app_name");
}

}  // namespace nz::game
