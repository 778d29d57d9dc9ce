// The zindle kinds: the registry of the 25 instruments a level can offer, the
// record of each kind, and the generic activation that starts and stops a
// kind's sounds around the kind's own builder and teardown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/registry.h"

namespace nz::platform::display {
class DisplayObject;
}

namespace nz::zindles {

class Backgrounds;
class Stage;
class ZindleState;

// A kind's identifier; also the stem of its toolbar icon.
using ZindleKindId = std::string;

// Each constant converts to a ZindleKindId or a std::string_view where it is used.
inline constexpr char PISTON[] = "piston";
inline constexpr char CHAINS[] = "chains";
inline constexpr char BIG_BALLS[] = "bigballs";
inline constexpr char ROPE[] = "rope";
inline constexpr char OBJECTS[] = "objects";
inline constexpr char SMALL_BALLS[] = "smallballs";
inline constexpr char BULLETS[] = "bullets";
inline constexpr char STICKY_BULLETS[] = "stickybullets";
inline constexpr char SONAR[] = "sonar";
inline constexpr char PARTICLE_SMALL_BALLS[] = "particlesmallballs";
inline constexpr char MAGNETIC_SMALL_BALLS[] = "magneticsmallballs";
inline constexpr char PARTICLE_SHOTS[] = "particleshots";
inline constexpr char PARTICLE_COLLIDERS[] = "particlecolliders";
inline constexpr char DEPTH_BALLS[] = "depthballs";
inline constexpr char OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS[] = "opticalillusionparticlesmallballs";
inline constexpr char BROKEN_CHAIN[] = "brokenchain";
inline constexpr char DEPTH_BALLS_ROWS[] = "depthballsrows";
inline constexpr char RAIN[] = "rain";
inline constexpr char BUBBLES[] = "bubbles";
inline constexpr char FAIRY_DUST[] = "fairydust";
inline constexpr char DUCK[] = "duck";
inline constexpr char STAR[] = "star";
inline constexpr char COMET[] = "comet";
inline constexpr char BOMB[] = "bomb";
inline constexpr char BURGER[] = "burger";

// One record per kind: a recipe, owned by the registry and never changed once
// registered. What one play of it holds lives on the stage it plays on.
struct ZindleKind {
    // Makes the kind's instruments in the level, installs its hooks and returns
    // its working state (nullptr when it keeps none).
    using Builder = std::function<std::unique_ptr<ZindleState>(Stage&)>;
    // Puts the hooks back to do-nothing and releases what the builder made. It
    // may run twice for one activation; the second run finds nothing to release.
    // `state` is what the builder returned (may be null).
    using Teardown = std::function<void(Stage&, ZindleState* state)>;

    ZindleKindId name;
    std::string backgroundSound;         // stem of a loop played while active; "" none
    std::string targetHitSound = "metal";  // stem of the strike sound; "" none
    bool targetHitSoundOnce = false;     // sound the first strike only, until the latch clears
    Builder createZindleScene;           // empty: does nothing
    Teardown removeZindleScene;          // empty: does nothing
    // The pictures its instruments show. A level that offers the kind has them
    // ready when it opens, so that a pick shows none for the first time.
    std::vector<std::string> pictures;

    // The generic activation: reads the player's sound choices, starts the
    // loop, loads the hit sound, runs the builder and puts the two sound hooks
    // on the stage, which keeps all of it as its zindle in play. A zindle
    // still in play there is removed first. Everything it needs (audio,
    // settings, saved values) it reaches through the stage.
    void createScene(Stage& stage) const;
    // The generic deactivation: silences the strike hook, runs the teardown,
    // and, when this kind is the stage's zindle in play, stops and releases
    // its loop and hit sound and empties the stage's record of it. Safe to
    // call twice: the second run hands the teardown no state.
    void removeScene(Stage& stage) const;
};

// The zindle registry, filled with the 25 kinds when it is made; it also owns
// the backdrop registry. The level table owns one.
class ZindleRegistry {
public:
    using Console = std::function<void(std::string_view)>;

    // `console` takes the refusal lines.
    explicit ZindleRegistry(Console console);
    ~ZindleRegistry();
    ZindleRegistry(const ZindleRegistry&) = delete;
    ZindleRegistry& operator=(const ZindleRegistry&) = delete;

    // Registers a kind: a name held already, or no properties, prints its one
    // console line and registers nothing.
    void createZindle(const std::string& name, std::optional<ZindleKind> properties);
    // The record of `name`, or nullptr when it is not registered.
    const ZindleKind* getZindle(std::string_view name) const;
    // Ids in registration order.
    const std::vector<std::string>& names() const;

    Backgrounds& backgrounds() { return *backgrounds_; }

private:
    foundation::Registry<ZindleKind> kinds_;
    std::unique_ptr<Backgrounds> backgrounds_;
};

// The toolbar icon of a kind: "images/zindles/" + id + ".png".
std::string getZindleIconImage(std::string_view name);

// Removes a display object, with its body, from the display list; acts only on
// a live object that sits in a group. Harmless on nothing and when repeated.
void removeObject(const std::shared_ptr<platform::display::DisplayObject>& object);

}  // namespace nz::zindles
