// The first level's help overlay: five steps of a speech bubble with a Next
// button, a sample shape and a pointing hand, and the hand that later shows
// how to turn the object.
#include "foundation/retina_text.h"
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

void show(const std::shared_ptr<platform::display::DisplayObject>& object, bool visible) {
    if (object) object->isVisible = visible;
}

}  // namespace

void GameLevel::createHelp() {
    auto& display = runtime().display();
    const auto& s = settings();
    const double cx = display.contentWidth() / 2, cy = display.contentHeight() / 2;
    helpStep = 0;

    auto background = display.newRect(cx, cy, display.contentWidth(), display.contentHeight(), skyGroup.get());
    background->name = "helpBackground";
    background->setFillColor(140, 140, 140);
    background->alpha = 0;
    background->isHitTestable = true;  // takes every touch while it shows, though it cannot be seen
    background->setTouchListener([](const TouchEvent&) { return true; });
    background->setTapListener([](const TapEvent&) { return true; });
    helpBackground = background;

    auto shape = display.newImage("images/ui/helpshape.png", 120, 120, skyGroup.get());
    shape->x = cx;
    shape->y = cy;
    shape->xScale = shape->yScale = 2;
    shape->alpha = 0.5;
    shape->isVisible = false;
    helpShape = shape;

    auto bubble = display.newImage("images/ui/helpbubble.png", 200, 200, skyGroup.get());
    bubble->name = "helpBubble";
    bubble->x = 160;
    bubble->y = 215;
    bubble->rotation = 180;
    bubble->setTapListener([](const TapEvent&) { return true; });
    help = bubble;

    auto& kit = runtime().textfx();
    helpText = kit.newText(
        kit.newVectorFont(s.BODY_FONT, 18, kCaptionCharacters),
        {.text = upper(lookup("help_text1")),
         .x = 160,
         .y = 230,
         .wrapWidth = 180,
         .charSpacing = -2,
         .lineSpacing = -7,
         .color = platform::display::Color::rgb255(s.BODY_COLOR_R, s.BODY_COLOR_G, s.BODY_COLOR_B),
         .shadow = platform::textfx::Shadow{.dx = 0, .dy = 1, .alpha = 1}},
        skyGroup.get());

    auto hand = display.newImage("images/ui/hand.png", 78, 40, skyGroup.get());
    hand->name = "helpHand";
    hand->x = cx;
    hand->y = cy;
    hand->isVisible = false;
    helpHand = hand;

    helpNextButton = platform::widgets::newButton(
        display, runtime().input(),
        {.defaultSrc = "images/ui/helpNextButton.png",
         .overSrc = "images/ui/helpNextButton-over.png",
         .width = 117,
         .height = 37,
         .id = "HelpNextButton",
         .label = upper(lookup("next")),
         .font = "Helvetica",
         .size = 20,
         .labelColor = {0, 0, 0, 1},
         .emboss = false,
         .x = 160,
         .y = 279,
         .onEvent = guard([this](const ButtonEvent& e) {
             if (e.phase == ButtonEvent::Phase::Press) {
                 helpNextPressed = true;
             } else if (helpNextPressed) {
                 analyticEvent("help");
                 tap();
                 showHelp(true);
                 helpNextPressed = false;
             }
             return true;
         })},
        skyGroup.get());

    for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
             helpBackground, help, helpText, helpNextButton, helpHand})
        show(object, false);
}

void GameLevel::showHelpRotationHand() {
    if (!helpHand || !rotate) return;
    helpTween.cancel();
    const double x = rotate->x, y = rotate->y;
    helpHand->x = x + 30;
    helpHand->y = y - 5;
    helpHand->isVisible = true;
    helpTween = runtime().time().to(helpHand, {.time = 3000,
                                               .x = x + 60,
                                               .y = y + 40,
                                               .onComplete = guard([this] { helpHand->isVisible = false; })});
}

void GameLevel::helpWalk(double pace) {
    auto& time = runtime().time();
    // Each wait is held in helpTween, so cancelling it stops the walk where it is.
    auto hide = guard([this] { helpHand->isVisible = false; });
    auto third = guard([this, pace, hide] {
        helpHand->x = 260;
        helpTween = runtime().time().wait(pace, hide);
    });
    auto second = guard([this, pace, third] {
        helpHand->x = 180;
        helpTween = runtime().time().wait(pace, third);
    });
    helpTween = time.wait(200, guard([this, pace, second] {
        helpHand->x = 100;
        helpHand->y = 140;
        helpHand->isVisible = true;
        helpTween = runtime().time().wait(pace, second);
    }));
}

void GameLevel::showHelp(bool forward) {
    helpTween.cancel();
    if (!forward || helpStep >= 5) {
        if (forward) {
            showHelp(false);
            showShapes(false);
            helpWalk(1000);
            return;
        }
        show(toolsGroup, true);
        show(rotate, false);
        show(shapesGroup, true);
        if (shapesText) shapesText->setVisible(false);
        for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
                 helpBackground, help, helpText, helpNextButton, helpHand, helpShape})
            show(object, false);
        return;
    }
    const HelpStep& step = kSteps[helpStep];
    switch (helpStep) {
        case 0:
            show(toolsGroup, false);
            show(rotate, false);
            show(helpHand, false);
            show(helpShape, true);
            break;
        case 1:
            show(toolsGroup, true);
            show(rotate, false);
            show(helpHand, false);
            show(helpShape, false);
            helpHand->x = runtime().display().contentWidth() / 2;
            helpHand->y = runtime().display().contentHeight() / 2;
            helpHand->rotation = -95;
            break;
        case 2:
            show(helpShape, true);
            showHelpRotationHand();
            show(toolsGroup, false);
            show(rotate, true);
            break;
        default:
            show(toolsGroup, false);
            showShapes(true);
            show(rotate, false);
            if (shapesText) shapesText->setVisible(false);
            show(helpHand, false);
            show(helpShape, false);
            if (helpStep == 4) helpNextButton->setLabel(upper(lookup("start")));
            break;
    }
    for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
             helpBackground, help, helpText, helpNextButton})
        show(object, true);
    help->x = step.bubbleX;
    help->y = step.bubbleY;
    help->rotation = step.bubbleTurn;
    helpText->setText(upper(lookup(step.key)));
    helpText->x = step.textX;
    helpText->y = step.textY;
    // A long text is lifted so that its last line stays clear of the Next button.
    const double clear = step.nextY - 37 / 2.0 - 2 - helpText->blockHeight() / 2;
    if (helpText->y > clear) helpText->y = clear;
    helpNextButton->x = step.nextX;
    helpNextButton->y = step.nextY;
    ++helpStep;
}

}  // namespace nz::game
