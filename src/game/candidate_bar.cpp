// The candidate bar: the buttons with their icon intro, the line that asks
// for a guess and the slide.
#include "game/candidate_bar.h"

#include <algorithm>
#include <functional>

#include "controls/retina_text.h"
#include "foundation/random.h"
#include "foundation/settings.h"
#include "game/bar_layout.h"
#include "platform/display/display.h"
#include "shapes/shape_ids.h"

namespace nz::game {

using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;

// Builds the candidate buttons, runs their icon intro and passes touches on to the level. create
// must come before slide and press, as it makes the group and the buttons they work on. A touch
// only calls onGuess; the button stays open to further touches until the level answers with press.
// The destructor takes the group off its parent, and does nothing when create never ran.
CandidateBar::~CandidateBar() {
    if (group_) group_->removeSelf();
}

std::vector<std::string> CandidateBar::pictures(const std::vector<std::string>& shapes) {
    std::vector<std::string> files{bars::kStripPicture, bars::kButtonPicture};
    for (const auto& id : shapes) files.push_back(shapes::getShapeIconImage(id));
    return files;
}

void CandidateBar::create(const std::vector<std::string>& list, bool randomRotation) {
    auto& display = def_.display;
    auto& random = def_.random;

    GroupPtr row;
    group_ = bars::newBar(display, "shapesGroup", row);
    // Emptied first so that the index each listener captures below matches the button's place in
    // buttons_.
    buttons_.clear();
    auto& time = def_.time;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto button = bars::newButton(display, *row, "candidate" + std::to_string(i + 1), i, 60);
        // The intro shows the three candidates in turn, then the button's own.
        std::vector<std::shared_ptr<platform::display::Image>> icons;
        for (std::size_t k = 0; k < 4 && !list.empty(); ++k) {
            // The clamp repeats the last shape when there are fewer than three: with A and B, the
            // icons run A, B, B and then the button's own.
            const auto& id = k < 3 ? list[std::min(k, list.size() - 1)] : list[i];
            auto icon = display.newImage(shapes::getShapeIconImage(id), 30, 30, button.get());
            icon->alpha = k == 0 ? 1 : 0;
            // One draw for each icon, four a button, and none without rotation, so the flag
            // changes how far the shared generator advances.
            if (randomRotation) icon->rotation = random.integer(1, 360);
            icons.push_back(icon);
        }
        std::function<void()> step = [] {};
        // Built from the last fade to the first, k going 2, 1, 0, so each step already holds the
        // one that follows and the final step fades icon 0. Three fades of 200 ms, each after a
        // 200 ms delay, bring up the button's own icon after about 1200 ms.
        for (std::size_t k = icons.size() == 4 ? 3 : 0; k-- > 0;) {
            step = [&time, icons, k, next = step] {
                time.to(icons[k], {.time = 200,
                                   .delay = 200,
                                   .alpha = 0,
                                   .onComplete = [icons, k, next] {
                                       // The next icon appears only once this one has faded out,
                                       // so two are never shown together.
                                       icons[k + 1]->alpha = 1;
                                       icons[k]->removeSelf();
                                       next();
                                   }});
            };
        }
        step();
        button->setTouchListener(lifetime_.guard([this, i](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began && !buttons_.at(i).touched) def_.onGuess(i);
            return true;
        }));
        buttons_.push_back({button, list[i], false});
    }
    const auto& s = def_.settings;
    text_ = controls::newRetinaText(display, {.text = def_.prompt,
                                                .x = bars::kWidth / 2,
                                                .y = 10,
                                                .font = s.BODY_FONT,
                                                .size = 18,
                                                .r = s.BODY_COLOR_R,
                                                .g = s.BODY_COLOR_G,
                                                .b = s.BODY_COLOR_B,
                                                .parent = group_.get(),
                                                .emboss = true});
    text_->setVisible(false);
    // Starts with the bar's origin on the bottom edge, the same height slide(false) returns it to.
    group_->y = display.contentHeight();
}

void CandidateBar::slide(bool in) {
    const double h = def_.display.contentHeight();
    // Stops a slide still under way, so that two don't pull y in opposite directions.
    slide_.cancel();
    if (in) {
        // The bar rests 25 points lower than its full height would need: on a 480-point screen y
        // is 360, leaving 120 of the strip's 145 points in view.
        slide_ = def_.time.to(group_, {.time = bars::kSlideMs, .y = h - bars::kHeight + 25, .alpha = 1,
                                       .easing = Easing::InOutExpo});
    } else {
        slide_ = def_.time.to(group_, {.time = bars::kSlideMs, .y = h, .easing = Easing::InOutExpo});
    }
}

void CandidateBar::showText(bool show) {
    if (text_) text_->setVisible(show);
}

const std::string& CandidateBar::press(std::size_t index) {
    // at throws for an index with no button, so nothing is marked or squeezed then.
    auto& candidate = buttons_.at(index);
    candidate.touched = true;
    bars::squeeze(def_.time, candidate.button);
    return candidate.shape;
}

void CandidateBar::clear() {
    slide_.cancel();
    // Only the children go; group_ and buttons_ keep their objects until the next create or the
    // destructor.
    if (group_) group_->removeChildren();
}

}  // namespace nz::game
