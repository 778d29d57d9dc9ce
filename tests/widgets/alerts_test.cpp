// Native alerts in a headless run: answers given by the test or by a scripted
// presenter reach the listener on the event loop, and the trace hears both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/harness.h"
#include "platform/widgets/alerts.h"
#include "platform/widgets/button.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;
using widgets::AlertEvent;

namespace {
// Flattens an event to one string, so a whole sequence of answers can be compared as one vector.
// Any action other than Clicked is worded as cancelled, whatever its index.
std::string describe(const AlertEvent& e) {
    return (e.action == AlertEvent::Action::Clicked ? "clicked " : "cancelled ") + std::to_string(e.index);
}
}  // namespace

TEST(Alerts, OpenAlertWaitsForTheTestAndTheAnswerArrivesAtTheNextFrame) {
    nzt::Harness h;
    auto& alerts = h.runtime().alerts();
    std::vector<std::string> answers;
    alerts.show("Are You Sure?", "Your current game will end.", {"Yes", "Cancel"},
                [&](const AlertEvent& e) { answers.push_back(describe(e)); });
    // No presenter is set in this test, so five frames pass without an answer and the request
    // stays listed in open().
    h.step(5);
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(alerts.open().size(), 1u);
    EXPECT_EQ(alerts.open()[0].buttons, (std::vector<std::string>{"Yes", "Cancel"}));

    // Answers count buttons from 1: with two buttons 1 is "Yes" and 2 is "Cancel". A refused
    // number leaves the alert open, which is why the next answer still succeeds.
    EXPECT_FALSE(alerts.answer(3));  // no third button
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_TRUE(answers.empty());  // not inside the call
    // The alert leaves the open list as soon as it is answered, one step before its listener hears
    // of it.
    EXPECT_TRUE(alerts.open().empty());
    h.step(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"clicked 1"}));
    EXPECT_FALSE(alerts.answer(1));  // nothing open
}

TEST(Alerts, ScriptedPresenterAnswersAndTheObserverSeesShowAndAnswer) {
    struct Case {
        int scripted;
        std::string expected;
    };
    // With two buttons, 2 clicks the last one and 0 cancels. 7 lies past the end and turns into a
    // cancel with index 0 rather than a click on a button that is not there.
    for (const Case& c : {Case{2, "clicked 2"}, Case{0, "cancelled 0"}, Case{7, "cancelled 0"}}) {
        SCOPED_TRACE(c.scripted);
        nzt::Harness h;
        auto& alerts = h.runtime().alerts();
        alerts.setPresenter(std::make_unique<widgets::ScriptedAlertPresenter>(c.scripted));
        std::vector<std::string> trace, answers;
        // The observer hears each alert twice: first with no answer, giving "Title", then with the
        // answer set, giving for example "Title -> clicked 2".
        alerts.setObserver([&](const widgets::AlertRecord& r) {
            trace.push_back(r.request.title + (r.answer ? " -> " + describe(*r.answer) : ""));
        });
        alerts.show("Title", "Message", {"Yes", "Cancel"}, [&](const AlertEvent& e) { answers.push_back(describe(e)); });
        h.step(1);
        EXPECT_EQ(answers, (std::vector<std::string>{c.expected}));
        EXPECT_EQ(trace, (std::vector<std::string>{"Title", "Title -> " + c.expected}));
    }
}

TEST(Alerts, ShowingAnAlertCancelsTheTouchesInProgress) {
    nzt::Harness h;
    std::vector<std::string> reports;
    auto button = widgets::newButton(h.runtime().display(), h.runtime().input(),
                                     {.defaultSrc = "images/ui/levelbtn.png",
                                      .width = 70,
                                      .height = 70,
                                      .id = "level1Button",
                                      .x = 80,
                                      .y = 140,
                                      .onEvent = [&](const widgets::ButtonEvent& e) {
                                          reports.push_back(widgets::toString(e.phase));
                                          return true;
                                      }});
    h.touch(display::TouchPhase::Began, 80, 140);
    // A null listener is accepted here. The press must be gone right after show(), with no step in
    // between.
    h.runtime().alerts().show("Title", "Message", {"OK"}, nullptr);
    EXPECT_FALSE(button->isPressed());
    h.touch(display::TouchPhase::Ended, 80, 140);
    // The touch ends on the button, yet no release is reported, because the press it would
    // complete was already cancelled by the alert.
    EXPECT_EQ(reports, (std::vector<std::string>{"press"}));
}
