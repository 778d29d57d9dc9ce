// The advert banner: a transparent web pop-up at the top centre of the
// visible screen on the page "ad.html" of the resources. A tapped advert
// leaves for the browser or the store and ends the game.
#pragma once

#include "platform/services/web_popup.h"

namespace nz::platform {
class Runtime;
}

namespace nz::foundation {

struct Settings;

// The banner's frame: 320 x 48 points, shrunk above 1.5 device pixels per
// point, centred on the content's width, its top at `visibleTop`.
platform::services::PopupRect adBannerRect(double pixelsPerPoint, double visibleTop, double contentWidth = 320);

class AdBanner {
public:
    // Shown through `popup`; none without one. All three must outlive it.
    AdBanner(platform::Runtime& runtime, const Settings& settings, platform::services::WebPopup* popup)
        : runtime_(runtime), settings_(settings), popup_(popup) {}

    // Opens the banner when ADS is on and there is a pop-up (replacing one on
    // screen); otherwise nothing.
    void showAds() const;

private:
    platform::Runtime& runtime_;
    const Settings& settings_;
    platform::services::WebPopup* popup_;
};

}  // namespace nz::foundation
