// Emission: emitters that follow an object, what each attached type owes by
// now (rate times time since its start, so fractional rates average out
// exactly), and the birth of one particle on the type's emission shape.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"
#include "platform/console/console.h"
#include "platform/particles/records.h"

namespace nz::platform::particles {

using detail::EmitterRecord;
using detail::ParticleImage;
using detail::TypeRecord;

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

// A direction in degrees clockwise from straight up, as a unit vector (y down).
display::Point along(double degrees) { return {std::sin(degrees * kDegrees), -std::cos(degrees * kDegrees)}; }

// The reverse of along(): (0, -1), straight up, gives 0 and (1, 0), to the right, gives 90.
double headingOf(double dx, double dy) { return std::atan2(dx, -dy) / kDegrees; }

// The content position of an object's reference point.
display::Point contentPosition(const display::DisplayObject& o) {
    const display::Group* parent = o.parent();
    // Directly under the root, or without a parent, x and y are taken as content coordinates
    // already.
    if (parent == nullptr || parent->isRoot()) return {o.x, o.y};
    return parent->contentTransform().apply({o.x, o.y});
}

}  // namespace

double Particles::random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

void Particles::followTargets() {
    for (const auto& e : emitters_) {
        if (!e->isFollowing) continue;
        auto target = e->following.lock();
        if (!target || target->isRemoved()) {
            // When the target is gone the following ends for good, and the emitter stays where it
            // last was.
            e->isFollowing = false;
            continue;
        }
        display::Point p = contentPosition(*target);
        const display::Group* parent = e->object->parent();
        // The emitter may sit in another group than its target, so the content point is turned
        // into the coordinates of the emitter's own parent.
        if (parent != nullptr && !parent->isRoot()) p = parent->contentToLocal(p);
        e->object->x = p.x;
        e->object->y = p.y;
        // Copied as it stands: rotations of the groups around the target are not added.
        e->object->rotation = target->rotation;
    }
}

void Particles::emitDue(const std::shared_ptr<EmitterRecord>& record, double now) {
    EmitterRecord& e = *record;
    if (e.object->isRemoved()) return;
    // A sound still due plays even when the emitter has stopped by itself; stop() drops it.
    if (e.soundDue && now >= e.cycleStart + e.sound->delay) {
        // Only startEmitter sets this again, so a looping emitter plays its sound once per start,
        // not once per cycle.
        e.soundDue = false;
        if (audio_ != nullptr && e.sound->sound) audio_->play(e.sound->sound, e.sound->play);
    }
    if (!e.running) return;
    // A cycle lasts until the last attached type has run its duration; a
    // looping emitter then begins the next one where this one ended.
    for (int cycles = 0; cycles < 10000 && e.running; ++cycles) {
        // The latest end among the attachments: a delay of 200 with a duration of 1000 beside 0
        // and 500 gives 1200 ms.
        double length = 0;
        for (const auto& a : e.attachments) length = std::max(length, a.delay + a.duration);
        double end = e.cycleStart + length;
        // Capped at the cycle's end, so a late frame still emits just what this cycle owes before
        // the next begins.
        double upTo = std::min(now, end);
        for (std::size_t i = 0; i < e.attachments.size(); ++i) {
            auto& a = e.attachments[i];
            double from = e.cycleStart + a.delay;
            if (upTo < from) continue;
            double elapsed = std::min(upTo, from + a.duration) - from;
            // The total owed since the start, not the share of this frame. At a rate of 20 a
            // second, 130 ms give 2.6 and so 2 particles, 150 ms give 3. The small addend keeps a
            // product that rounding left just under a whole number from losing one.
            auto due = static_cast<long long>(std::floor(a.rate * elapsed / 1000.0 + 1e-9));
            auto type = a.type.lock();
            if (!type || type->deleted) {
                // A type deleted and made again under the same name is picked up here by that
                // name.
                type = findType(a.typeName);
                a.type = type;
            }
            // Particle n is born at its own moment, not at the frame's: at a rate of 20 the first
            // comes 50 ms after from, the second at 100 ms.
            for (long long n = a.emitted + 1; n <= due; ++n)
                if (type) spawn(record, type, from + static_cast<double>(n) * 1000.0 / a.rate);
            // Moves on even while the type is missing, so a type made later does not start with a
            // burst of all that was missed.
            a.emitted = std::max(a.emitted, due);
        }
        if (now < end) break;
        if (!e.loop || length <= 0) {
            e.running = e.loop;  // a looping emitter with nothing attached waits for a type
            break;
        }
        // The next cycle starts at the end of this one, not at now, so no time is lost: with a
        // cycle of 1000 ms and a frame at 1030, the new cycle is already 30 ms old. The loop's
        // bound limits how many cycles one call catches up.
        e.cycleStart = end;
        for (auto& a : e.attachments) a.emitted = 0;
    }
}

std::shared_ptr<ParticleImage> Particles::takeImage(TypeRecord& t) {
    while (!t.spares.empty()) {
        auto image = std::move(t.spares.back());
        t.spares.pop_back();
        // A spare fits only while it is not removed and still shows the type's current image;
        // others are thrown away until one fits or none is left.
        if (image->isRemoved() || image->path() != t.def.image) {
            image->removeSelf();
            continue;
        }
        // Undoes what an earlier life left on the image. spawn() sets position, alpha, blend mode,
        // visibility and name, so these are not reset here.
        image->setSize(t.width, t.height);
        image->rotation = 0;
        image->xScale = image->yScale = 1;
        image->fill = {1, 1, 1, 1};
        image->setTouchListener(nullptr);
        image->setTapListener(nullptr);
        return image;
    }
    auto image = std::make_shared<ParticleImage>(t.def.image, t.file, t.pixelScale, t.width, t.height);
    image->kit = this;
    display_.announce(*image);
    return image;
}

void Particles::spawn(const std::shared_ptr<EmitterRecord>& record, const std::shared_ptr<TypeRecord>& type,
                      double bornAt) {
    EmitterRecord& e = *record;
    TypeRecord& t = *type;
    auto& pool = *pool_;
    if (pool.size() >= kMaxParticles) {
        // The flag keeps a full pool from warning again for each particle it drops.
        if (!warnedFull_) console_.warn("Particles: more than " + std::to_string(kMaxParticles) + " particles; emission dropped");
        warnedFull_ = true;
        return;
    }
    const ParticleTypeDef& d = t.def;
    // Particles become siblings of the emitter, so its x and y serve as theirs without conversion.
    // An emitter that is in no group emits into the overlay.
    display::Group& parent = e.object->parent() != nullptr ? *e.object->parent() : overlay();
    double ex = e.object->x, ey = e.object->y, heading = e.object->rotation;

    // Where it is born, on the emission shape.
    double px = ex, py = ey;
    double r = std::max(d.emissionRadius, 0.0);
    switch (d.emissionShape) {
        case EmissionShape::Point:
            break;
        case EmissionShape::Line: {
            // The line lies across the heading: for heading 0 it runs from r left of the emitter
            // to r right of it.
            display::Point across = along(heading + 90);
            double u = (2 * random01() - 1) * r;
            px += across.x * u;
            py += across.y * u;
            break;
        }
        case EmissionShape::Ring:
        case EmissionShape::Disc: {
            double angle = random01() * 2 * std::numbers::pi;
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and the circle inside that holds a quarter of the area.
            double rho = d.emissionShape == EmissionShape::Ring ? r : r * std::sqrt(random01());
            px += rho * std::cos(angle);
            py += rho * std::sin(angle);
            break;
        }
    }

    // Which way it flies.
    double face = heading;
    // Turns towards the emitter from the birth point; where both coincide there is no direction,
    // and the heading stays.
    if (d.facesEmitter && (px != ex || py != ey)) face = headingOf(ex - px, ey - py);
    // The variation is the full width of the spread: 30 gives up to 15 degrees to either side.
    // Speed, rotation, alpha and scale variations only add to their start value.
    double flight = face + (random01() - 0.5) * d.directionVariation;
    double speed = d.startSpeed + random01() * d.speedVariation;
    display::Point dir = along(flight);

    auto image = takeImage(t);
    image->setReference(d.xReference, d.yReference);
    image->x = px;
    image->y = py;
    image->rotation = d.startRotation + random01() * d.rotationVariation + (d.useEmitterRotation ? face : 0);
    image->alpha = std::clamp(d.alphaStart + random01() * d.alphaVariation, 0.0, 1.0);
    image->blendMode = d.blendMode;
    image->isVisible = true;
    image->name = d.body && !d.body->name.empty() ? d.body->name : t.name;
    bool hasBody = d.body.has_value();
    // Start scale and orientation along the flight are for particles without a body; one with a
    // body keeps scale 1, the size its type's body was worked out for.
    if (!hasBody) {
        double scale = d.scaleStart + random01() * d.scaleVariation;
        image->xScale = image->yScale = scale;
        if (d.autoOrientation && speed != 0) image->rotation = flight;
    }
    parent.insert(image);
    if (image->parent() != &parent) {  // a removed group takes nothing
        image->removeSelf();
        return;
    }

    detail::Particle p;
    p.object = image;
    p.emitter = record;
    // The computed birth moment, which may lie before the current frame.
    p.bornAt = p.updatedAt = bornAt;
    p.vx = dir.x * speed;
    p.vy = dir.y * speed;
    p.motion = {d.lifetime,      d.rotationChange, d.fadeInSpeed,  d.fadeOutSpeed, d.fadeOutDelay,  d.scaleInSpeed,
                d.scaleOutSpeed, d.scaleOutDelay,  d.weight,       d.speedChange,  d.autoOrientation, d.killOffScreen};
    if (hasBody) {
        p.body = world_.addBody(image, t.bodyDef);
        p.body.setLinearVelocity(p.vx, p.vy);
        p.body.setAngularVelocity(d.rotationChange);
        p.hasBody = true;
        p.mass = t.mass;
    }
    p.type = type;
    // The slot must equal the index in the pool, as isParticle and setKillTime find the entry by
    // it. It is therefore read just before the push.
    image->slot = pool.size();
    pool.push_back(std::move(p));
    ++e.live;
}

}  // namespace nz::platform::particles
