// The candidate bar: the shuffle, the buttons with their icon intro, the line
// that asks for a guess and the slide.
#include "game/candidate_bar.h"

#include <algorithm>
#include <functional>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "foundation/utils.h"
#include "game/bar_layout.h"
#include "game/game_level.h"
#include "platform/runtime/runtime.h"
#include "shapes/shape_ids.h"

namespace nz::game {

using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;

namespace {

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

CandidateBar::~CandidateBar() {
    if (group_) group_->removeSelf();
}

void CandidateBar::create(std::vector<std::string>& list, bool randomRotation) {
    auto& runtime = level_.runtime();
    auto& display = runtime.display();
    auto& random = level_.utils().random();
    permute(list, list.size(), random);

    GroupPtr row;
    group_ = bars::newBar(display, "shapesGroup", row);
    buttons_.clear();
    auto& time = runtime.time();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto button = bars::newButton(display, *row, "candidate" + std::to_string(i + 1), i, 60);
        // The intro shows the three candidates in turn, then the button's own.
        std::vector<std::shared_ptr<platform::display::Image>> icons;
        for (std::size_t k = 0; k < 4 && !list.empty(); ++k) {
            const auto& id = k < 3 ? list[std::min(k, list.size() - 1)] : list[i];
            auto icon = display.newImage(shapes::getShapeIconImage(id), 30, 30, button.get());
            icon->alpha = k == 0 ? 1 : 0;
            if (randomRotation) icon->rotation = random.integer(1, 360);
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
        button->setTouchListener(level_.guard([this, i](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) level_.guess(i);
            return true;
        }));
        buttons_.push_back({button, list[i], false});
    }
    const auto& s = level_.settings();
    text_ = controls::newRetinaText(level_.runtime().display(), {.text = level_.lookup("select_shape"),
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
    group_->y = display.contentHeight();
}

void CandidateBar::slide(bool in) {
    auto& runtime = level_.runtime();
    const double h = runtime.display().contentHeight();
    slide_.cancel();
    if (in) {
        slide_ = runtime.time().to(group_, {.time = bars::kSlideMs, .y = h - bars::kHeight + 25, .alpha = 1,
                                            .easing = Easing::InOutExpo});
    } else {
        slide_ = runtime.time().to(group_, {.time = bars::kSlideMs, .y = h, .easing = Easing::InOutExpo});
    }
}

void CandidateBar::showText(bool show) {
    if (text_) text_->setVisible(show);
}

const std::string& CandidateBar::press(std::size_t index) {
    auto& candidate = buttons_.at(index);
    candidate.touched = true;
    bars::squeeze(level_.runtime().time(), candidate.button);
    return candidate.shape;
}

void CandidateBar::clear() {
    slide_.cancel();
    level_.removeGroup(group_);
}

}  // namespace nz::game
