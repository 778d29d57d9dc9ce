// Sprite sheets cut from an image's size, frame sets, sequences and the
// sprite's playback on the frame clock.
#include "platform/sprites/sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/console/console.h"

namespace nz::platform::sprites {

std::shared_ptr<SpriteSheet> SpriteSheet::load(display::Display& display, std::string_view path, int frameWidth,
                                               int frameHeight, int frameCount) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path_ = std::string(path);
    sheet->file_ = display.resolveImage(path, &sheet->pixelScale_);
    // At least 1, since both sizes divide the image size below.
    sheet->frameWidth_ = std::max(frameWidth, 1);
    sheet->frameHeight_ = std::max(frameHeight, 1);
    // Frames are measured on the plain file, whichever file is drawn.
    std::string plain = display.resourceFile(path);
    display::PixelSize size = plain.empty() ? display::PixelSize{} : display::imageFileSize(plain);
    int columns = size.w / sheet->frameWidth_;
    int rows = size.h / sheet->frameHeight_;
    int fits = columns * rows;
    if (sheet->file_.empty()) {
        display.console().warn("Sprite sheet not found: " + sheet->path_);
    } else if (fits == 0 || (frameCount > fits)) {
        display.console().warn("Sprite sheet " + sheet->path_ + " holds " + std::to_string(fits) + " frames of " +
                                std::to_string(frameWidth) + " x " + std::to_string(frameHeight));
    }
    // A sheet always gets at least one frame, because frame() clamps into 1..frameCount() and
    // needs that range to exist. A frameCount of 0 or less takes what fits.
    int count = frameCount > 0 ? frameCount : std::max(fits, 1);
    for (int i = 0; i < count; ++i) {
        display::SourceRect r{0, 0, sheet->frameWidth_, sheet->frameHeight_};
        // With 4 columns, i = 5 gives column 1, row 1. Zero columns make fits 0, so the divisions
        // here are not reached then; frames past fits keep the top-left origin.
        if (i < fits) {
            r.x = (i % columns) * sheet->frameWidth_;
            r.y = (i / columns) * sheet->frameHeight_;
        }
        sheet->frames_.push_back(r);
    }
    return sheet;
}

display::SourceRect SpriteSheet::frame(int n) const {
    return frames_[static_cast<std::size_t>(std::clamp(n, 1, frameCount()) - 1)];
}

// Clamped to stay inside the sheet: on a 10-frame sheet, start 8 with count 5 leaves 3 frames, 8
// to 10.
SpriteSet::SpriteSet(std::shared_ptr<const SpriteSheet> sheet, int startFrame, int frameCount)
    : sheet_(std::move(sheet)),
      startFrame_(std::clamp(startFrame, 1, sheet_->frameCount())),
      frameCount_(std::clamp(frameCount, 1, sheet_->frameCount() - startFrame_ + 1)) {}

void SpriteSet::add(std::string name, int startFrame, int frameCount, double time, int loopCount) {
    Sequence s{std::move(name), {}, time, loopCount};
    // Numbers are stored unclamped; frame() clamps them when shown. A count of 0 or less yields an
    // empty run, which the other add() drops.
    for (int i = 0; i < frameCount; ++i) s.frames.push_back(startFrame + i);
    add(std::move(s));
}

void SpriteSet::add(Sequence sequence) {
    // Playback divides by the number of frames, so an empty sequence must not get in.
    if (sequence.frames.empty()) return;
    std::erase_if(sequences_, [&](const Sequence& s) { return s.name == sequence.name; });
    sequences_.push_back(std::move(sequence));
}

// The result points into sequences_, so it holds only until the next add().
const Sequence* SpriteSet::sequence(std::string_view name) const {
    for (const auto& s : sequences_)
        if (s.name == name) return &s;
    return nullptr;
}

display::SourceRect SpriteSet::frame(int n) const {
    return sheet_->frame(startFrame_ + std::clamp(n, 1, frameCount_) - 1);
}

// The base is built before set_ takes over the pointer, so set is still valid in its arguments.
Sprite::Sprite(std::shared_ptr<const SpriteSet> set, time::Time& time)
    : display::Image(set->sheet().path(), set->sheet().file(), set->sheet().pixelScale(), set->sheet().frameWidth(),
                     set->sheet().frameHeight()),
      set_(std::move(set)),
      time_(time) {
    setFrame(set_->frame(1));
    onRemove([](display::DisplayObject& self) { static_cast<Sprite&>(self).listener_.cancel(); });
}

Sprite::~Sprite() { listener_.cancel(); }

void Sprite::prepare(std::string_view sequence) {
    const Sequence* s = set_->sequence(sequence);
    // Returning before the cancel leaves a running sequence playing when the name is unknown.
    if (s == nullptr || isRemoved()) return;
    listener_.cancel();
    current_ = s;
    sequence_ = s->name;
    pass_ = 0;
    show(0);
}

void Sprite::play() {
    if (current_ == nullptr || isRemoved() || isPlaying()) return;
    int n = static_cast<int>(current_->frames.size());
    // advance() leaves pass_ at loopCount once a sequence has ended, which is the mark to start
    // over.
    if (current_->loopCount > 0 && pass_ >= current_->loopCount) {
        pass_ = 0;
        show(0);
    }
    double perFrame = current_->time / n;
    // Backdates the start so that advance() lands on the current frame: with 4 frames in 1000 ms,
    // pass 1 and index 2 put it 1500 ms ago.
    startTime_ = time_.now() - (pass_ * current_->time + index_ * perFrame);
    // A strong pointer in the callback would let the sprite's own listener keep it alive.
    std::weak_ptr<Sprite> weak = std::static_pointer_cast<Sprite>(shared_from_this());
    listener_ = time_.addFrameListener([weak](const time::FrameEvent& e) {
        if (auto self = weak.lock()) self->advance(e.time);
    });
}

void Sprite::pause() { listener_.cancel(); }

void Sprite::show(int index) {
    index_ = index;
    setFrame(set_->frame(current_->frames[static_cast<std::size_t>(index)]));
}

void Sprite::advance(double now) {
    int n = static_cast<int>(current_->frames.size());
    double perFrame = std::max(current_->time / n, 1e-6);
    // The small margin keeps a frame that is due exactly on this tick from waiting one more.
    auto steps = static_cast<long long>(std::floor((now - startTime_) / perFrame + 1e-9));
    // The frame follows from elapsed time, so a late tick skips frames: 1600 ms at 250 ms each is
    // step 6, which with 4 frames is pass 1, index 2.
    int pass = static_cast<int>(steps / n);
    if (current_->loopCount > 0 && pass >= current_->loopCount) {
        pass_ = current_->loopCount;
        show(n - 1);
        // Cancelled before onEnd_ so that the callback can call play() again, which returns early
        // while isPlaying().
        listener_.cancel();
        if (onEnd_) onEnd_();
        return;
    }
    pass_ = pass;
    show(static_cast<int>(steps % n));
}

std::shared_ptr<Sprite> newSprite(display::Display& display, time::Time& time, std::shared_ptr<const SpriteSet> set,
                                  display::Group* parent) {
    auto sprite = std::make_shared<Sprite>(std::move(set), time);
    (parent != nullptr ? *parent : display.stage()).insert(sprite);
    return sprite;
}

}  // namespace nz::platform::sprites
