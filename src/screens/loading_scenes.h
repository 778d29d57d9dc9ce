// The two loading scenes: "loadlevel" shows a caption with the level's number
// for half a second and opens that level anew (how Restart restarts it), and
// "loadmenu" shows the loading picture for a second and opens the main menu.
#pragma once

#include <memory>

#include "platform/scenes/scenes.h"
#include "platform/time/time.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class Image;
}
namespace nz::foundation {
class Foundation;
}

namespace nz::screens {

class LoadLevelScene : public platform::scenes::SceneModule {
public:
    LoadLevelScene(platform::Runtime& runtime, foundation::Foundation& foundation)
        : runtime_(runtime), foundation_(foundation) {}
    std::shared_ptr<platform::display::Group> create() override;
    void clean() override;

private:
    platform::Runtime& runtime_;
    foundation::Foundation& foundation_;
    platform::time::Handle timer_;
    std::shared_ptr<platform::display::Image> backdrop_;
};

class LoadMenuScene : public platform::scenes::SceneModule {
public:
    explicit LoadMenuScene(platform::Runtime& runtime) : runtime_(runtime) {}
    std::shared_ptr<platform::display::Group> create() override;
    void clean() override;

private:
    platform::Runtime& runtime_;
    platform::time::Handle timer_;
    std::shared_ptr<platform::display::Image> picture_;
};

// Registers "loadlevel" and "loadmenu"; both must outlive the scene manager's use.
void registerLoadingScenes(platform::Runtime& runtime, foundation::Foundation& foundation);

}  // namespace nz::screens
