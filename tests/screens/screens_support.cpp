// The screens tests' headless game.
#include "screens_support.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"

namespace nz::screens::testing {

namespace {

// Builds the headless game the screens tests run in, from the settings and the site address given
// in the options, and answers their questions about the stage and the records. The finders share
// one depth-first walk from the stage, in which lower objects come before higher ones, so the
// first match is the lowest and the last the topmost. Lookups of events and audio calls only
// filter what has been recorded and clear nothing.
platform::services::DeployConfig testDeployment(const std::string& gameUrl) {
    platform::services::DeployConfig deploy;
    deploy.set("GAME_URL", gameUrl);
    return deploy;
}

void walk(const std::shared_ptr<display::DisplayObject>& object,
          const std::function<bool(const display::DisplayObject&)>& match,
          std::vector<std::shared_ptr<display::DisplayObject>>& out) {
    if (match(*object)) out.push_back(object);
    // A group is tested before its children. Checking the kind first is what makes the cast to
    // Group below valid.
    if (object->kind() != display::ObjectKind::Group) return;
    for (const auto& child : static_cast<const display::Group&>(*object).children()) walk(child, match, out);
}

}  // namespace

TestMenus::TestMenus(MenuOptions options)
    : WholeGame({.harness = {.scale = options.scale, .platformName = options.platformName},
                 .deploy = testDeployment(options.gameUrl),
                 .debug = options.debug,
                 .adjust =
                     [&](foundation::Settings& settings) {
                         // The lambda refers to the constructor's own parameter, so it may run
                         // only until the constructor returns.
                         settings.ADS = options.ads;
                         settings.ANALYTICS = options.analytics;
                     }}) {
    // The observer shares ownership of the list. The members of TestMenus are destroyed before its
    // base, so a scene built that late would still find the list alive.
    runtime().scenes().addObserver([built = built_](std::string_view what, std::string_view name) {
        if (what == "build") built->emplace_back(name);
    });
}

display::Display& TestMenus::screen() { return runtime().display(); }

std::vector<std::shared_ptr<display::DisplayObject>> TestMenus::all(
    const std::function<bool(const display::DisplayObject&)>& match) {
    std::vector<std::shared_ptr<display::DisplayObject>> out;
    walk(screen().stagePtr(), match, out);
    return out;
}

std::shared_ptr<display::DisplayObject> TestMenus::named(const std::string& name) {
    auto found = all([&](const display::DisplayObject& o) { return o.name == name; });
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<display::Image> TestMenus::image(const std::string& path) {
    auto found = all([&](const display::DisplayObject& o) {
        auto* image = dynamic_cast<const display::Image*>(&o);
        return image != nullptr && image->path() == path;
    });
    return found.empty() ? nullptr : std::static_pointer_cast<display::Image>(found.front());
}

std::shared_ptr<display::DisplayObject> TestMenus::text(const std::string& wanted) {
    auto found = all([&](const display::DisplayObject& o) {
        // Plain texts and those of the effects kit are separate types, so each is tried in turn.
        if (auto* t = dynamic_cast<const display::Text*>(&o)) return t->text() == wanted;
        if (auto* t = dynamic_cast<const platform::textfx::TextObject*>(&o)) return t->text() == wanted;
        return false;
    });
    return found.empty() ? nullptr : found.back();  // the text itself lies above its copies
}

int TestMenus::countEvent(const std::string& name) {
    const auto& e = events();
    return static_cast<int>(std::count(e.begin(), e.end(), name));
}

std::vector<platform::audio::RecordingAudio::Call> TestMenus::callsOn(Op op, int channel) {
    std::vector<platform::audio::RecordingAudio::Call> out;
    for (const auto& call : audio().callsOf(op))
        if (call.channel == channel) out.push_back(call);
    // The recorded order is kept, so the first element is the earliest call.
    return out;
}

}  // namespace nz::screens::testing
