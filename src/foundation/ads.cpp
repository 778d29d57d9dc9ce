// The advert banner and its address listener.
#include "foundation/ads.h"

#include <algorithm>

#include "foundation/settings.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/storage.h"

namespace nz::foundation {

namespace services = platform::services;

// At 3 pixels per point the factor is 1.5 / 3 = 0.5, so the frame is 161 by 25 points and, on
// content 320 wide, starts at x = 79.5. At exactly 1.5 it stays 320 by 48 and starts at 0.
services::PopupRect adBannerRect(double pixelsPerPoint, double visibleTop, double contentWidth) {
    double width = 320;
    double height = 48;
    if (pixelsPerPoint > 1.5) {
        width = 320 * (1.5 / pixelsPerPoint) + 1;
        height = 48 * (1.5 / pixelsPerPoint) + 1;
    }
    return {(contentWidth - width) / 2, visibleTop, width, height};
}

void AdBanner::showAds() const {
    if (!settings_.ADS || popup_ == nullptr) {
        return;
    }
    auto& display = runtime_.display();
    // Where the window's top edge cuts the content (0 when the content fits).
    const double visibleTop =
        runtime_.renderer() != nullptr ? std::max(0.0, runtime_.renderer()->toContent(0, 0).y) : 0;
    services::PopupOptions options;
    options.rect = adBannerRect(display.contentScale(), visibleTop, display.contentWidth());
    options.address = "ad.html";
    options.baseFolder = runtime_.storage().resourceDir();
    options.transparent = true;
    const bool debug = settings_.DEBUG;
    // The listener captures the runtime's address and a copy of the debug flag instead of this, so
    // it needs the runtime to stay alive but not this AdBanner.
    platform::Runtime* rt = &runtime_;
    options.listener = [rt, debug](const services::UrlRequest& request) {
        if (debug) {
            rt->console().print("url: " + request.url);
        }
        // The prefix test is case-sensitive. A match opens the address before it asks for the exit
        // and answers false; other addresses answer true.
        if (request.url.starts_with("http://") || request.url.starts_with("market://")) {
            rt->system().openURL(request.url);
            rt->system().exit(0);
            return false;
        }
        return true;
    };
    popup_->open(std::move(options));
}

}  // namespace nz::foundation
