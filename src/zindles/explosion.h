// A ready-made explosion on the particle-effects kit: a flash, bright and slow
// fireballs and a late puff of smoke, with a blast sound, set off at any point
// of the screen. Nothing in the game sets it off yet.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/sound.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class Image;
}
namespace nz::foundation {
class Foundation;
}

namespace nz::zindles::particles {

class Explosion {
public:
    static constexpr const char* kEmitter = "Emitter1";

    // Makes the four pictures once, at their sizes and hidden, so their files
    // are read before the first explosion.
    Explosion(platform::Runtime& runtime, foundation::Foundation& foundation);
    ~Explosion();
    Explosion(const Explosion&) = delete;
    Explosion& operator=(const Explosion&) = delete;

    // Builds the four types and "Emitter1" when the kit holds no such emitter
    // (again after another owner cleaned the kit up); with sound effects on,
    // the blast sound plays at each start.
    void init();
    // The kit's update; whoever shows the effect calls it once a frame.
    void Update();
    // Sets the explosion off afresh at (x, y), content points; particles
    // already flying go on. Does nothing before init.
    void start(double x, double y);
    // Stops the emitter and clears every particle of the kit.
    void stop();
    // Deletes "Emitter1"; the types stay.
    void deleteEmitter();

private:
    platform::Runtime& runtime_;
    foundation::Foundation& foundation_;
    std::vector<std::shared_ptr<platform::display::Image>> pictures_;
    platform::audio::Sound sound_;  // loaded at the first init with effects on
};

}  // namespace nz::zindles::particles
