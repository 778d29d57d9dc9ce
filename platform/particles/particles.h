// The particle-effects kit: named emitters, particle types and attraction
// fields in registries that refuse a name already held, and the particles
// themselves, pooled, which update() emits, moves, fades and kills.
// [SECTION] definitions  [SECTION] Emitter  [SECTION] Particles
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound.h"
#include "platform/display/display.h"

namespace nz::platform {
class Console;
}
namespace nz::platform::audio {
class Audio;
}
namespace nz::platform::physics {
class World;
}
namespace nz::platform::time {
class Time;
}

namespace nz::platform::particles {

namespace detail {
struct EmitterRecord;
struct TypeRecord;
struct FieldRecord;
struct Particle;
struct Death;
struct Released;
class ParticleImage;
}  // namespace detail

// [SECTION] definitions
enum class EmissionShape {
    Point,  // at the emitter
    Line,   // across the heading, twice the radius long, centred on the emitter
    Ring,   // on a circle of the radius about the emitter
    Disc,   // anywhere inside that circle, evenly over its area
};

// Makes every particle of a type a dynamic body, launched at its start velocity
// and spinning at its rotation change.
struct BodyMaterial {
    double density = 1;
    double friction = 0.3;
    double bounce = 0.2;
    double radius = 0;  // points: a circle; 0: a box of the image size
    bool isFixedRotation = false;
    bool isSleepingAllowed = true;
    bool isBullet = false;
    std::string name;  // a label put on the particle's display object; nothing reads it
};

// A particle type; every field has the kit's default. Variations add a random
// extra of 0 to the variation, except the direction's, which spreads evenly
// about the heading. Weight, speed change, scales and auto-orientation act
// only on particles without a body.
struct ParticleTypeDef {
    std::string image;       // path in the resource folder
    double imageWidth = 0;   // points; 0 by 0 takes the file's own size
    double imageHeight = 0;
    double xReference = 0;   // the reference point, points from the image centre
    double yReference = 0;
    double startSpeed = 0;          // points per second
    double speedVariation = 0;      // points per second
    double directionVariation = 0;  // degrees
    double startRotation = 0;       // degrees clockwise
    double rotationVariation = 0;   // degrees
    double rotationChange = 0;      // degrees per second
    bool autoOrientation = false;   // the picture turns along its motion
    bool useEmitterRotation = true; // the picture starts turned by the emitter's heading
    double alphaStart = 1;
    double alphaVariation = 0;
    double fadeInSpeed = 0;   // alpha per second, up to 1, until the fade-out begins
    double fadeOutSpeed = 0;  // alpha per second from fadeOutDelay on; negative fades out
    double fadeOutDelay = 0;  // ms after birth
    double scaleStart = 1;
    double scaleVariation = 0;
    double scaleInSpeed = 0;   // scale per second until the scale-out begins
    double scaleOutSpeed = 0;  // scale per second from scaleOutDelay on; negative shrinks
    double scaleOutDelay = 0;  // ms after birth
    double weight = 0;         // a downward pull, in units of 9.8 m/s^2 (588 points/s^2)
    double speedChange = 0;    // relative, per second: speed is multiplied by e^(speedChange * s)
    EmissionShape emissionShape = EmissionShape::Point;
    double emissionRadius = 0;  // points
    bool facesEmitter = false;  // flies from its birth place straight at the emitter
    bool killOffScreen = true;  // dies when its position leaves the content area
    double lifetime = 1000;     // ms
    display::BlendMode blendMode = display::BlendMode::Normal;
    std::optional<BodyMaterial> body;
};

struct EmitterDef {
    double x = 0;  // points, in the parent group's coordinates (content ones while in none)
    double y = 0;
    double heading = 0;  // degrees clockwise from straight up
    bool showMarker = false;
    bool loop = false;  // starts again when every attached type has run its duration
};

// An attraction field (attract mode): pulls every particle within the radius
// towards its centre. Position in content points.
struct FieldDef {
    double x = 0;
    double y = 0;
    double strength = 1;
    double radius = 100;  // points
    bool showMarker = false;
};

// A particle of the emitter died: its type and where, in content points.
struct Death {
    std::string_view typeName;  // valid during the call
    double x = 0;
    double y = 0;
};
using DeathListener = std::function<void(const Death&)>;

// A sound played once each time the emitter is started, after `delay` ms;
// stopping the emitter does not stop it. The kit does not own the sound.
struct EmitterSound {
    audio::Sound sound;
    audio::PlayOptions play;
    double delay = 0;
};

// What the kit knows of a live particle (tests, debugging).
struct ParticleInfo {
    std::shared_ptr<display::Image> object;
    std::string_view typeName;
    std::string_view emitterName;  // empty once the emitter is deleted
    double age = 0;                // ms
    display::Point velocity;       // points per second (body-less particles)
    bool hasBody = false;
};

class Particles;

// [SECTION] Emitter
// A handle on a named emitter; once the emitter is deleted every call does
// nothing and getters return defaults.
class Emitter {
public:
    Emitter() = default;
    bool isValid() const;
    explicit operator bool() const { return isValid(); }
    std::string name() const;

    // The emitter as a display object: insert it into a group and its particles
    // are made in that group; in no group they are drawn above everything.
    std::shared_ptr<display::Group> display() const;
    void setPosition(double x, double y);
    display::Point position() const;
    void setHeading(double degrees);  // clockwise from straight up
    double heading() const;
    void showMarker(bool shown);
    bool isMarkerShown() const;
    void setLoop(bool loop);
    bool isLooping() const;

    // Particles a second, for `durationMs` after `delayMs`, counted from each start.
    bool attach(std::string_view typeName, double rate, double durationMs, double delayMs = 0);
    // Starts (again, from now) and stops emitting; particles in flight go on.
    void start();
    void stop();
    bool isRunning() const;
    // Takes the object's position, and its rotation as heading, at every update;
    // null stops following. A removed object is no longer followed.
    void follow(const std::shared_ptr<display::DisplayObject>& target);
    // Called from update() for every particle of this emitter that dies.
    void setDeathListener(DeathListener listener);
    void attachSound(EmitterSound sound);
    std::size_t particleCount() const;

private:
    friend class Particles;
    explicit Emitter(std::weak_ptr<detail::EmitterRecord> record) : record_(std::move(record)) {}
    std::weak_ptr<detail::EmitterRecord> record_;
};

// [SECTION] Particles
class Particles {
public:
    // The most particles alive at once; emission beyond it is dropped.
    static constexpr std::size_t kMaxParticles = 20000;
    // Acceleration of a unit of weight, and of a unit of field strength at a field's centre (points/s^2).
    static constexpr double kWeightPull = 9.8 * 60;
    static constexpr double kFieldPull = 1000;

    // `audio` may be null: attached sounds then stay silent.
    Particles(Console& console, display::Display& display, physics::World& world, time::Time& time,
              audio::Audio* audio);
    ~Particles();
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;

    // A held name gets one console line and nothing is made (an invalid handle, false).
    Emitter newEmitter(std::string name, const EmitterDef& def = {});
    Emitter emitter(std::string_view name) const;
    bool hasEmitter(std::string_view name) const;
    // Its particles in flight go on, without the death listener.
    void deleteEmitter(std::string_view name);

    bool newType(std::string name, ParticleTypeDef def);
    bool hasType(std::string_view name) const;
    std::optional<ParticleTypeDef> type(std::string_view name) const;
    // Changes a type's properties; particles emitted afterwards use them.
    bool changeType(std::string_view name, const std::function<void(ParticleTypeDef&)>& change);
    void deleteType(std::string_view name);

    bool attach(std::string_view emitter, std::string_view type, double rate, double durationMs,
                double delayMs = 0);

    bool newField(std::string name, const FieldDef& def);
    bool hasField(std::string_view name) const;
    void deleteField(std::string_view name);

    // A live particle of this kit (what collision events give as `other`).
    bool isParticle(const display::DisplayObject& object) const;
    // The particle dies at the first update at or after `clockMs` on the
    // millisecond clock (0 or the clock's now: the next update). False for a non-particle.
    bool setKillTime(const display::DisplayObject& particle, double clockMs);

    // Called by the owner, once a frame or more often; the kit never updates
    // itself. Emits what is due, moves, fades and scales the particles, applies
    // fields, and kills them, calling the death listeners last. A particle whose
    // object was removed from outside (with its group, say) is dropped without a death.
    void update();
    // A frozen kit's update does nothing, and its time stands still until wake().
    void freeze();
    void wake();
    bool isFrozen() const { return frozen_; }
    // Every particle of every emitter goes at once, without death listeners.
    void clearParticles();
    // Deletes every field, type and emitter, and all particles.
    void cleanUp();

    std::size_t particleCount() const;
    std::size_t emitterCount() const { return emitters_.size(); }
    std::size_t typeCount() const { return types_.size(); }
    std::size_t fieldCount() const { return fields_.size(); }
    std::vector<ParticleInfo> snapshot() const;
    void setSeed(std::uint32_t seed) { random_.seed(seed); }

private:
    friend class Emitter;
    // [particles.cpp]
    std::shared_ptr<detail::EmitterRecord> findEmitter(std::string_view name) const;
    std::shared_ptr<detail::TypeRecord> findType(std::string_view name) const;
    bool refuse(const char* what, std::string_view name) const;
    bool attachTo(detail::EmitterRecord& emitter, std::string_view type, double rate, double durationMs,
                  double delayMs);
    void startEmitter(detail::EmitterRecord& emitter);
    void resolveImage(detail::TypeRecord& type);
    void dropSpares(detail::TypeRecord& type);
    display::Group& overlay();
    double kitNow() const;
    double clockNow() const;
    // [emission.cpp]
    void followTargets();
    void emitDue(const std::shared_ptr<detail::EmitterRecord>& emitter, double now);
    void spawn(const std::shared_ptr<detail::EmitterRecord>& emitter, const std::shared_ptr<detail::TypeRecord>& type,
               double bornAt);
    std::shared_ptr<detail::ParticleImage> takeImage(detail::TypeRecord& type);
    // [update.cpp]
    inline bool advance(detail::Particle& p, double now, double clock, const display::Affine* toContent,
                        display::Point& where);  // inline: defined and called in update.cpp alone
    void release(std::size_t index);
    void settleReleased();
    void deliverDeaths();
    double random01();

    Console& console_;
    display::Display& display_;
    physics::World& world_;
    time::Time& time_;
    audio::Audio* audio_;
    std::vector<std::shared_ptr<detail::EmitterRecord>> emitters_;  // in the order made
    std::vector<std::shared_ptr<detail::TypeRecord>> types_;
    std::vector<std::shared_ptr<detail::FieldRecord>> fields_;
    std::unique_ptr<std::vector<detail::Particle>> pool_;
    std::unique_ptr<std::vector<detail::Death>> deaths_;
    std::unique_ptr<std::vector<detail::Death>> delivering_;
    std::unique_ptr<std::vector<detail::Released>> released_;  // pictures still to take off their groups
    // Dead body-less particles' images wait here, off the stage, to be used again.
    std::shared_ptr<display::Group> spares_;
    std::shared_ptr<display::Group> overlay_;  // on the stage: particles of emitters in no group
    std::mt19937 random_{20110412u};
    bool frozen_ = false;
    double frozenAt_ = 0;     // clock ms when frozen
    double frozenTotal_ = 0;  // clock ms spent frozen, so kit time stands still
    bool updating_ = false;
    bool warnedFull_ = false;
};

}  // namespace nz::platform::particles
