// The screens tests' headless game.
#include "foundation/font_families.h"
#include "screens_support.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"
#include "screens/loading_scenes.h"
#include "screens/menu_scenes.h"

namespace nz::screens::testing {

namespace {

platform::services::DeployConfig testDeployment(const std::string& gameUrl) {
    platform::services::DeployConfig deploy;
    deploy.set("GAME_URL", gameUrl);
    return deploy;
}

void walk(const std::shared_ptr<display::DisplayObject>& object,
          const std::function<bool(const display::DisplayObject&)>& match,
          std::vector<std::shared_ptr<display::DisplayObject>>& out) {
    if (match(*object)) out.push_back(object);
    if (object->kind() != display::ObjectKind::Group) return;
    for (const auto& child : static_cast<const display::Group&>(*object).children()) walk(child, match, out);
}

}  // namespace

TestMenus::TestMenus(MenuOptions options)
    : harness(platform::testing::HarnessOptions{.scale = options.scale, .platformName = options.platformName}) {
    foundation::registerFontFamilies(runtime().display().fonts());
    foundation = std::make_unique<foundation::Foundation>(
        runtime(), testDeployment(options.gameUrl), options.debug, foundation::socialServicesOf(runtime().services()));
    // The settings are built once and only read; a test may want other build switches.
    auto& settings = const_cast<foundation::Settings&>(foundation->settings());
    settings.ADS = options.ads;
    settings.ANALYTICS = options.analytics;
    game = std::make_unique<game::Game>(runtime(), *foundation);
    game::registerLevelScenes(game->context());
    registerLoadingScenes(runtime(), *foundation);
    menus = std::make_unique<MenuScenes>(game->context());
    runtime().audio().reserveChannels(settings.RESERVED_AUDIO_CHANNELS);
    runtime().scenes().addObserver([built = built_](std::string_view what, std::string_view name) {
        if (what == "build") built->emplace_back(name);
    });
}

TestMenus::~TestMenus() { runtime().scenes().shutdown(); }

display::Display& TestMenus::screen() { return runtime().display(); }

void TestMenus::open(const std::string& scene) {
    runtime().scenes().gotoScene(scene);
    harness.step(1);
}

const std::string& TestMenus::current() { return runtime().scenes().currentName(); }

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
        if (auto* t = dynamic_cast<const display::Text*>(&o)) return t->text() == wanted;
        if (auto* t = dynamic_cast<const platform::textfx::TextObject*>(&o)) return t->text() == wanted;
        return false;
    });
    return found.empty() ? nullptr : found.back();  // the text itself lies above its copies
}

std::optional<std::string> TestMenus::file(const std::string& name) const {
    std::ifstream in(harness.documentsDir() / name);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void TestMenus::writeFile(const std::string& name, const std::string& value) const {
    std::ofstream(harness.documentsDir() / name) << value;
}

int TestMenus::countEvent(const std::string& name) {
    const auto& e = events();
    return static_cast<int>(std::count(e.begin(), e.end(), name));
}

std::vector<platform::audio::RecordingAudio::Call> TestMenus::callsOn(Op op, int channel) {
    std::vector<platform::audio::RecordingAudio::Call> out;
    for (const auto& call : audio().callsOf(op))
        if (call.channel == channel) out.push_back(call);
    return out;
}

int TestMenus::playsOf(const std::string& file) {
    int n = 0;
    for (const auto& call : audio().plays())
        if (call.file == file) ++n;
    return n;
}

bool TestMenus::sawLine(const std::string& line) {
    const auto& lines = harness.consoleLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace nz::screens::testing
