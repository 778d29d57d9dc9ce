// The first level's help overlay; see help_overlay.h.
#include "game/help_overlay.h"

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "game/game_level.h"
#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::display::TapEvent;
using platform::display::TouchEvent;
using platform::widgets::ButtonEvent;

namespace {

struct HelpStep {
    double bubbleX, bubbleY, bubbleTurn;
    const char* key;
    double textX, textY;
    double nextX, nextY;
};

constexpr HelpStep kSteps[] = {
    {160, 115, 0, "help_text0", 160, 100, 160, 144},
    {160, 215, 180, "help_text1", 160, 230, 160, 279},
    {160, 130, 0, "help_text2", 160, 110, 160, 158},
    {110, 290, 0, "help_text5", 110, 265, 110, 319},
    {210, 290, 0, "help_text4", 210, 265, 210, 319},
};

void setShown(const std::shared_ptr<platform::display::DisplayObject>& object, bool visible) {
    if (object) object->isVisible = visible;
}

}  // namespace

void HelpOverlay::create() {
    auto& display = level_.runtime().display();
    const auto& s = level_.settings();
    const double cx = display.contentWidth() / 2, cy = display.contentHeight() / 2;
    step_ = 0;

    auto background = display.newRect(cx, cy, display.contentWidth(), display.contentHeight(), level_.skyGroup().get());
    background->name = "helpBackground";
    background->setFillColor(140, 140, 140);
    background->alpha = 0;
    background->isHitTestable = true;  // takes every touch while it shows, though it cannot be seen
    background->setTouchListener([](const TouchEvent&) { return true; });
    background->setTapListener([](const TapEvent&) { return true; });
    objects_.background = background;

    auto shape = display.newImage("images/ui/helpshape.png", 120, 120, level_.skyGroup().get());
    shape->x = cx;
    shape->y = cy;
    shape->xScale = shape->yScale = 2;
    shape->alpha = 0.5;
    shape->isVisible = false;
    objects_.shape = shape;

    auto bubble = display.newImage("images/ui/helpbubble.png", 200, 200, level_.skyGroup().get());
    bubble->name = "helpBubble";
    bubble->x = 160;
    bubble->y = 215;
    bubble->rotation = 180;
    bubble->setTapListener([](const TapEvent&) { return true; });
    objects_.bubble = bubble;

    auto& kit = level_.runtime().textfx();
    objects_.text = kit.newText(
        kit.newVectorFont(s.BODY_FONT, 18, kCaptionCharacters),
        {.text = upper(level_.lookup("help_text1")),
         .x = 160,
         .y = 230,
         .wrapWidth = 180,
         .charSpacing = -2,
         .lineSpacing = -7,
         .color = platform::display::Color::rgb255(s.BODY_COLOR_R, s.BODY_COLOR_G, s.BODY_COLOR_B),
         .shadow = platform::textfx::Shadow{.dx = 0, .dy = 1, .alpha = 1}},
        level_.skyGroup().get());

    auto hand = display.newImage("images/ui/hand.png", 78, 40, level_.skyGroup().get());
    hand->name = "helpHand";
    hand->x = cx;
    hand->y = cy;
    hand->isVisible = false;
    objects_.hand = hand;

    objects_.next = platform::widgets::newButton(
        display, level_.runtime().input(),
        {.defaultSrc = "images/ui/helpNextButton.png",
         .overSrc = "images/ui/helpNextButton-over.png",
         .width = 117,
         .height = 37,
         .id = "HelpNextButton",
         .label = upper(level_.lookup("next")),
         .font = "Helvetica",
         .size = 20,
         .labelColor = {0, 0, 0, 1},
         .emboss = false,
         .x = 160,
         .y = 279,
         .onEvent = level_.guard([this](const ButtonEvent& e) {
             if (e.phase == ButtonEvent::Phase::Press) {
                 nextPressed_ = true;
             } else if (nextPressed_) {
                 level_.analyticEvent("help");
                 level_.tap();
                 show(true);
                 nextPressed_ = false;
             }
             return true;
         })},
        level_.skyGroup().get());

    for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
             objects_.background, objects_.bubble, objects_.text, objects_.next, objects_.hand})
        setShown(object, false);
}

void HelpOverlay::showRotationHand() {
    if (!objects_.hand || !level_.hiddenObject().rotate()) return;
    tween_.cancel();
    const double x = level_.hiddenObject().rotate()->x, y = level_.hiddenObject().rotate()->y;
    objects_.hand->x = x + 30;
    objects_.hand->y = y - 5;
    objects_.hand->isVisible = true;
    tween_ = level_.runtime().time().to(objects_.hand, {.time = 3000,
                                               .x = x + 60,
                                               .y = y + 40,
                                               .onComplete = level_.guard([this] { objects_.hand->isVisible = false; })});
}

void HelpOverlay::walk(double pace) {
    auto& time = level_.runtime().time();
    // Each wait is held in tween_, so cancelling it stops the walk where it is.
    auto hide = level_.guard([this] { objects_.hand->isVisible = false; });
    auto third = level_.guard([this, pace, hide] {
        objects_.hand->x = 260;
        tween_ = level_.runtime().time().wait(pace, hide);
    });
    auto second = level_.guard([this, pace, third] {
        objects_.hand->x = 180;
        tween_ = level_.runtime().time().wait(pace, third);
    });
    tween_ = time.wait(200, level_.guard([this, pace, second] {
        objects_.hand->x = 100;
        objects_.hand->y = 140;
        objects_.hand->isVisible = true;
        tween_ = level_.runtime().time().wait(pace, second);
    }));
}

void HelpOverlay::show(bool forward) {
    tween_.cancel();
    if (!forward || step_ >= 5) {
        if (forward) {
            show(false);
            level_.showShapes(false);
            walk(1000);
            return;
        }
        setShown(level_.toolbar_.group(), true);
        setShown(level_.hiddenObject().rotate(), false);
        setShown(level_.candidates_.group(), true);
        level_.candidates_.showText(false);
        for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
                 objects_.background, objects_.bubble, objects_.text, objects_.next, objects_.hand, objects_.shape})
            setShown(object, false);
        return;
    }
    const HelpStep& step = kSteps[step_];
    switch (step_) {
        case 0:
            setShown(level_.toolbar_.group(), false);
            setShown(level_.hiddenObject().rotate(), false);
            setShown(objects_.hand, false);
            setShown(objects_.shape, true);
            break;
        case 1:
            setShown(level_.toolbar_.group(), true);
            setShown(level_.hiddenObject().rotate(), false);
            setShown(objects_.hand, false);
            setShown(objects_.shape, false);
            objects_.hand->x = level_.runtime().display().contentWidth() / 2;
            objects_.hand->y = level_.runtime().display().contentHeight() / 2;
            objects_.hand->rotation = -95;
            break;
        case 2:
            setShown(objects_.shape, true);
            showRotationHand();
            setShown(level_.toolbar_.group(), false);
            setShown(level_.hiddenObject().rotate(), true);
            break;
        default:
            setShown(level_.toolbar_.group(), false);
            level_.showShapes(true);
            setShown(level_.hiddenObject().rotate(), false);
            level_.candidates_.showText(false);
            setShown(objects_.hand, false);
            setShown(objects_.shape, false);
            if (step_ == 4) objects_.next->setLabel(upper(level_.lookup("start")));
            break;
    }
    for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
             objects_.background, objects_.bubble, objects_.text, objects_.next})
        setShown(object, true);
    objects_.bubble->x = step.bubbleX;
    objects_.bubble->y = step.bubbleY;
    objects_.bubble->rotation = step.bubbleTurn;
    objects_.text->setText(upper(level_.lookup(step.key)));
    objects_.text->x = step.textX;
    objects_.text->y = step.textY;
    // A long text is lifted so that its last line stays clear of the Next button.
    const double clear = step.nextY - 37 / 2.0 - 2 - objects_.text->blockHeight() / 2;
    if (objects_.text->y > clear) objects_.text->y = clear;
    objects_.next->x = step.nextX;
    objects_.next->y = step.nextY;
    ++step_;
}

void HelpOverlay::scheduleRotationHand() {
    if (level_.levelName() != "1" || rotationHandShown_) return;
    rotationHandShown_ = true;
    tween_ = level_.runtime().time().wait(10000, level_.guard([this] { showRotationHand(); }));
}

void HelpOverlay::hideHand() {
    tween_.cancel();
    if (objects_.hand) objects_.hand->isVisible = false;
}

}  // namespace nz::game
