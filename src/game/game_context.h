// What every level and loading scene reaches: the runtime, the foundation
// (settings, texts, the random generator, the store and the progress, social
// posting, the advert banner), the level table (which owns the zindle and
// backdrop registries) and the shape body catalogue. Owned by the app.
#pragma once

#include <memory>

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class DisplayObject;
}
namespace nz::foundation {
class Foundation;
}
namespace nz::shapes {
class ShapeCatalogue;
}

namespace nz::game {

class LevelTable;

struct GameContext {
    platform::Runtime& runtime;
    foundation::Foundation& foundation;
    LevelTable& levels;
    shapes::ShapeCatalogue& shapes;
    // The frame-rate meter made at start-up when FPS is on; empty otherwise.
    std::shared_ptr<platform::display::DisplayObject> performance;
};

}  // namespace nz::game
