// The screen frame's build order, its scrolling content and its teardown.
#include "screens/screen_frame.h"

#include <algorithm>
#include <cmath>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "game/text_case.h"
#include "platform/audio/audio.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"
#include "platform/textfx/textfx.h"
#include "platform/widgets/button.h"

namespace nz::screens {

using platform::widgets::ButtonEvent;

namespace {

// Where the window's top edge cuts the content: 0 when the content fits.
double visibleTop(platform::Runtime& runtime) {
    // With no renderer there is nothing to measure against, so the edge falls back to 0. A window
    // corner that maps to y = -20 lies above the content and is clamped to 0, while one at y = 12
    // gives 12.
    const auto* renderer = runtime.renderer();
    return renderer != nullptr ? std::max(0.0, renderer->toContent(0, 0).y) : 0.0;
}

// Changes only the ASCII letters A to Z, whatever the locale; other bytes, such as those of
// accented UTF-8 letters, pass through unchanged.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// Builds nothing visible. The objects wait for init because it calls the virtual createScreen, and
// from a constructor that call would reach this class's version instead of the derived screen's.
ScreenFrame::ScreenFrame(platform::Runtime& runtime, foundation::Foundation& foundation)
    : runtime_(runtime), foundation_(foundation), scrollModule_(runtime) {
    name = "screenFrame";
    topBoundary_ = visibleTop(runtime);
    bottomBoundary_ = topBoundary_;
    // Read once, here: a switch changed while the screen is open does not alter this frame's
    // click.
    doSfx_ = foundation_.progress().effectsOn();
}

const foundation::Settings& ScreenFrame::settings() const { return foundation_.settings(); }
std::string ScreenFrame::lookup(std::string_view key) const { return foundation_.lookup(key); }
double ScreenFrame::adsShift() const { return settings().ADS ? 30 : 0; }
// A content width of 320 leaves 320 - 2 * 8 = 304 points.
double ScreenFrame::textWidth() const { return runtime_.display().contentWidth() - 2 * kTextMargin; }

// Needs the title set beforehand, as both the analytics event and the heading read it. A second
// call would overwrite the group pointers, and remove could then no longer reach the first pair.
void ScreenFrame::init() {
    const auto& s = settings();
    // The analytics service may be absent even with the setting on, hence the second test. A title
    // "Help" is logged as "screen.help".
    if (s.ANALYTICS)
        if (auto* analytics = runtime_.services().analytics.get()) analytics->logEvent("screen." + lower(title_));
    // With effects off the sound stays empty, a state that tap and remove both test for.
    if (doSfx_) tapSound_ = runtime_.audio().loadSound(s.CLICK_SOUND);

    auto& display = runtime_.display();
    const double w = display.contentWidth(), h = display.contentHeight();
    localGroup_ = display.newGroup();
    localGroup_->name = "localGroup";
    // Sized by the settings' resolution but centred by the display's content size, so the two need
    // not match.
    background_ = display.newImage("images/backgrounds/background.png", s.RESOLUTION_WIDTH, s.RESOLUTION_HEIGHT,
                                  localGroup_.get());
    background_->name = "background";
    background_->x = w / 2;
    background_->y = h / 2;
    background_->alpha = 0.5;

    scrollView_ = scrollModule_.create({.top = topBoundary_, .bottom = bottomBoundary_});
    // Goes in after the backdrop, so the content is drawn over it.
    localGroup_->insert(scrollView_);

    // The emboss copies go into the view too, so they scroll with the title.
    aboutText_ = controls::newRetinaText(runtime().display(), {.text = title_,
                                                              .x = std::floor(w / 2),
                                                              .y = 48 + adsShift(),
                                                              .font = s.TITLE_FONT,
                                                              .size = 40,
                                                              .r = s.TITLE_COLOR_R,
                                                              .g = s.TITLE_COLOR_G,
                                                              .b = s.TITLE_COLOR_B,
                                                              .parent = scrollView_.get(),
                                                              .emboss = true,
                                                              .offset = 0});
    aboutText_->name = "aboutText";

    // Must run after the view exists, or insert would ignore the screen's objects, and before the
    // measuring below, or their height would be left out of the drag area.
    createScreen();

    // Invisible but touchable, so a drag anywhere over the content (and 64
    // points below its end) moves the view. Measured from the view's origin to
    // the content's bottom, as the content starts below the title's top margin.
    const auto content = scrollView_->localBounds();
    // Content ending at y = 500 gives 564 points; an empty view still gets 64.
    const double tall = (content.empty() ? 0 : std::max(0.0, content.yMax)) + 64;
    scrollBackground_ = display.newRect(w / 2, tall / 2, w, tall);  // top left at the view's origin
    scrollBackground_->name = "scrollBackground";
    scrollBackground_->setFillColor(0, 0, 0, 0);
    // Index 0 puts the catcher behind the title and items already in the view, so it does not
    // cover their touches.
    scrollView_->insert(0, scrollBackground_);

    scrollView_->addScrollBar(255, 255, 255);

    menuButton_.button = platform::widgets::newButton(display, runtime_.input(),
                                                     {.defaultSrc = "images/ui/menubutton.png",
                                                      .overSrc = "images/ui/menubutton-over.png",
                                                      .width = 32,
                                                      .height = 32,
                                                      .id = "MenuButton",
                                                      .label = " ",
                                                      .font = "Helvetica",
                                                      .size = 20,
                                                      .labelColor = {1, 1, 1, 1},
                                                      .x = 40,
                                                      .y = h - 45});
    // The handler captures this frame by pointer, so the frame must outlive any event the button
    // can still send.
    menuButton_.button->setHandler([this](const ButtonEvent& e) {
        // A press only arms the button; the next event of another kind leaves the screen. A
        // release with no press before it does nothing, and clearing the flag first means one
        // press changes the scene once.
        if (e.phase == ButtonEvent::Phase::Press) {
            menuButton_.pressed = true;
        } else if (menuButton_.pressed) {
            menuButton_.pressed = false;
            runtime_.textfx().cleanUp();
            runtime_.scenes().gotoScene("mainmenu");
        }
        return true;
    });
    menuButton_.button->isWayBack = true;  // Escape leads back to the menu too
    menuGroup_ = display.newGroup();
    menuGroup_->name = "menuGroup";
    // Kept out of the scroll view so that the button stays put while the content moves.
    menuGroup_->insert(menuButton_.button);
}

// Before init there is no view, and the object is then ignored without a message.
void ScreenFrame::insert(const std::shared_ptr<platform::display::DisplayObject>& object) {
    if (scrollView_) scrollView_->insert(object);
}

void ScreenFrame::tap() {
    // Silent with effects off, before init, or when the sound did not load.
    if (!doSfx_ || !tapSound_) return;
    auto& audio = runtime_.audio();
    const int channel = settings().UI_AUDIO_CHANNEL;
    audio.stop(channel);  // a click replaces the one before
    audio.play(tapSound_, {.channel = channel});
}

void ScreenFrame::scroll() {
    // Stops once the view has moved by its full height: at height 500, y goes from -499 to -500
    // and then stays there. A view of height 0 never moves.
    if (!scrollView_ || std::abs(scrollView_->y) >= scrollView_->height()) return;
    scrollView_->y -= 1;
    scrollView_->moveScrollBar();
}

void ScreenFrame::createScreen() { runtime_.console().print("Default Screen"); }

// Empties the group but leaves the group itself in place; remove takes that off separately.
void ScreenFrame::removeGroup(platform::display::Group& group) {
    group.removeChildren();
}

void ScreenFrame::remove() {
    // The two emptied groups go too, so visits leave nothing on the stage.
    for (auto* group : {&localGroup_, &menuGroup_}) {
        // Both groups are null if init never ran, so removing an unbuilt screen skips them.
        if (!*group) continue;
        removeGroup(**group);
        (*group)->removeSelf();
    }
    // The shared pointer still holds the view although its parent group has been emptied, so this
    // call has a live object. The scroll bar sits on the stage, outside both groups.
    if (scrollView_) scrollView_->cleanUp();
    if (tapSound_) {
        // Stopped before the release, so the interface channel is not still playing the sound when
        // it is given up.
        runtime_.audio().stop(settings().UI_AUDIO_CHANNEL);
        runtime_.audio().release(tapSound_);
    }
}

}  // namespace nz::screens
