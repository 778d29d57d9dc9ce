// The options screen "settings" (four on/off switches kept as small values:
// music, sound effects, tips, sharing) and the plain level list "levels"
// (a button for each of the levels 1 to 17). No control opens either.
#pragma once

#include <memory>
#include <string>

#include "screens/screen_frame.h"

namespace nz::controls {
class Toggle;
class ToggleModule;
}  // namespace nz::controls

namespace nz::screens {

class SettingsScreen : public ScreenFrame {
public:
    SettingsScreen(platform::Runtime& runtime, foundation::Foundation& foundation,
                   controls::ToggleModule& toggles);
    void createScreen() override;

    // Each switch's label and toggle, for tests and screenshots.
    const std::shared_ptr<controls::RetinaText>& musicText() const { return musicText_; }
    const std::shared_ptr<controls::RetinaText>& sfxText() const { return sfxText_; }
    const std::shared_ptr<controls::RetinaText>& tipsText() const { return tipsText_; }
    const std::shared_ptr<controls::RetinaText>& shareText() const { return shareText_; }
    const std::shared_ptr<controls::Toggle>& musicToggle() const { return musicToggle_; }
    const std::shared_ptr<controls::Toggle>& sfxToggle() const { return sfxToggle_; }
    const std::shared_ptr<controls::Toggle>& tipsToggle() const { return tipsToggle_; }
    const std::shared_ptr<controls::Toggle>& shareToggle() const { return shareToggle_; }

private:
    std::shared_ptr<controls::RetinaText> musicText_, sfxText_, tipsText_, shareText_;
    std::shared_ptr<controls::Toggle> musicToggle_, sfxToggle_, tipsToggle_, shareToggle_;
    controls::ToggleModule& toggles_;
};

class LevelsScreen : public ScreenFrame {
public:
    LevelsScreen(platform::Runtime& runtime, foundation::Foundation& foundation);
    void createScreen() override;
    // One level button centred at x, y, through the frame's insert.
    void createButton(const std::string& label, const std::string& scene, double centreX, double centreY);
};

}  // namespace nz::screens
