// Alerts: open alerts, answers queued for the event loop, and the trace hook.
#include "platform/widgets/alerts.h"

namespace nz::platform::widgets {

Alerts::Alerts(input::Input& input, time::Time& time)
    : input_(input), time_(time), presenter_(std::make_unique<ScriptedAlertPresenter>()) {}

void Alerts::show(std::string title, std::string message, std::vector<std::string> buttons, AlertListener listener) {
    Open open{{std::move(title), std::move(message), std::move(buttons)}, std::move(listener)};
    // Reported before presenting, so the observer sees the alert shown before it sees an answer,
    // even when the presenter answers at once.
    if (observer_) observer_({open.request, std::nullopt});
    input_.cancelAll(time_.now());
    // Without a presenter the alert counts as dismissed.
    std::optional<int> chosen = presenter_ ? presenter_->present(open.request) : std::optional<int>(0);
    // An index that names no button also becomes a dismissal: with two buttons, 3 turns into 0.
    if (chosen && (*chosen < 0 || *chosen > static_cast<int>(open.request.buttons.size()))) chosen = 0;
    if (chosen)
        settle(std::move(open), *chosen);
    else
        open_.push_back(std::move(open));
}

bool Alerts::answer(int index) {
    if (open_.empty() || index < 0 || index > static_cast<int>(open_.front().request.buttons.size())) return false;
    Open open = std::move(open_.front());
    open_.erase(open_.begin());
    settle(std::move(open), index);
    return true;
}

std::vector<AlertRequest> Alerts::open() const {
    std::vector<AlertRequest> out;
    for (const auto& o : open_) out.push_back(o.request);
    return out;
}

// Both answer paths end here. The listener is queued, not called, so it never runs inside show or
// answer.
void Alerts::settle(Open open, int index) {
    AlertEvent event{index > 0 ? AlertEvent::Action::Clicked : AlertEvent::Action::Cancelled, index};
    if (observer_) observer_({open.request, event});
    answered_.push_back({std::move(open.listener), event});
}

void Alerts::deliver() {
    // Takes the queue away before calling anyone: a listener may show another alert, and an answer
    // to that one lands in answered_ for the next call.
    auto batch = std::move(answered_);
    answered_.clear();
    for (auto& a : batch)
        if (a.listener) a.listener(a.event);
}

}  // namespace nz::platform::widgets
