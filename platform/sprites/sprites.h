// Sprite sheets: an image cut into equal frames, frame sets over a run of a
// sheet's frames with named sequences, and sprites, images that play a
// sequence frame by frame on the frame clock. Frame numbers count from 1.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display.h"
#include "platform/time/time.h"

namespace nz::platform::sprites {

// Frames of frameWidth x frameHeight pixels of the plain (1x) file, left to
// right and then down, each shown at that many points.
class SpriteSheet {
public:
    // `frameCount` 0: every whole frame the image holds. A missing image gives
    // one console line and a sheet of `frameCount` (at least 1) frames that draw nothing.
    static std::shared_ptr<SpriteSheet> load(display::Display& display, std::string_view path, int frameWidth,
                                             int frameHeight, int frameCount = 0);

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }  // empty when missing
    int pixelScale() const { return pixelScale_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // Frame n (1 to frameCount), clamped into range.
    display::SourceRect frame(int n) const;

private:
    std::string path_, file_;
    int pixelScale_ = 1;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<display::SourceRect> frames_;
};

// One named run of a set's frames: `frames` are numbers in the set, `time` is
// one pass in ms, `loopCount` the passes to play (0: for ever).
struct Sequence {
    std::string name;
    std::vector<int> frames;
    double time = 1000;
    int loopCount = 0;
};

// Frames `startFrame` .. startFrame + frameCount - 1 of a sheet, numbered 1..frameCount here.
class SpriteSet {
public:
    SpriteSet(std::shared_ptr<const SpriteSheet> sheet, int startFrame, int frameCount);

    // The frames `startFrame` .. startFrame + frameCount - 1 of this set.
    void add(std::string name, int startFrame, int frameCount, double time, int loopCount = 0);
    void add(Sequence sequence);
    const Sequence* sequence(std::string_view name) const;

    const SpriteSheet& sheet() const { return *sheet_; }
    int frameCount() const { return frameCount_; }
    // The sheet's rectangle of frame n of this set.
    display::SourceRect frame(int n) const;

private:
    std::shared_ptr<const SpriteSheet> sheet_;
    int startFrame_;
    int frameCount_;
    std::vector<Sequence> sequences_;
};

// An image showing one frame of its set at a time. Until a sequence is
// prepared it shows the set's first frame. A removed sprite does nothing.
class Sprite : public display::Image {
public:
    Sprite(std::shared_ptr<const SpriteSet> set, time::Time& time);
    ~Sprite() override;

    // Shows the sequence's first frame, stopped; an unknown name changes nothing.
    void prepare(std::string_view sequence);
    // Plays the prepared sequence on from its current frame (from the start
    // once it has ended); it moves on from the next frame event.
    void play();
    void pause();
    bool isPlaying() const { return listener_.isActive(); }
    const std::string& sequence() const { return sequence_; }
    // The frame shown, as its position in the sequence (1..n).
    int currentFrame() const { return index_ + 1; }
    // Runs when a sequence with a loop count has played its passes.
    void setEndListener(std::function<void()> listener) { onEnd_ = std::move(listener); }

private:
    void show(int index);
    void advance(double now);

    std::shared_ptr<const SpriteSet> set_;
    time::Time& time_;
    std::string sequence_;
    const Sequence* current_ = nullptr;  // points into set_, which we hold
    int index_ = 0;
    double startTime_ = 0;  // ms at which the current pass would have begun at index 0
    int pass_ = 0;
    time::Handle listener_;
    std::function<void()> onEnd_;
};

// A sprite at (0, 0) on top of `parent` (the stage when none).
std::shared_ptr<Sprite> newSprite(display::Display& display, time::Time& time, std::shared_ptr<const SpriteSet> set,
                                  display::Group* parent = nullptr);

}  // namespace nz::platform::sprites
