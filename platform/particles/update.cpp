// The per-frame update: emission that is due, then every particle in the
// pool moved, faded, scaled, pulled by the fields and killed when its time
// is up; the death listeners run last, once the pool is settled.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/particles/records.h"

namespace nz::platform::particles {

using detail::Particle;

namespace {

// The share of the time from `before` to `age` (ms after birth) that falls in
// the "in" phase (before the "out" one starts at `outDelay`) and in the "out" one, in seconds.
struct Phases {
    double in = 0;
    double out = 0;
};

Phases phases(double before, double age, bool hasOut, double outDelay) {
    Phases p;
    double inEnd = hasOut ? outDelay : std::numeric_limits<double>::infinity();
    p.in = std::max(0.0, std::min(age, inEnd) - before) / 1000.0;
    p.out = hasOut ? std::max(0.0, age - std::max(before, outDelay)) / 1000.0 : 0.0;
    return p;
}

}  // namespace

void Particles::update() {
    if (frozen_ || updating_) return;
    updating_ = true;
    double now = kitNow();
    double clock = clockNow();
    followTargets();
    for (std::size_t i = 0; i < emitters_.size(); ++i) emitDue(emitters_[i], now);
    if (overlay_ && overlay_->numChildren() > 0) overlay_->toFront();

    auto& pool = *pool_;
    // Most particles share a group: its transform to the content is worked out once per run of them.
    const display::Group* lastParent = nullptr;
    std::optional<display::Affine> toContent;
    for (std::size_t i = 0; i < pool.size();) {
        Particle& p = pool[i];
        if (p.object->isRemoved()) {  // taken away from outside, with its group perhaps
            release(i);
            continue;
        }
        if (const display::Group* parent = p.object->parent(); parent != lastParent) {
            lastParent = parent;
            toContent.reset();
            if (parent != nullptr && !parent->isRoot()) toContent = parent->contentTransform();
        }
        display::Point where;
        if (advance(p, now, clock, toContent ? &*toContent : nullptr, where)) {
            auto e = p.emitter.lock();
            if (e && e->onDeath) deaths_->push_back({e, p.type, where.x, where.y});
            release(i);
            continue;
        }
        ++i;
    }
    settleReleased();
    deliverDeaths();
    updating_ = false;
}

// Moves one particle from its last update to `now`; true when it dies.
// `where` is its content position. Inlined into update()'s loop, where the
// call and its saved registers cost a third as much as the work.
[[gnu::always_inline]] inline bool Particles::advance(Particle& p, double now, double clock, const display::Affine* toContent,
                        display::Point& where) {
    auto& o = *p.object;
    const detail::Motion& m = p.motion;
    double before = p.updatedAt - p.bornAt;
    double age = now - p.bornAt;
    double dt = (now - p.updatedAt) / 1000.0;
    p.updatedAt = now;

    where = toContent != nullptr ? toContent->apply({o.x, o.y}) : display::Point{o.x, o.y};
    if (clock >= p.killTime || age >= m.lifetime) return true;

    // Fields pull towards their centre, hardest there and not at all from the
    // radius outwards: a = strength * kFieldPull * (1 - d / radius).
    double ax = 0, ay = 0;
    for (const auto& f : fields_) {
        double dx = f->def.x - where.x, dy = f->def.y - where.y;
        double d = std::hypot(dx, dy);
        if (d <= 0 || d >= f->def.radius) continue;
        double a = f->def.strength * kFieldPull * (1 - d / f->def.radius);
        ax += a * dx / d;
        ay += a * dy / d;
    }

    if (p.hasBody) {
        // Newtons for one step: mass times the pull, in metres.
        if (dt > 0 && (ax != 0 || ay != 0)) p.body.applyForce(p.mass * ax / 60.0, p.mass * ay / 60.0, where.x, where.y);
    } else if (dt > 0) {
        ay += m.weight * kWeightPull;
        // dv/dt = k v + a, solved exactly over dt, so the path does not depend on the frames.
        double k = m.speedChange;
        if (k != 0) {
            double f = std::exp(k * dt);
            double g = (f - 1) / k;
            o.x += p.vx * g + ax / k * (g - dt);
            o.y += p.vy * g + ay / k * (g - dt);
            p.vx = p.vx * f + ax * g;
            p.vy = p.vy * f + ay * g;
        } else {
            o.x += p.vx * dt + 0.5 * ax * dt * dt;
            o.y += p.vy * dt + 0.5 * ay * dt * dt;
            p.vx += ax * dt;
            p.vy += ay * dt;
        }
        if (m.autoOrientation) {
            // Only a pull turns the flight; speed change alone keeps its direction.
            if ((ax != 0 || ay != 0) && (p.vx != 0 || p.vy != 0))
                o.rotation = std::atan2(p.vx, -p.vy) * 180.0 / std::numbers::pi;
        } else {
            o.rotation += m.rotationChange * dt;
        }
        where = toContent != nullptr ? toContent->apply({o.x, o.y}) : display::Point{o.x, o.y};
    }

    // Fades act on every particle, scales only on those without a body. Each
    // changes the present value, so a tween of the same object still shows.
    // With both speeds zero a phase changes nothing, and is not worked out.
    if (m.fadeInSpeed != 0 || m.fadeOutSpeed != 0) {
        Phases fade = phases(before, age, m.fadeOutSpeed != 0, m.fadeOutDelay);
        if (m.fadeInSpeed != 0 && fade.in > 0) o.alpha = std::clamp(o.alpha + m.fadeInSpeed * fade.in, 0.0, 1.0);
        if (fade.out > 0) {
            o.alpha = std::clamp(o.alpha + m.fadeOutSpeed * fade.out, 0.0, 1.0);
            if (m.fadeOutSpeed < 0 && o.alpha <= 0) return true;
        }
    }
    if (!p.hasBody && (m.scaleInSpeed != 0 || m.scaleOutSpeed != 0)) {
        Phases scale = phases(before, age, m.scaleOutSpeed != 0, m.scaleOutDelay);
        double change = m.scaleInSpeed * scale.in + m.scaleOutSpeed * scale.out;
        if (change != 0) {
            o.xScale = std::max(0.0, o.xScale + change);
            o.yScale = std::max(0.0, o.yScale + change);
            if (scale.out > 0 && m.scaleOutSpeed < 0 && (o.xScale <= 0 || o.yScale <= 0)) return true;
        }
    }
    if (m.killOffScreen &&
        (where.x < 0 || where.y < 0 || where.x > display_.contentWidth() || where.y > display_.contentHeight()))
        return true;
    return false;
}

// Takes particle `index` out of the pool: the last one moves into its slot. A
// body-less picture will wait off the stage to be used again; settleReleased()
// takes the pictures off their groups.
void Particles::release(std::size_t index) {
    auto& pool = *pool_;
    Particle& p = pool[index];
    if (auto e = p.emitter.lock(); e && e->live > 0) --e->live;
    auto image = std::move(p.object);
    image->slot = detail::kNoSlot;
    constexpr std::size_t kMaxSpares = 4096;
    bool spare = !p.hasBody && !image->isRemoved() && !p.type->deleted && image->path() == p.type->def.image &&
                 p.type->spares.size() < kMaxSpares;
    if (spare) p.type->spares.push_back(image);
    released_->push_back({std::move(image), spare});
    if (index + 1 != pool.size()) {
        pool[index] = std::move(pool.back());
        pool[index].object->slot = index;
    }
    pool.pop_back();
}

// The pictures released since the last call leave their groups, one pass a
// group (one search and shift each would cost as much as the whole update),
// then go to the spares or are removed, in the order they died.
void Particles::settleReleased() {
    auto& released = *released_;
    if (released.empty()) return;
    std::vector<display::DisplayObject*> objects;
    std::vector<display::Group*> groups;
    objects.reserve(released.size());
    for (const auto& r : released) {
        objects.push_back(r.image.get());
        display::Group* g = r.image->parent();
        if (g != nullptr && std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
    for (display::Group* g : groups) g->detachChildren(objects);
    for (auto& r : released) {
        if (r.spare)
            spares_->insert(r.image);
        else
            r.image->removeSelf();
    }
    released.clear();
}

void Particles::deliverDeaths() {
    if (deaths_->empty()) return;
    std::swap(deaths_, delivering_);
    for (const auto& d : *delivering_) {
        auto e = d.emitter.lock();
        if (!e || e->kit != this) continue;
        if (auto listener = e->onDeath) (*listener)(Death{d.type->name, d.x, d.y});
    }
    delivering_->clear();
}

}  // namespace nz::platform::particles
