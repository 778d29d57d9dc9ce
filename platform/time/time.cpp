// The frame's timing steps, in order: due timers, then tweens, then the frame
// listeners; what a step adds during a frame runs from the next one.
#include "platform/time/time.h"

#include <algorithm>
#include <ctime>

#include "platform/display/display_object.h"

namespace nz::platform::time {

using display::DisplayObject;

std::int64_t Time::wallClock() const {
    // Milliseconds are cut to whole seconds: a base of 1000 with now_ at 2500 reads 1002.
    if (virtualWallBase_) return *virtualWallBase_ + static_cast<std::int64_t>(now_ / 1000);
    return static_cast<std::int64_t>(std::time(nullptr));
}

Handle Time::addFrameListener(std::function<void(const FrameEvent&)> listener) {
    // The entry owns this flag and the handle only watches it, so a handle turns inactive by
    // itself once the entry is erased.
    auto alive = std::make_shared<bool>(true);
    listeners_.push_back(
        {alive, std::make_shared<std::function<void(const FrameEvent&)>>(std::move(listener)), frame_});
    return Handle(alive);
}

Handle Time::performWithDelay(double delay, std::function<void(const TimerEvent&)> fn, int iterations,
                              std::weak_ptr<DisplayObject> owner) {
    auto alive = std::make_shared<bool>(true);
    bool owned = !owner.expired();
    // A negative iteration count becomes 0, which means repeating until cancelled. seq_ gives the
    // timer an identity that survives moves of the vector.
    timers_.push_back({alive, std::make_shared<std::function<void(const TimerEvent&)>>(std::move(fn)), now_ + delay,
                       delay, std::max(0, iterations), 0, seq_++, frame_, owned, std::move(owner)});
    return Handle(alive);
}

Handle Time::to(const std::shared_ptr<DisplayObject>& target, TweenDef def) {
    auto tween = std::make_shared<Tween>();
    tween->alive = std::make_shared<bool>(true);
    // Read the delay before def is moved from on the next line.
    tween->start = now_ + def.delay;
    tween->def = std::move(def);
    // Remembered separately because an expired weak pointer looks the same as one that never had a
    // target; only the first case ends the tween.
    tween->hasTarget = target != nullptr;
    tween->target = target;
    tween->addedFrame = frame_;
    tweens_.push_back(tween);
    return Handle(tween->alive);
}

// Swaps each given goal with the target's present value, then hands over to to(). With x at 100
// and a goal of 0, the object jumps to 0 at once, stays there through any delay, and tweens back
// to 100.
Handle Time::from(const std::shared_ptr<DisplayObject>& target, TweenDef def) {
    if (!target) return to(target, std::move(def));
    TweenDef back = def;
    auto swap = [](std::optional<double>& goal, double& value) {
        if (!goal) return;
        double current = value;
        value = *goal;
        goal = current;
    };
    swap(back.x, target->x);
    swap(back.y, target->y);
    swap(back.xScale, target->xScale);
    swap(back.yScale, target->yScale);
    swap(back.rotation, target->rotation);
    swap(back.alpha, target->alpha);
    return to(target, std::move(back));
}

// With a duration of 0 the tween reaches progress 1 on the first frame it runs, so completion
// follows as soon as the delay has passed.
Handle Time::wait(double delay, std::function<void()> fn) {
    TweenDef def;
    def.time = 0;
    def.delay = delay;
    def.onComplete = std::move(fn);
    return to(nullptr, std::move(def));
}

// Only clears the flags. The entries stay until the matching run step erases them, so this can be
// called from a callback while the vectors are being walked.
void Time::cancelAll() {
    for (auto& l : listeners_) *l.alive = false;
    for (auto& t : timers_) *t.alive = false;
    for (auto& t : tweens_) *t->alive = false;
}

std::size_t Time::activeTweens() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return *t->alive; }));
}

std::size_t Time::activeTimers() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return *t.alive; }));
}

std::size_t Time::activeFrameListeners() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return *l.alive; }));
}

// Must come before the run steps of a frame: they compare against now_, and raising frame_ is what
// makes entries added during the previous frame eligible.
void Time::beginFrame(double nowMs) {
    previous_ = now_;
    now_ = nowMs;
    ++frame_;
}

void Time::runTimers() {
    // Due timers fire in due order; ones added during this step wait a frame.
    std::vector<std::uint64_t> due;
    for (const auto& t : timers_)
        if (*t.alive && t.addedFrame < frame_ && t.due <= now_) due.push_back(t.seq);
    // Pairs sort by due time and then by sequence number, so timers due at the same moment fire in
    // the order they were created.
    std::vector<std::pair<double, std::uint64_t>> order;
    for (const auto& t : timers_)
        if (std::find(due.begin(), due.end(), t.seq) != due.end()) order.emplace_back(t.due, t.seq);
    std::sort(order.begin(), order.end());
    for (auto [when, seq] : order) {
        // Looked up afresh each time, since an earlier callback may have moved the vector or
        // cancelled this timer.
        auto it = std::find_if(timers_.begin(), timers_.end(), [seq = seq](const Timer& t) { return t.seq == seq; });
        if (it == timers_.end() || !*it->alive) continue;
        // Ownership is checked only when the timer comes due, so a timer whose owner is gone still
        // counts as active until then.
        if (it->owned) {
            auto owner = it->owner.lock();
            if (!owner || owner->isRemoved()) {
                *it->alive = false;
                continue;
            }
        }
        it->count += 1;
        // remaining holds the total and is not counted down: with 3 iterations, the firing that
        // brings count to 3 is the last.
        bool last = it->remaining != 0 && it->count >= it->remaining;
        // Advances from the due time, not from now_, so late frames cause no drift. A timer fires
        // at most once a frame: with a delay of 100 and due at 100, a frame at 350 fires it once
        // and sets 200, leaving the rest to the following frames.
        it->due += std::max(it->delay, 0.0);
        // Without a positive delay the due time would not advance; setting it just past now_ gives
        // one firing per frame.
        if (it->delay <= 0) it->due = now_ + 0.001;
        auto fn = it->fn;  // the callback may add timers and move the vector
        TimerEvent event{it->count, Handle(it->alive)};
        // Taken before the call, as the iterator may dangle afterwards. The flag is cleared first
        // on the last firing, so the callback already sees its handle as inactive.
        auto alive = it->alive;
        if (last) *alive = false;
        (*fn)(event);
    }
    std::erase_if(timers_, [](const Timer& t) { return !*t.alive; });
}

void Time::runTweens() {
    // Copies the shared pointers, so callbacks can add tweens to tweens_ without disturbing this
    // loop, while cancellations still show through the shared objects.
    auto snapshot = tweens_;
    for (auto& tw : snapshot) {
        if (!*tw->alive || tw->addedFrame >= frame_) continue;
        if (now_ < tw->start) continue;
        auto target = tw->target.lock();
        if (tw->hasTarget && (!target || target->isRemoved())) {
            *tw->alive = false;
            continue;
        }
        // Start values are captured on the first running frame, not in to(), so changes made to
        // the target during the delay are respected.
        if (!tw->started) {
            tw->started = true;
            if (target) {
                tw->x0 = target->x;
                tw->y0 = target->y;
                tw->xs0 = target->xScale;
                tw->ys0 = target->yScale;
                tw->r0 = target->rotation;
                tw->a0 = target->alpha;
            }
            if (tw->def.onStart) tw->def.onStart();
            // onStart may have cancelled its own tween; nothing is written to the target then.
            if (!*tw->alive) continue;
        }
        // Progress counts from the planned start, not the first frame seen: start 1000, time 500
        // and a frame at 1125 give 0.25. A zero or negative time skips the division and finishes
        // at once.
        double u = tw->def.time <= 0 ? 1.0 : std::min(1.0, (now_ - tw->start) / tw->def.time);
        double k = ease(tw->def.easing, u);
        if (target) {
            const TweenDef& d = tw->def;
            auto lerp = [k](double a, double b) { return a + (b - a) * k; };
            if (d.x) target->x = lerp(tw->x0, *d.x);
            if (d.y) target->y = lerp(tw->y0, *d.y);
            if (d.xScale) target->xScale = lerp(tw->xs0, *d.xScale);
            if (d.yScale) target->yScale = lerp(tw->ys0, *d.yScale);
            if (d.rotation) target->rotation = lerp(tw->r0, *d.rotation);
            // Overshooting curves can push the result outside 0..1, which the other properties
            // accept but alpha does not.
            if (d.alpha) target->alpha = std::clamp(lerp(tw->a0, *d.alpha), 0.0, 1.0);
        }
        if (u >= 1) {
            *tw->alive = false;
            if (tw->def.onComplete) tw->def.onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return !*t->alive; });
}

void Time::runFrameListeners() {
    // Built once, so every listener in a frame gets the same time and delta.
    FrameEvent event{now_, now_ - previous_, frame_};
    std::size_t count = listeners_.size();  // ones added now start next frame
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (!*listeners_[i].alive || listeners_[i].addedFrame >= frame_) continue;
        auto fn = listeners_[i].fn;
        (*fn)(event);
    }
    std::erase_if(listeners_, [](const Listener& l) { return !*l.alive; });
}

}  // namespace nz::platform::time
