// The scene manager: scenes are modules opened by name. Changing builds the new
// scene first (its `create`), then cleans the old one; an unknown name prints
// one line and keeps the current scene. The manager's view is one group that
// holds the current scene's group. A scene may be asked to read ahead what it
// will show, so the frame that opens it has less to wait for.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"

namespace nz::platform {
class Console;
}

namespace nz::platform::scenes {

// A scene module's instance: `create` builds the scene and returns its group
// ("new"); `clean` releases what it built when the scene is left.
class SceneModule {
public:
    virtual ~SceneModule() = default;
    virtual std::shared_ptr<display::Group> create() = 0;
    virtual void clean() {}
};

using SceneFactory = std::function<std::unique_ptr<SceneModule>()>;
// Reads ahead what a scene will show when it opens (its pictures' files); it
// builds nothing and changes nothing the game sees.
using ScenePreparer = std::function<void()>;

// The two values the game-over Restart leaves for the loading scene.
struct SceneHandoff {
    std::string level;      // scene to open, as "level7"
    std::string levelName;  // its number, as "7"
};

class SceneManager {
public:
    SceneManager(Console& console, std::shared_ptr<display::Group> view);

    void registerScene(std::string name, SceneFactory factory, ScenePreparer prepare = {});
    bool hasScene(std::string_view name) const;

    // Changes to `name` now. Returns false (after one console line) for an
    // unknown name, and for the current scene's own name.
    bool gotoScene(std::string_view name);
    // Has scene `name` read ahead what it will show, for a change to it soon
    // after; a scene with nothing to read ahead, or none of that name, does nothing.
    void prepareScene(std::string_view name) const;
    const std::string& currentName() const { return currentName_; }
    SceneModule* current() const { return current_.get(); }

    SceneHandoff handoff;

    display::Group& view() { return *view_; }
    const std::shared_ptr<display::Group>& viewPtr() const { return view_; }

    // Observers see "build NAME" and "clean NAME" in order (tests, traces).
    void addObserver(std::function<void(std::string_view what, std::string_view name)> observer) {
        observers_.push_back(std::move(observer));
    }

    // Drops scenes left during this frame; the runtime calls it after a frame.
    void collect() { retired_.clear(); }
    // Cleans the current scene (process end).
    void shutdown();

private:
    void notify(std::string_view what, std::string_view name);

    Console& console_;
    std::shared_ptr<display::Group> view_;
    std::map<std::string, SceneFactory, std::less<>> factories_;
    std::map<std::string, ScenePreparer, std::less<>> preparers_;
    std::unique_ptr<SceneModule> current_;
    std::shared_ptr<display::Group> currentGroup_;
    std::string currentName_;
    std::vector<std::unique_ptr<SceneModule>> retired_;  // may still be on the call stack
    std::vector<std::function<void(std::string_view, std::string_view)>> observers_;
};

}  // namespace nz::platform::scenes
