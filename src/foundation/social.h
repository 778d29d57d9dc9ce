// Social posting after a won level: a Facebook feed post after a login, and a
// Twitter status through an OAuth 1.0a authorisation in a web pop-up whose
// access pair is kept in the secret store. Both run on the completions of the
// platform's requests and tell the player nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/facebook.h"
#include "platform/services/oauth.h"
#include "platform/services/secret_store.h"
#include "platform/services/web_popup.h"

namespace nz::platform::services {
struct ServiceSet;
}

namespace nz::foundation {

struct Settings;
class I18n;

// The services a post goes through, owned elsewhere and outliving the
// Social; a missing one leaves its flow inert.
struct SocialServices {
    platform::services::Facebook* facebook = nullptr;
    platform::services::OAuthClient* oauth = nullptr;
    platform::services::SecretStore* secrets = nullptr;
    platform::services::WebPopup* popup = nullptr;
};

// The posting services of a set (desktop or recording).
SocialServices socialServicesOf(platform::services::ServiceSet& set);

// True when `address` is the authorisation's return to `callback`: it begins
// with the callback address (at a boundary, so "https://site.evil" is not
// "https://site") and its decoded "oauth_token" is `requestToken`.
bool isTwitterCallback(std::string_view address, std::string_view callback, std::string_view requestToken);

class Social {
public:
    using Console = std::function<void(std::string_view)>;

    // `console` takes the flow's ordinary lines, `warnings` its errors.
    Social(Console console, Console warnings, const Settings& settings, const I18n& i18n, SocialServices services,
           double contentWidth = 320, double contentHeight = 480);
    Social(const Social&) = delete;
    Social& operator=(const Social&) = delete;

    // Starts the Facebook flow; returns at once.
    void facebookPostStatus(std::string_view message);
    // Starts the Twitter flow; returns at once.
    void twitterPostStatus(std::string_view message);

private:
    struct TwitterFlow;
    void requestAuthorisation(const std::shared_ptr<TwitterFlow>& flow);
    void authorised(const std::shared_ptr<TwitterFlow>& flow, const platform::services::HttpResponse& response);
    void takeCallback(const std::shared_ptr<TwitterFlow>& flow, std::string_view address);
    void accessGranted(const std::shared_ptr<TwitterFlow>& flow, const platform::services::HttpResponse& response);
    void post(const std::shared_ptr<TwitterFlow>& flow);
    void printError(const platform::services::HttpResponse& response) const;

    Console console_;
    Console warnings_;
    const Settings& settings_;
    const I18n& i18n_;
    SocialServices services_;
    double contentWidth_;
    double contentHeight_;
    // Completions that arrive after this object has gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nz::foundation
