// The zindle registry: the 25 kinds with their sounds, and the generic
// activation around each kind's builder and teardown, which keeps one play's
// sounds, state and latch on the stage and puts the two sound hooks there.
#include "zindles/zindle_registry.h"

#include "foundation/progress.h"
#include "foundation/settings.h"
#include "platform/audio/audio.h"
#include "platform/display/display_object.h"
#include "platform/runtime/runtime.h"
#include "zindles/backgrounds.h"
#include "zindles/bullets.h"
#include "zindles/falling.h"
#include "zindles/jointed.h"
#include "zindles/particle_balls.h"
#include "zindles/stage.h"
#include "zindles/weather.h"

namespace nz::zindles {

namespace {

using platform::audio::Audio;
using platform::audio::PlayOptions;
using platform::audio::Sound;

}  // namespace

// [activation]
void ZindleKind::createScene(Stage& stage) const {
    // One zindle plays on a stage at a time: one started again, or another
    // never removed, would leak its sounds and its instruments; tear it down first.
    if (const ZindleKind* running = stage.zindle_.kind) running->removeScene(stage);

    // The stage has one slot for the running play. It holds a plain pointer to this kind, so the
    // kind must outlive the play; removeScene() compares that pointer with itself to tell whether
    // the play is its own.
    ZindleActivation& play = stage.zindle_;
    play.kind = this;
    const foundation::Settings& settings = stage.settings();
    Audio& audio = stage.runtime().audio();
    // Both switches are read once, here. Turning effects or music on or off during a play takes
    // effect at the next createScene().
    const bool effectsOn = stage.progress().effectsOn();
    const bool musicOn = stage.progress().musicOn();

    if (musicOn && !backgroundSound.empty()) {
        play.backgroundSound = audio.loadStream(backgroundSound + settings.AUDIO_FILE_EXTENSION);
        audio.setVolume(settings.LEVEL_BACKGROUND_AUDIO_CHANNEL, 1);
        audio.play(play.backgroundSound, PlayOptions{.channel = settings.LEVEL_BACKGROUND_AUDIO_CHANNEL, .loops = -1});
    }
    if (effectsOn && !targetHitSound.empty()) {
        audio.setVolume(settings.LEVEL_SFX_AUDIO_CHANNEL_2, 1);
        play.targetHitSound = audio.loadSound(targetHitSound + settings.AUDIO_FILE_EXTENSION);
    }

    // The builder runs before the two sound hooks are set, so whatever it might put in them is
    // replaced below. A kind without a builder plays with a null state.
    play.state = createZindleScene ? createZindleScene(stage) : nullptr;
    play.latch = std::make_shared<bool>(false);

    const int channel = settings.LEVEL_SFX_AUDIO_CHANNEL_2;
    // The hook takes its own copies of the sound handle and the latch, not a reference to the
    // stage's slot, which removeScene() empties. Only the audio is held by reference and must
    // outlive the hook.
    stage.hooks.handleTargetCollisionSound = [&audio, sound = play.targetHitSound, latch = play.latch, effectsOn,
                                              once = targetHitSoundOnce,
                                              channel](Stage&, const CollisionEvent& event) {
        if (event.phase != CollisionPhase::Began || !effectsOn || !audio.isLoaded(sound) || *latch)
            return false;
        audio.setVolume(channel, 1);
        // A kind that sounds once per instrument must be heard even while the
        // last instrument's strike still rings; the others drop a strike that
        // finds the channel busy.
        if (once) audio.stop(channel);
        // The latch closes only when the sound really started, so a failed play leaves the next
        // strike free to sound. For a once-only kind the first strike sounds and the second is
        // silent; after a barrier contact the third sounds again. For the other kinds the latch
        // stays open.
        if (audio.play(sound, PlayOptions{.channel = channel}) && once) *latch = true;
        return false;
    };
    stage.hooks.handleBarrierCollisionSound = [latch = play.latch](Stage&, const CollisionEvent&) {
        *latch = false;
        // Every phase of a barrier contact opens the latch, not just its beginning.
        return false;
    };
}

// May be called for a kind that is not the one playing. Then the target sound hook is still reset
// and the kind's teardown still runs, with a null state that it must accept, but the running
// play's state and sounds are left alone.
void ZindleKind::removeScene(Stage& stage) const {
    stage.hooks.handleTargetCollisionSound = StageHooks::defaultHook;
    ZindleActivation& play = stage.zindle_;
    const bool mine = play.kind == this;
    if (removeZindleScene) removeZindleScene(stage, mine ? play.state.get() : nullptr);
    if (!mine) return;
    // The state goes only after the teardown has used it.
    play.state.reset();

    const foundation::Settings& settings = stage.settings();
    Audio& audio = stage.runtime().audio();
    // The handle is empty when music was off or the kind has none, and then the channel is left
    // alone. Otherwise playback stops before the release, so the channel is not left playing a
    // released sound.
    if (play.backgroundSound) {
        audio.stop(settings.LEVEL_BACKGROUND_AUDIO_CHANNEL);
        audio.release(play.backgroundSound);
    }
    if (play.targetHitSound) {
        audio.stop(settings.LEVEL_SFX_AUDIO_CHANNEL_2);
        audio.release(play.targetHitSound);
    }
    // Empties the slot, so the next createScene() finds nothing to tear down and a repeated
    // removeScene() does not release the sounds twice.
    play = ZindleActivation{};  // the hooks keep their own share of the latch
}

// [registry]
ZindleRegistry::ZindleRegistry(Console console)
    : kinds_("Zindle", console), backgrounds_(std::make_unique<Backgrounds>(console)) {
    createZindle(PISTON, jointed::piston());
    createZindle(CHAINS, jointed::chains());
    createZindle(BIG_BALLS, falling::bigBalls());
    createZindle(ROPE, jointed::rope());
    createZindle(OBJECTS, falling::objects());
    createZindle(SMALL_BALLS, falling::smallBalls());
    createZindle(BULLETS, bullets::bullets());
    createZindle(STICKY_BULLETS, bullets::stickyBullets());
    createZindle(SONAR, bullets::sonar());
    createZindle(PARTICLE_SMALL_BALLS, particle_balls::particleSmallBalls());
    createZindle(MAGNETIC_SMALL_BALLS, particle_balls::magneticSmallBalls());
    createZindle(PARTICLE_SHOTS, particle_balls::particleShots());
    createZindle(PARTICLE_COLLIDERS, particle_balls::particleColliders());
    createZindle(DEPTH_BALLS, bullets::depthBalls());
    createZindle(OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS, particle_balls::opticalIllusionParticleSmallBalls());
    createZindle(BROKEN_CHAIN, jointed::brokenChain());
    createZindle(DEPTH_BALLS_ROWS, bullets::depthBallsRows());
    createZindle(RAIN, weather::rain());
    createZindle(BUBBLES, weather::bubbles());
    createZindle(FAIRY_DUST, weather::fairyDust());
    createZindle(DUCK, falling::duck());
    createZindle(STAR, weather::star());
    createZindle(COMET, weather::comet());
    createZindle(BOMB, falling::bomb());
    createZindle(BURGER, falling::burger());
}

// Defined here because deleting Backgrounds through its unique_ptr needs the complete type, which
// backgrounds.h brings in.
ZindleRegistry::~ZindleRegistry() = default;

void ZindleRegistry::createZindle(const std::string& name, std::optional<ZindleKind> properties) {
    kinds_.create(name, std::move(properties));
}

// A play keeps the pointer it was started with, so the registry has to outlive the plays started
// from its kinds.
const ZindleKind* ZindleRegistry::getZindle(std::string_view name) const { return kinds_.get(name); }

const std::vector<std::string>& ZindleRegistry::names() const { return kinds_.names(); }

// The name goes in as it stands, with its case kept: "RAIN" gives "images/zindles/RAIN.png".
// Nothing checks that the picture exists.
std::string getZindleIconImage(std::string_view name) { return "images/zindles/" + std::string(name) + ".png"; }

// Null, already removed and parentless objects are passed over, so teardowns can call this
// repeatedly. The caller's pointer is left set and still shares ownership until the caller resets
// it.
void removeObject(const std::shared_ptr<platform::display::DisplayObject>& object) {
    if (object && !object->isRemoved() && object->parent() != nullptr) object->removeSelf();
}

}  // namespace nz::zindles
