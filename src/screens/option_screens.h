// The options screen "settings" (four on/off switches kept as small values:
// music, sound effects, tips, sharing) and the plain level list "levels"
// (a button for each of the levels 1 to 17). No control opens either.
#pragma once

#include <memory>
#include <string>

#include "screens/screen_frame.h"

namespace nz::foundation {
class Toggle;
class ToggleModule;
}  // namespace nz::foundation

namespace nz::screens {

class SettingsScreen : public ScreenFrame {
public:
    SettingsScreen(platform::Runtime& runtime, foundation::Foundation& foundation,
                   foundation::ToggleModule& toggles);
    void createScreen() override;

    // Each switch's label and toggle, for tests and screenshots.
    const std::shared_ptr<foundation::RetinaText>& musicText() const { return musicText_; }
    const std::shared_ptr<foundation::RetinaText>& sfxText() const { return sfxText_; }
    const std::shared_ptr<foundation::RetinaText>& tipsText() const { return tipsText_; }
    const std::shared_ptr<foundation::RetinaText>& shareText() const { return shareText_; }
    const std::shared_ptr<foundation::Toggle>& musicToggle() const { return musicToggle_; }
    const std::shared_ptr<foundation::Toggle>& sfxToggle() const { return sfxToggle_; }
    const std::shared_ptr<foundation::Toggle>& tipsToggle() const { return tipsToggle_; }
    const std::shared_ptr<foundation::Toggle>& shareToggle() const { return shareToggle_; }

private:
    std::shared_ptr<foundation::RetinaText> musicText_, sfxText_, tipsText_, shareText_;
    std::shared_ptr<foundation::Toggle> musicToggle_, sfxToggle_, tipsToggle_, shareToggle_;
    foundation::ToggleModule& toggles_;
};

class LevelsScreen : public ScreenFrame {
public:
    LevelsScreen(platform::Runtime& runtime, foundation::Foundation& foundation);
    void createScreen() override;
    // One level button centred at x, y, through the frame's insert.
    void createButton(const std::string& label, const std::string& scene, double centreX, double centreY);
};

}  // namespace nz::screens
