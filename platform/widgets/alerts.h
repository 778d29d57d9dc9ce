// Native alerts: a title, a message and buttons, answered by the player with
// one of the buttons. A presenter shows them (the window's message box, or a
// scripted stand-in in headless runs); the answer reaches the game's listener
// on the event loop, at the input step of the next frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/time/time.h"

struct SDL_Window;

namespace nz::platform {
class Console;
}

namespace nz::platform::widgets {

struct AlertEvent {
    enum class Action { Clicked, Cancelled };
    Action action = Action::Clicked;
    int index = 0;  // the button chosen, counted from 1 in the order given; 0 when cancelled
};
using AlertListener = std::function<void(const AlertEvent&)>;

struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// Shows alerts to the player.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // The button chosen (1..n, 0: dismissed) when the presenter can tell at
    // once; nullopt leaves the alert open until Alerts::answer.
    virtual std::optional<int> present(const AlertRequest& request) = 0;
};

// Headless: answers every alert with `answer` when set, else leaves it open.
class ScriptedAlertPresenter : public AlertPresenter {
public:
    explicit ScriptedAlertPresenter(std::optional<int> answer = std::nullopt) : answer_(answer) {}
    std::optional<int> present(const AlertRequest&) override { return answer_; }

private:
    std::optional<int> answer_;
};

// The window's modal message box (SDL); a box that cannot be shown prints a
// line and counts as dismissed.
std::unique_ptr<AlertPresenter> messageBoxPresenter(Console& console, SDL_Window* window);

// What a trace sees: each alert when shown, and again with its answer.
struct AlertRecord {
    AlertRequest request;
    std::optional<AlertEvent> answer;
};

class Alerts {
public:
    // Showing an alert cancels the touches in progress, as a system dialog would.
    Alerts(input::Input& input, time::Time& time);

    void setPresenter(std::unique_ptr<AlertPresenter> presenter) { presenter_ = std::move(presenter); }
    void setObserver(std::function<void(const AlertRecord&)> observer) { observer_ = std::move(observer); }

    // Shows an alert; `listener` gets the answer at a later frame's input step.
    void show(std::string title, std::string message, std::vector<std::string> buttons, AlertListener listener);
    // Answers the oldest open alert with button `index` (1..n), or dismisses it
    // with 0. False when no alert is open or the index names no button.
    bool answer(int index);
    // The alerts waiting for an answer, oldest first.
    std::vector<AlertRequest> open() const;

    // Delivers the answers given since the last call, in order (the runtime's input step).
    void deliver();

private:
    struct Open {
        AlertRequest request;
        AlertListener listener;
    };
    struct Answered {
        AlertListener listener;
        AlertEvent event;
    };
    void settle(Open open, int index);

    input::Input& input_;
    time::Time& time_;
    std::unique_ptr<AlertPresenter> presenter_;
    std::function<void(const AlertRecord&)> observer_;
    std::vector<Open> open_;
    std::vector<Answered> answered_;
};

}  // namespace nz::platform::widgets
