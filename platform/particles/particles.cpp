// The kit's registries of emitters, types and fields, the Emitter handle,
// the kit's own clock (it stands still while frozen) and the clean-ups; the
// emission is in emission.cpp, the per-frame update in update.cpp.
// [SECTION] emitter object  [SECTION] Emitter handle  [SECTION] emitters and types
// [SECTION] fields  [SECTION] particles, clock and clean-up
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"
#include "platform/console/console.h"
#include "platform/particles/records.h"
#include "platform/time/time.h"

namespace nz::platform::particles {

using detail::EmitterRecord;
using detail::FieldRecord;
using detail::TypeRecord;

// [SECTION] emitter object
namespace detail {

EmitterObject::EmitterObject() {
    name = "emitter";
    // A dot at the emitter's place and a stroke pointing along its heading.
    marker_ = std::make_shared<display::Group>();
    auto dot = std::make_shared<display::Circle>(4);
    dot->setFillColor(255, 200, 40, 230);
    dot->setStrokeColor(40, 40, 40, 230);
    dot->strokeWidth = 1;
    // With y down, -16 points up, which is heading 0. The marker is a child of the emitter's
    // object and so turns with it.
    auto pointer = std::make_shared<display::Line>(display::Point{0, 0}, display::Point{0, -16});
    pointer->setStrokeColor(255, 200, 40, 230);
    pointer->strokeWidth = 2;
    // The pointer goes in first, so that the dot lies over its end.
    marker_->insert(pointer);
    marker_->insert(dot);
    marker_->isVisible = false;
    insert(marker_);
}

void EmitterObject::showMarker(bool shown) { marker_->isVisible = shown; }

bool EmitterObject::isMarkerShown() const { return marker_->isVisible; }

}  // namespace detail

// [SECTION] Emitter handle
bool Emitter::isValid() const { return !record_.expired(); }

// The handle holds a weak reference. Once the emitter is deleted, this and the other getters give
// an empty, zero or false value, and the setters do nothing.
std::string Emitter::name() const {
    auto r = record_.lock();
    return r ? r->name : std::string();
}

std::shared_ptr<display::Group> Emitter::display() const {
    auto r = record_.lock();
    return r ? r->object : nullptr;
}

// In the coordinates of the group the emitter is in. While the emitter follows an object,
// followTargets writes over both place and heading.
void Emitter::setPosition(double x, double y) {
    if (auto r = record_.lock()) {
        r->object->x = x;
        r->object->y = y;
    }
}

display::Point Emitter::position() const {
    auto r = record_.lock();
    return r ? display::Point{r->object->x, r->object->y} : display::Point{};
}

void Emitter::setHeading(double degrees) {
    if (auto r = record_.lock()) r->object->rotation = degrees;
}

double Emitter::heading() const {
    auto r = record_.lock();
    return r ? r->object->rotation : 0.0;
}

void Emitter::showMarker(bool shown) {
    if (auto r = record_.lock()) r->object->showMarker(shown);
}

bool Emitter::isMarkerShown() const {
    auto r = record_.lock();
    return r && r->object->isMarkerShown();
}

// Read when a cycle ends, so switching it off lets the current cycle finish.
void Emitter::setLoop(bool loop) {
    if (auto r = record_.lock()) r->loop = loop;
}

bool Emitter::isLooping() const {
    auto r = record_.lock();
    return r && r->loop;
}

bool Emitter::attach(std::string_view typeName, double rate, double durationMs, double delayMs) {
    auto r = record_.lock();
    return r && r->kit->attachTo(*r, typeName, rate, durationMs, delayMs);
}

void Emitter::start() {
    if (auto r = record_.lock()) r->kit->startEmitter(*r);
}

// Ends emission only: particles in flight live on, and the attachments stay for another start().
void Emitter::stop() {
    if (auto r = record_.lock()) {
        r->running = false;
        r->soundDue = false;
    }
}

bool Emitter::isRunning() const {
    auto r = record_.lock();
    return r && r->running;
}

void Emitter::follow(const std::shared_ptr<display::DisplayObject>& target) {
    if (auto r = record_.lock()) {
        // A null target ends the following and leaves the emitter where it is. The target is held
        // weakly, so following does not keep it alive.
        r->following = target;
        r->isFollowing = target != nullptr;
    }
}

void Emitter::setDeathListener(DeathListener listener) {
    if (auto r = record_.lock())
        r->onDeath = listener ? std::make_shared<const DeathListener>(std::move(listener)) : nullptr;
}

void Emitter::attachSound(EmitterSound sound) {
    // The sound is made due only by startEmitter, so a first sound attached to a running emitter
    // waits for the next start.
    if (auto r = record_.lock()) r->sound = sound;
}

std::size_t Emitter::particleCount() const {
    auto r = record_.lock();
    return r ? r->live : 0;
}

// [SECTION] emitters and types
Particles::Particles(Console& console, display::Display& display, physics::World& world, time::Time& time,
                     audio::Audio* audio)
    : console_(console), display_(display), world_(world), time_(time), audio_(audio),
      pool_(std::make_unique<std::vector<detail::Particle>>()),
      deaths_(std::make_unique<std::vector<detail::Death>>()),
      delivering_(std::make_unique<std::vector<detail::Death>>()),
      released_(std::make_unique<std::vector<detail::Released>>()), spares_(std::make_shared<display::Group>()) {
    // Room for the usual load, to save early reallocations; the limit on particles is the one
    // spawn() checks.
    pool_->reserve(512);
    deaths_->reserve(64);
    delivering_->reserve(64);
}

// Emitter records and particle images hold a bare pointer to the kit. Deleting the emitters here
// lets outstanding handles expire before that pointer goes stale.
Particles::~Particles() { cleanUp(); }

// The result is always false, so that a caller can warn and report failure in one return.
bool Particles::refuse(const char* what, std::string_view name) const {
    console_.warn(std::string("Particles: ") + what + " \"" + std::string(name) + "\" already exists; not made again");
    return false;
}

std::shared_ptr<EmitterRecord> Particles::findEmitter(std::string_view name) const {
    for (const auto& e : emitters_)
        if (e->name == name) return e;
    return nullptr;
}

std::shared_ptr<TypeRecord> Particles::findType(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t;
    return nullptr;
}

Emitter Particles::newEmitter(std::string name, const EmitterDef& def) {
    // Names are unique among emitters. A duplicate leaves the existing emitter unchanged and gives
    // back an invalid handle, not the existing one.
    if (findEmitter(name)) {
        refuse("emitter", name);
        return {};
    }
    auto r = std::make_shared<EmitterRecord>();
    r->kit = this;
    r->name = std::move(name);
    // The object is put in no group here. Until the caller inserts display() somewhere, spawn()
    // sends the particles to the overlay.
    r->object = std::make_shared<detail::EmitterObject>();
    r->object->name = "emitter " + r->name;
    r->object->x = def.x;
    r->object->y = def.y;
    r->object->rotation = def.heading;
    r->object->showMarker(def.showMarker);
    r->loop = def.loop;
    emitters_.push_back(r);
    return Emitter(r);
}

Emitter Particles::emitter(std::string_view name) const { return Emitter(findEmitter(name)); }

bool Particles::hasEmitter(std::string_view name) const { return findEmitter(name) != nullptr; }

void Particles::deleteEmitter(std::string_view name) {
    auto it = std::find_if(emitters_.begin(), emitters_.end(), [&](const auto& e) { return e->name == name; });
    if (it == emitters_.end()) return;
    // Keeps the record alive past the erase, as its object is still needed. Particles refer to
    // their emitter weakly and fly on without it.
    auto keep = *it;
    emitters_.erase(it);
    keep->object->removeSelf();
}

// Works out all that follows from a type's definition: file, pixel scale, size, mass and body. It
// runs when a type is made and after each change, so it must set every one of these anew.
void Particles::resolveImage(TypeRecord& t) {
    const auto& d = t.def;
    t.file = d.image.empty() ? std::string() : display_.resolveImage(d.image, &t.pixelScale);
    // Only a warning: the type is still made and can be attached.
    if (t.file.empty()) console_.warn("Particles: image of type \"" + t.name + "\" not found: " + d.image);
    t.width = d.imageWidth;
    t.height = d.imageHeight;
    // The file's own size is used only when the definition gives neither width nor height.
    if (t.width <= 0 && t.height <= 0 && !t.file.empty()) {
        auto size = display::imageFileSize(display_.resourceFile(d.image));
        t.width = size.w;
        t.height = size.h;
    }
    // Cleared first, because a change may have taken the body away from the definition.
    t.mass = 0;
    t.bodyDef = {};
    if (const auto& m = d.body) {
        // Box2D's mass: density times the area in square metres.
        double area = m->radius > 0 ? std::numbers::pi * m->radius * m->radius
                                    : std::max(t.width, 1.0) * std::max(t.height, 1.0);
        // Sizes are in points, 60 to the metre: a box of 60 by 30 points with density 1 has 1800 /
        // 3600 = 0.5. Without a radius the image's size counts, each side as at least 1 point.
        t.mass = m->density * area / (60.0 * 60.0);
        t.bodyDef.parts = {physics::FixtureDef{.density = m->density, .friction = m->friction, .bounce = m->bounce,
                                               .radius = std::max(m->radius, 0.0)}};
        t.bodyDef.isBullet = m->isBullet;
        t.bodyDef.isFixedRotation = m->isFixedRotation;
        t.bodyDef.isSleepingAllowed = m->isSleepingAllowed;
    }
}

void Particles::dropSpares(TypeRecord& t) {
    for (auto& image : t.spares) image->removeSelf();
    t.spares.clear();
}

bool Particles::newType(std::string name, ParticleTypeDef def) {
    if (findType(name)) return refuse("particle type", name);
    auto t = std::make_shared<TypeRecord>();
    t->name = std::move(name);
    t->def = std::move(def);
    resolveImage(*t);
    types_.push_back(std::move(t));
    return true;
}

bool Particles::hasType(std::string_view name) const { return findType(name) != nullptr; }

// Gives out a copy, so editing it changes nothing; changeType edits the definition itself and
// renews what derives from it.
std::optional<ParticleTypeDef> Particles::type(std::string_view name) const {
    auto t = findType(name);
    return t ? std::optional<ParticleTypeDef>(t->def) : std::nullopt;
}

bool Particles::changeType(std::string_view name, const std::function<void(ParticleTypeDef&)>& change) {
    auto t = findType(name);
    if (!t) {
        console_.warn("Particles: no particle type \"" + std::string(name) + "\" to change");
        return false;
    }
    // Noted before the change, since the callback edits the definition in place and the old values
    // are needed to tell whether the spares still fit.
    std::string image = t->def.image;
    double w = t->def.imageWidth, h = t->def.imageHeight;
    // Particles already in flight keep the motion values copied into them at birth; emission from
    // here on uses the new ones.
    change(t->def);
    if (t->def.image != image || t->def.imageWidth != w || t->def.imageHeight != h) {
        dropSpares(*t);
        resolveImage(*t);
    } else {
        resolveImage(*t);  // the body may have changed; the file is the same
    }
    return true;
}

void Particles::deleteType(std::string_view name) {
    auto it = std::find_if(types_.begin(), types_.end(), [&](const auto& t) { return t->name == name; });
    if (it == types_.end()) return;
    // Only the spares go. A live particle holds its type's record and keeps it usable, while the
    // deleted flag set next makes emitDue look the name up again.
    dropSpares(**it);
    (*it)->deleted = true;
    types_.erase(it);
}

bool Particles::attach(std::string_view emitter, std::string_view type, double rate, double durationMs,
                       double delayMs) {
    auto e = findEmitter(emitter);
    if (!e) {
        console_.warn("Particles: no emitter \"" + std::string(emitter) + "\" to attach \"" + std::string(type) + "\" to");
        return false;
    }
    return attachTo(*e, type, rate, durationMs, delayMs);
}

bool Particles::attachTo(EmitterRecord& e, std::string_view type, double rate, double durationMs, double delayMs) {
    auto t = findType(type);
    if (!t) {
        console_.warn("Particles: no particle type \"" + std::string(type) + "\" to attach to \"" + e.name + "\"");
        return false;
    }
    // Written as a negation so that NaN is refused too. emitDue divides by the rate, so it must be
    // finite and above 0.
    if (!(rate > 0) || !std::isfinite(rate)) {
        console_.warn("Particles: rate of \"" + std::string(type) + "\" on \"" + e.name + "\" must be above 0");
        return false;
    }
    // The name is kept beside the record so that a type made anew can be found. Negative times
    // become 0. Attaching a type twice gives two entries that count their particles separately.
    e.attachments.push_back({std::string(type), t, rate, std::max(durationMs, 0.0), std::max(delayMs, 0.0), 0});
    return true;
}

void Particles::startEmitter(EmitterRecord& e) {
    e.running = true;
    // Starting a running emitter again begins a new cycle from now, with all counts back at 0 to
    // match.
    e.cycleStart = kitNow();
    for (auto& a : e.attachments) a.emitted = 0;
    e.soundDue = e.sound.has_value();
    // A sound without delay plays here at once instead of waiting for the next emitDue, and is no
    // longer due after that.
    if (e.soundDue && e.sound->delay <= 0) {
        e.soundDue = false;
        if (audio_ != nullptr && e.sound->sound) audio_->play(e.sound->sound, e.sound->play);
    }
}

// [SECTION] fields
bool Particles::newField(std::string name, const FieldDef& def) {
    if (hasField(name)) return refuse("field", name);
    auto f = std::make_shared<FieldRecord>();
    f->name = std::move(name);
    f->def = def;
    if (def.showMarker) {
        // A radius below 1 is drawn as 1; the field's own definition keeps the value it was given.
        f->marker = display_.newCircle(def.x, def.y, std::max(def.radius, 1.0));
        f->marker->setFillColor(120, 180, 255, 30);
        f->marker->setStrokeColor(120, 180, 255, 160);
        f->marker->strokeWidth = 1;
        f->marker->name = "field " + f->name;
    }
    fields_.push_back(std::move(f));
    return true;
}

bool Particles::hasField(std::string_view name) const {
    return std::any_of(fields_.begin(), fields_.end(), [&](const auto& f) { return f->name == name; });
}

void Particles::deleteField(std::string_view name) {
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f->name == name; });
    if (it == fields_.end()) return;
    if ((*it)->marker) (*it)->marker->removeSelf();
    fields_.erase(it);
}

// [SECTION] particles, clock and clean-up
bool Particles::isParticle(const display::DisplayObject& object) const {
    // An image whose particle is gone may still carry an old slot number, perhaps one that another
    // particle now has. So the slot must be in range and its entry must point back at this very
    // image.
    auto* image = dynamic_cast<const detail::ParticleImage*>(&object);
    return image != nullptr && image->kit == this && image->slot < pool_->size() &&
           (*pool_)[image->slot].object.get() == image;
}

bool Particles::setKillTime(const display::DisplayObject& particle, double clockMs) {
    // This check is what makes the cast and the index below valid.
    if (!isParticle(particle)) return false;
    (*pool_)[static_cast<const detail::ParticleImage&>(particle).slot].killTime = clockMs;
    return true;
}

double Particles::clockNow() const { return time_.now(); }

// Kit time leaves out all frozen spans. Frozen at 5000 and woken at 8000, it stays at 5000
// meanwhile and frozenTotal_ becomes 3000, so a clock of 9000 reads as 6000. Births, cycles and
// sound delays use this time and so do not jump on waking.
double Particles::kitNow() const { return (frozen_ ? frozenAt_ : clockNow()) - frozenTotal_; }

void Particles::freeze() {
    // A second freeze must not move frozenAt_, or the span already frozen would be lost from the
    // total.
    if (frozen_) return;
    frozen_ = true;
    frozenAt_ = clockNow();
}

void Particles::wake() {
    if (!frozen_) return;
    frozenTotal_ += clockNow() - frozenAt_;
    frozen_ = false;
}

display::Group& Particles::overlay() {
    // Made on first use, and made again when the old group was removed or is no longer on the
    // stage.
    if (!overlay_ || overlay_->isRemoved() || !overlay_->isOnStage()) {
        if (overlay_) overlay_->removeSelf();
        overlay_ = display_.newGroup();
        overlay_->name = "particles above everything";
    }
    return *overlay_;
}

void Particles::clearParticles() {
    while (!pool_->empty()) release(pool_->size() - 1);
    settleReleased();
}

void Particles::cleanUp() {
    clearParticles();
    // Comes after the particles are released, so that nothing noted up to then stays queued.
    deaths_->clear();
    while (!emitters_.empty()) deleteEmitter(emitters_.back()->name);
    while (!types_.empty()) deleteType(types_.back()->name);
    while (!fields_.empty()) deleteField(fields_.back()->name);
    if (overlay_) overlay_->removeSelf();
    // With the pointer empty, overlay() makes a new group, so the kit can be used again after a
    // clean-up.
    overlay_.reset();
}

std::size_t Particles::particleCount() const { return pool_->size(); }

std::vector<ParticleInfo> Particles::snapshot() const {
    std::vector<ParticleInfo> out;
    out.reserve(pool_->size());
    double now = kitNow();
    for (const auto& p : *pool_) {
        // A particle may outlive its emitter; its emitter name is then empty. The age is in kit
        // time and stands still while frozen.
        auto e = p.emitter.lock();
        out.push_back({p.object, p.type->name, e ? std::string_view(e->name) : std::string_view(), now - p.bornAt,
                       {p.vx, p.vy}, p.hasBody});
    }
    return out;
}

}  // namespace nz::platform::particles
