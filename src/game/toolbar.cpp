// The two bars of a level: the toolbar of zindles with its tab, the candidate
// bar with its shuffle and icon intro, their slides, and the pick sequence.
#include <cstdlib>

#include "foundation/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/utils.h"
#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "shapes/shape_ids.h"
#include "zindles/zindle_registry.h"

namespace nz::game {

using platform::display::DisplayObject;
using platform::display::Group;
using platform::display::TapEvent;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;

namespace {

constexpr double kBarWidth = 320, kBarHeight = 145;
constexpr double kTabHeight = 35;
constexpr double kToolsHeight = kBarHeight + kTabHeight;  // the row and the tab below it
constexpr double kRowLeft = 50;
constexpr double kSlideMs = 500;

double slotX(std::size_t i) { return 35 + 80 * static_cast<double>(i); }

// Shuffles the first n entries in place: entry i swaps with one drawn from i to n.
template <class T>
void permute(std::vector<T>& list, std::size_t n, foundation::Random& random) {
    n = std::min(n, list.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(random.integer(static_cast<int>(i), static_cast<int>(n) - 1));
        std::swap(list[i], list[j]);
    }
}

}  // namespace

double GameLevel::toolsClosedY() const { return -kToolsHeight + kTabHeight + (settings().ADS ? 50 : 20); }

void GameLevel::createTools() {
    auto& display = runtime().display();
    toolsGroup_ = display.newGroup();
    toolsGroup_->name = "toolsGroup";
    auto bar = display.newImage("images/ui/toolbar.png", kBarWidth, kBarHeight, toolsGroup_.get());
    bar->x = kBarWidth / 2;
    bar->y = kBarHeight / 2;
    auto row = display.newGroup(toolsGroup_.get());
    row->x = kRowLeft;
    toolButtons_.clear();
    for (std::size_t i = 0; i < record_->zindles.size(); ++i) {
        auto button = display.newGroup(row.get());
        button->name = "tool" + std::to_string(i + 1);
        button->x = slotX(i);
        button->y = kBarHeight / 2 + 20;
        display.newImage("images/ui/levelbtn.png", 70, 70, button.get());
        display.newImage(zindles::getZindleIconImage(record_->zindles[i]), 30, 30, button.get());
        // Paused, decided or over, the bars stay still.
        button->setTouchListener(guard([this, i](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began && gameIsActive() && !guessMade_) pick(i);
            return true;
        }));
        toolButtons_.push_back(button);
    }
    auto tab = display.newImage("images/ui/tab.png", 70, kTabHeight, toolsGroup_.get());
    tab->name = "toolsTab";
    tab->rotation = 180;
    tab->x = kBarWidth / 2;
    tab->y = kBarHeight + kTabHeight / 2;
    tab->isVisible = false;
    toolsTab_ = tab;
    auto toggle = [this] { showTools(toolsGroup_->y < -1); };
    auto inPlay = [this] { return !zindle_.empty() && gameIsActive() && !guessMade_; };
    tab->setTouchListener(guard([this, toggle, inPlay](const TouchEvent& e) {
        auto& input = runtime().input();
        // Whatever became of the game meanwhile, the tab lets its touch go:
        // held on, it would take every later touch of the screen.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            if (input.focus(e.id) == toolsTab_) input.setFocus(nullptr, e.id);
        } else if (e.phase == TouchPhase::Began && inPlay()) {
            input.setFocus(toolsTab_, e.id);
            toggle();
        }
        return true;
    }));
    tab->setTapListener(guard([this, toggle, inPlay](const TapEvent&) {
        if (!toolsTabPressed_ && inPlay()) toggle();
        return true;
    }));
    toolsGroup_->y = -kToolsHeight;
}

void GameLevel::createShapes() {
    auto& display = runtime().display();
    auto& random = utils().random();
    auto& list = record_->shapes;
    permute(list, list.size(), random);

    shapesGroup_ = display.newGroup();
    shapesGroup_->name = "shapesGroup";
    auto bar = display.newImage("images/ui/toolbar.png", kBarWidth, kBarHeight, shapesGroup_.get());
    bar->x = kBarWidth / 2;
    bar->y = kBarHeight / 2;
    auto row = display.newGroup(shapesGroup_.get());
    row->x = kRowLeft;
    shapeButtons_.clear();
    auto& time = runtime().time();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto button = display.newGroup(row.get());
        button->name = "candidate" + std::to_string(i + 1);
        button->x = slotX(i);
        button->y = 60;
        display.newImage("images/ui/levelbtn.png", 70, 70, button.get());
        // The intro shows the three candidates in turn, then the button's own.
        std::vector<std::shared_ptr<platform::display::Image>> icons;
        for (std::size_t k = 0; k < 4 && !list.empty(); ++k) {
            const auto& id = k < 3 ? list[std::min(k, list.size() - 1)] : list[i];
            auto icon = display.newImage(shapes::getShapeIconImage(id), 30, 30, button.get());
            icon->alpha = k == 0 ? 1 : 0;
            if (record_->shapesRandomRotation) icon->rotation = random.integer(1, 360);
            icons.push_back(icon);
        }
        std::function<void()> step = [] {};
        for (std::size_t k = icons.size() == 4 ? 3 : 0; k-- > 0;) {
            step = [&time, icons, k, next = step] {
                time.to(icons[k], {.time = 200,
                                   .delay = 200,
                                   .alpha = 0,
                                   .onComplete = [icons, k, next] {
                                       icons[k + 1]->alpha = 1;
                                       icons[k]->removeSelf();
                                       next();
                                   }});
            };
        }
        step();
        button->setTouchListener(guard([this, i](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) guess(i);
            return true;
        }));
        shapeButtons_.push_back({button, list[i], false});
    }
    const auto& s = settings();
    shapesText_ = utils().newRetinaText({.text = lookup("select_shape"),
                                        .x = kBarWidth / 2,
                                        .y = 10,
                                        .font = s.BODY_FONT,
                                        .size = 18,
                                        .r = s.BODY_COLOR_R,
                                        .g = s.BODY_COLOR_G,
                                        .b = s.BODY_COLOR_B,
                                        .parent = shapesGroup_.get(),
                                        .emboss = true});
    shapesText_->setVisible(false);
    shapesGroup_->y = runtime().display().contentHeight();
}

void GameLevel::showTools(bool show) {
    auto& time = runtime().time();
    toolsSlide_.cancel();
    if (show) {
        if (scoreText()) scoreText()->setVisible(false);
        if (pauseButton()) pauseButton()->isVisible = false;
        toolsTabTween_.cancel();
        hideHints();
        toolsSlide_ = time.to(toolsGroup_, {.time = kSlideMs, .y = 0, .alpha = 1, .easing = Easing::InOutExpo});
        return;
    }
    toolsTabPressed_ = true;
    if (pauseButton()) pauseButton()->isVisible = true;
    setHints();
    toolsSlide_ = time.to(toolsGroup_, {.time = kSlideMs,
                                       .y = toolsClosedY(),
                                       .alpha = 1,
                                       .easing = Easing::InOutExpo,
                                       .onComplete = guard([this] {
                                           if (scoreText()) scoreText()->setVisible(true);
                                           toolsTabPressed_ = false;
                                       })});
    toolsTabTween_.cancel();
    startTabPulse();
}

void GameLevel::startTabPulse() {
    if (!toolsTab_) return;
    auto& time = runtime().time();
    toolsTabTween_ = time.to(toolsTab_, {.time = 500,
                                       .delay = 15000,
                                       .alpha = 0.7,
                                       .onComplete = guard([this] {
                                           toolsTabTween_ = runtime().time().to(
                                               toolsTab_, {.time = 500, .alpha = 1, .onComplete = guard([this] {
                                                              startTabPulse();
                                                          })});
                                       })});
}

void GameLevel::showShapes(bool show) {
    auto& time = runtime().time();
    const double h = runtime().display().contentHeight();
    shapesSlide_.cancel();
    pauseSlide_.cancel();
    if (show) {
        if (pauseButton())
            pauseSlide_ = time.to(pauseButton(), {.time = kSlideMs, .y = h - kBarHeight, .alpha = 1,
                                                .easing = Easing::InOutExpo});
        if (hintsOn_) moveHints(hintsOn_->x, h - kBarHeight, kSlideMs);
        shapesSlide_ = time.to(shapesGroup_, {.time = kSlideMs, .y = h - kBarHeight + 25, .alpha = 1,
                                             .easing = Easing::InOutExpo});
        return;
    }
    if (pauseButton()) pauseSlide_ = time.to(pauseButton(), {.time = kSlideMs, .y = h - 50, .easing = Easing::InOutExpo});
    if (hintsOn_) moveHints(hintsOn_->x, h - 50);
    shapesSlide_ = time.to(shapesGroup_, {.time = kSlideMs, .y = h, .easing = Easing::InOutExpo});
}

void GameLevel::pick(std::size_t index) {
    auto& time = runtime().time();
    auto& button = toolButtons_.at(index);
    button->xScale = button->yScale = 0.9;
    time.to(button, {.time = 200, .xScale = 1, .yScale = 1, .easing = Easing::InOutExpo});

    help_.hideHand();
    if (hintsText_) hintsText_->setVisible(false);
    showTools(false);

    if (!zindle_.empty()) removeScene();
    removeBackground();
    const bool firstPick = record_->showHints && zindle_.empty();
    zindle_.clear();
    runtime().particles().cleanUp();

    auto& physics = runtime().physics();
    physics.start(true);
    physics.setGravity(0, 9.8);
    const double middle = runtime().display().contentHeight() / 2;
    hidden_.setHeight(middle);

    if (firstPick) toggleHints(false);
    zindle_ = record_->zindles.at(index);
    analyticEvent("zindle." + zindle_);
    createBackground();
    createScene();
    showShapes(true);

    hidden_.showControl();
    if (toolsTab_) {
        toolsTab_->alpha = 1;
        toolsTab_->isVisible = true;
    }
    clock_.start(time.wallClock());
    if (shapesText_) shapesText_->setVisible(true);
    help_.scheduleRotationHand();
    utils().showAds();
    hints_.adjust();
}

}  // namespace nz::game
