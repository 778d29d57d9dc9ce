// What the particle kit keeps behind its interface: emitter, type and field
// records, the pooled particle and its image, and the deaths of an update.
// Private to platform/particles.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/particles.h"
#include "platform/physics/physics.h"

namespace nz::platform::particles::detail {

inline constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();

// A particle's picture; it knows its place in the pool, so collision events
// that hand it over as `other` lead back to the particle.
class ParticleImage : public display::Image {
public:
    using display::Image::Image;
    const Particles* kit = nullptr;  // compared only, never followed
    std::size_t slot = kNoSlot;      // index in the pool while alive
};

// The emitter's display object: a group holding its marker.
class EmitterObject : public display::Group {
public:
    EmitterObject();
    void showMarker(bool shown);
    bool isMarkerShown() const;

private:
    std::shared_ptr<display::Group> marker_;
};

struct TypeRecord {
    std::string name;
    ParticleTypeDef def;
    std::string file;  // the image file chosen, empty when missing
    int pixelScale = 1;
    double width = 0, height = 0;  // shown size, points
    double mass = 0;               // kg, for the fields' pull on bodies
    physics::BodyDef bodyDef;      // made once, for every particle with a body
    std::vector<std::shared_ptr<ParticleImage>> spares;
    bool deleted = false;  // no longer in the registry; particles in flight may still hold it
};

struct Attachment {
    std::string typeName;
    std::weak_ptr<TypeRecord> type;
    double rate = 0;      // per second
    double duration = 0;  // ms
    double delay = 0;     // ms
    long long emitted = 0;  // in this cycle
};

struct EmitterRecord {
    Particles* kit = nullptr;  // the owner; records die with it
    std::string name;
    std::shared_ptr<EmitterObject> object;
    bool loop = false;
    bool running = false;
    double cycleStart = 0;  // kit ms
    std::vector<Attachment> attachments;
    std::weak_ptr<display::DisplayObject> following;
    bool isFollowing = false;
    std::shared_ptr<const DeathListener> onDeath;
    std::optional<EmitterSound> sound;
    bool soundDue = false;
    std::size_t live = 0;  // its particles alive
};

struct FieldRecord {
    std::string name;
    FieldDef def;
    std::shared_ptr<display::Circle> marker;
};

// What a particle carries from its type at birth, so a later change of the
// type leaves it as it was.
struct Motion {
    double lifetime = 1000;
    double rotationChange = 0;
    double fadeInSpeed = 0, fadeOutSpeed = 0, fadeOutDelay = 0;
    double scaleInSpeed = 0, scaleOutSpeed = 0, scaleOutDelay = 0;
    double weight = 0;
    double speedChange = 0;
    bool autoOrientation = false;
    bool killOffScreen = true;
};

struct Particle {
    std::shared_ptr<ParticleImage> object;
    std::shared_ptr<TypeRecord> type;
    std::weak_ptr<EmitterRecord> emitter;
    physics::Body body;
    bool hasBody = false;
    double mass = 0;
    Motion motion;
    double bornAt = 0;      // kit ms
    double updatedAt = 0;   // kit ms, the last time it was moved
    double killTime = std::numeric_limits<double>::infinity();  // clock ms
    double vx = 0, vy = 0;  // points per second
};

// A dead particle's picture, taken off its group with the others of the same
// update in one pass: then kept as a spare or removed.
struct Released {
    std::shared_ptr<ParticleImage> image;
    bool spare = false;
};

struct Death {
    std::weak_ptr<EmitterRecord> emitter;
    std::shared_ptr<TypeRecord> type;
    double x = 0, y = 0;
};

}  // namespace nz::platform::particles::detail
