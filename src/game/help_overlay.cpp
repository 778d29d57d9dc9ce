// The first level's help overlay; see help_overlay.h.
#include "game/help_overlay.h"

#include "foundation/i18n.h"
#include "foundation/settings.h"
#include "game/text_case.h"
#include "platform/display/display.h"
#include "platform/textfx/textfx.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::display::TapEvent;
using platform::display::TouchEvent;
using platform::widgets::ButtonEvent;

namespace {

// One row per step: the bubble's place and turn, the text's lookup key and place, and the place of
// the Next button. show() copies a whole row each time, so no step relies on what the one before
// it left there.
struct HelpStep {
    double bubbleX, bubbleY, bubbleTurn;
    const char* key;
    double textX, textY;
    double nextX, nextY;
};

// Indexed by step_, so the order here is the order shown; the numbers in the keys don't follow it
// (help_text5 comes before help_text4). The row count has to agree with the limit of 5 in show(),
// and the cases of its switch go by the same index.
constexpr HelpStep kSteps[] = {
    {160, 115, 0, "help_text0", 160, 100, 160, 144},
    {160, 215, 180, "help_text1", 160, 230, 160, 279},
    {160, 130, 0, "help_text2", 160, 110, 160, 158},
    {110, 290, 0, "help_text5", 110, 265, 110, 319},
    {210, 290, 0, "help_text4", 210, 265, 210, 319},
};

// An object not made yet is passed over, so show(false) works even before create().
void setShown(const std::shared_ptr<platform::display::DisplayObject>& object, bool visible) {
    if (object) object->isVisible = visible;
}

constexpr char kShapePicture[] = "images/ui/helpshape.png";
constexpr char kBubblePicture[] = "images/ui/helpbubble.png";
constexpr char kHandPicture[] = "images/ui/hand.png";
constexpr char kNextPicture[] = "images/ui/helpNextButton.png";
constexpr char kNextPressed[] = "images/ui/helpNextButton-over.png";

}  // namespace

std::string HelpOverlay::text(const char* key) const { return upper(def_.texts.lookup(key)); }

// Built from the same constants create() draws with, the pressed look of Next included, so a
// changed path is changed in both places.
std::vector<std::string> HelpOverlay::pictures() {
    return {kShapePicture, kBubblePicture, kHandPicture, kNextPicture, kNextPressed};
}

void HelpOverlay::create(platform::display::Group& layer) {
    auto& display = def_.display;
    const auto& s = def_.settings;
    const double cx = display.contentWidth() / 2, cy = display.contentHeight() / 2;
    // A new set of objects starts again from the first step.
    step_ = 0;

    auto background = display.newRect(cx, cy, display.contentWidth(), display.contentHeight(), &layer);
    background->name = "helpBackground";
    background->setFillColor(140, 140, 140);
    background->alpha = 0;
    background->isHitTestable = true;  // takes every touch while it shows, though it cannot be seen
    background->setTouchListener([](const TouchEvent&) { return true; });
    // Taps come apart from touches, so they need a listener of their own to be stopped here as
    // well.
    background->setTapListener([](const TapEvent&) { return true; });
    objects_.background = background;

    auto shape = display.newImage(kShapePicture, 120, 120, &layer);
    shape->x = cx;
    shape->y = cy;
    shape->xScale = shape->yScale = 2;
    shape->alpha = 0.5;
    shape->isVisible = false;
    objects_.shape = shape;

    // Bubble, text and Next start out laid out as the second step; show() overwrites that before
    // they are seen.
    auto bubble = display.newImage(kBubblePicture, 200, 200, &layer);
    bubble->name = "helpBubble";
    bubble->x = 160;
    bubble->y = 215;
    bubble->rotation = 180;
    bubble->setTapListener([](const TapEvent&) { return true; });
    objects_.bubble = bubble;

    auto& kit = def_.textfx;
    objects_.text = kit.newText(
        kit.newVectorFont(s.BODY_FONT, 18, kCaptionCharacters),
        {.text = text("help_text1"),
         .x = 160,
         .y = 230,
         .wrapWidth = 180,
         .charSpacing = -2,
         .lineSpacing = -7,
         .color = platform::display::Color::rgb255(s.BODY_COLOR_R, s.BODY_COLOR_G, s.BODY_COLOR_B),
         .shadow = platform::textfx::Shadow{.dx = 0, .dy = 1, .alpha = 1}},
        &layer);

    auto hand = display.newImage(kHandPicture, 78, 40, &layer);
    hand->name = "helpHand";
    hand->x = cx;
    hand->y = cy;
    hand->isVisible = false;
    objects_.hand = hand;

    objects_.next = platform::widgets::newButton(
        display, def_.input,
        {.defaultSrc = kNextPicture,
         .overSrc = kNextPressed,
         .width = 117,
         .height = 37,
         .id = "HelpNextButton",
         .label = text("next"),
         .font = "Helvetica",
         .size = 20,
         .labelColor = {0, 0, 0, 1},
         .emboss = false,
         .x = 160,
         .y = 279,
         .onEvent = lifetime_.guard([this](const ButtonEvent& e) {
             // A press only sets the flag; the next event of another phase calls onNext once and
             // clears it. Such an event without a press before it does nothing, but is still
             // answered with true.
             if (e.phase == ButtonEvent::Phase::Press) {
                 nextPressed_ = true;
             } else if (nextPressed_) {
                 def_.onNext();
                 nextPressed_ = false;
             }
             return true;
         })},
        &layer);

    // The shape is missing from this list because it was hidden when it was made.
    for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
             objects_.background, objects_.bubble, objects_.text, objects_.next, objects_.hand})
        setShown(object, false);
}

// Without a hand or a control this returns before the cancel, so whatever tween_ holds runs on.
// With the control at (160, 200) the hand starts at (190, 195) and glides to (220, 240) in 3 s,
// then hides.
void HelpOverlay::showRotationHand() {
    const auto control = def_.control();
    if (!objects_.hand || !control) return;
    tween_.cancel();
    const double x = control->x, y = control->y;
    objects_.hand->x = x + 30;
    objects_.hand->y = y - 5;
    objects_.hand->isVisible = true;
    tween_ = def_.time.to(objects_.hand, {.time = 3000,
                                          .x = x + 60,
                                          .y = y + 40,
                                          .onComplete = lifetime_.guard([this] { objects_.hand->isVisible = false; })});
}

// The callbacks are built last to first, since each one holds the next by value; the locals here
// are gone by the time they run. With a pace of 1000 the hand appears at x 100 after 200 ms, moves
// to 180 at 1200 and 260 at 2200, and hides at 3200.
void HelpOverlay::walk(double pace) {
    auto& time = def_.time;
    // Each wait is held in tween_, so cancelling it stops the walk where it is.
    auto hide = lifetime_.guard([this] { objects_.hand->isVisible = false; });
    auto third = lifetime_.guard([this, pace, hide] {
        objects_.hand->x = 260;
        tween_ = def_.time.wait(pace, hide);
    });
    auto second = lifetime_.guard([this, pace, third] {
        objects_.hand->x = 180;
        tween_ = def_.time.wait(pace, third);
    });
    tween_ = time.wait(200, lifetime_.guard([this, pace, second] {
        objects_.hand->x = 100;
        objects_.hand->y = 140;
        objects_.hand->isVisible = true;
        tween_ = def_.time.wait(pace, second);
    }));
}

// step_ is the index of the step to show next and goes up only after a step is laid out. Going
// back leaves it alone, so a later forward call carries on from there; at 5 each forward call
// plays the walk again.
void HelpOverlay::show(bool forward) {
    tween_.cancel();
    if (!forward || step_ >= 5) {
        if (forward) {
            // Clears the overlay before the walk starts: the other way round, its cancel would
            // stop the walk's first wait.
            show(false);
            def_.slideCandidates(false);
            walk(1000);
            return;
        }
        def_.showToolbar(true);
        def_.showControl(false);
        def_.showCandidates(true);
        def_.showPrompt(false);
        for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
                 objects_.background, objects_.bubble, objects_.text, objects_.next, objects_.hand, objects_.shape})
            setShown(object, false);
        return;
    }
    const HelpStep& step = kSteps[step_];
    switch (step_) {
        case 0:
            def_.showToolbar(false);
            def_.showControl(false);
            setShown(objects_.hand, false);
            setShown(objects_.shape, true);
            break;
        case 1:
            def_.showToolbar(true);
            def_.showControl(false);
            // The cancel at the top may have stopped a hand tween before its end could hide the
            // hand, so the steps without a hand hide it themselves.
            setShown(objects_.hand, false);
            setShown(objects_.shape, false);
            objects_.hand->x = def_.display.contentWidth() / 2;
            objects_.hand->y = def_.display.contentHeight() / 2;
            // This turn is set only here and stays on the hand for the later sweep and walk.
            objects_.hand->rotation = -95;
            break;
        case 2:
            setShown(objects_.shape, true);
            showRotationHand();
            def_.showToolbar(false);
            def_.showControl(true);
            break;
        default:
            def_.showToolbar(false);
            def_.slideCandidates(true);
            def_.showControl(false);
            def_.showPrompt(false);
            setShown(objects_.hand, false);
            setShown(objects_.shape, false);
            // step_ has not gone up yet, so 4 is the fifth and last step, where Next reads as the
            // start of play.
            if (step_ == 4) objects_.next->setLabel(text("start"));
            break;
    }
    // Hand and shape are left out, as each case above has already decided them.
    for (const auto& object : std::initializer_list<std::shared_ptr<platform::display::DisplayObject>>{
             objects_.background, objects_.bubble, objects_.text, objects_.next})
        setShown(object, true);
    objects_.bubble->x = step.bubbleX;
    objects_.bubble->y = step.bubbleY;
    objects_.bubble->rotation = step.bubbleTurn;
    objects_.text->setText(text(step.key));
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
    if (rotationHandShown_) return;
    // Set on asking, not on showing: if the wait is cancelled, the hand is not scheduled again.
    rotationHandShown_ = true;
    tween_ = def_.time.wait(10000, lifetime_.guard([this] { showRotationHand(); }));
}

void HelpOverlay::hideHand() {
    // Cancelled first, or a wait still pending could bring the hand back after it was hidden.
    tween_.cancel();
    if (objects_.hand) objects_.hand->isVisible = false;
}

}  // namespace nz::game
