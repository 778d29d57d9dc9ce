// The run trace's wiring: every module's observer writes what it saw as one
// trace event (scenes, addresses, files, physics, alerts, services).
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"
#include "platform/storage/storage.h"
#include "platform/widgets/alerts.h"

namespace nz::platform {

// Every observable act goes to the trace; each observer returns at once while it is off.
void Runtime::connectTrace() {
    using trace::Field;
    using Num = long long;
    // The observers hold a reference to trace_, which is declared before the modules they are
    // attached to and is therefore destroyed after them.
    auto& t = trace_;
    // The act picks the field's key: building menu writes name = menu, and anything other than
    // build writes clean = menu.
    scenes_->addObserver([&t](std::string_view what, std::string_view name) {
        if (t.enabled()) t.event("scene", {{what == "build" ? "name" : "clean", name}});
    });
    system_->onUrl = [&t](std::string_view url) {
        if (t.enabled()) t.event("url", {{"address", url}});
    };
    // An absent value leaves its field out instead of writing an empty one, so a file written with
    // empty text can still be told from an operation that carried no value.
    storage_->setFileObserver([&t](storage::Storage::FileOp op, std::string_view name,
                                   std::optional<std::string_view> value) {
        if (!t.enabled()) return;
        const char* o = op == storage::Storage::FileOp::Write ? "write" : "remove";
        if (value) t.event("file", {{"op", o}, {"name", name}, {"value", *value}});
        else t.event("file", {{"op", o}, {"name", name}});
    });
    physics_->setObserver([&t](const physics::WorldOp& op) {
        if (t.enabled())
            t.event("physics", {{"op", physics::toString(op.kind)}, {"gx", op.gx}, {"gy", op.gy}});
    });
    // A record without an answer gives an event without the answer field; otherwise the field
    // holds the index of the chosen button.
    alerts_->setObserver([&t](const widgets::AlertRecord& r) {
        if (!t.enabled()) return;
        if (r.answer)
            t.event("alert", {{"title", r.request.title}, {"message", r.request.message},
                              {"buttons", r.request.buttons}, {"answer", Num{r.answer->index}}});
        else
            t.event("alert", {{"title", r.request.title}, {"message", r.request.message},
                              {"buttons", r.request.buttons}});
    });
    // This must run after makeAudioAndServices, or the set would still be default-made and no
    // service would be observed. Each service is tested because a run may lack it.
    auto& set = services();
    if (set.analytics) set.analytics->setObserver([&t](const services::AnalyticsCall& c) {
        if (t.enabled()) t.event("analytics", {{"event", c.event}});
    });
    if (set.leaderboard) set.leaderboard->setObserver([&t](const services::LeaderboardCall& c) {
        if (t.enabled())
            t.event("leaderboard", {{"op", c.op}, {"board", c.board}, {"score", Num{c.score}}, {"text", c.text},
                                    {"achievement", c.achievement}, {"page", c.page}});
    });
    // Only the operation and the name are written; a value added here would end up in the trace's
    // files.
    if (set.secrets) set.secrets->setObserver([&t](const services::SecretCall& c) {
        if (t.enabled()) t.event("secret", {{"op", c.op}, {"name", c.name}});
    });
    if (set.http) set.http->setObserver([&t](const services::HttpCall& c) {
        if (t.enabled())
            t.event("http", {{"method", c.method}, {"host", c.host}, {"path", c.path}, {"parameters", c.parameterNames}});
    });
    if (set.popup) set.popup->setObserver([&t](const services::PopupCall& c) {
        if (t.enabled())
            t.event("popup", {{"op", c.op}, {"address", c.address}, {"x", c.rect.x}, {"y", c.rect.y},
                              {"width", c.rect.width}, {"height", c.rect.height}});
    });
}

}  // namespace nz::platform
