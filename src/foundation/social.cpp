// The Facebook and Twitter flows. Tokens, secrets and responses that carry
// them never reach the console.
#include "foundation/social.h"

#include "foundation/i18n.h"
#include "foundation/settings.h"
#include "platform/services/services.h"

namespace nz::foundation {

namespace services = platform::services;

// The state of one Twitter post, made in twitterPostStatus and passed through shared pointers held
// by each completion, so it lives as long as a step is pending. Two posts started together share
// none of it. The three flags make a step that is reported twice count once: one callback address,
// one access response, one "finish" line.
struct Social::TwitterFlow {
    services::OAuthConsumer consumer;
    std::string status;
    services::OAuthToken request;
    services::OAuthToken access;
    bool callbackTaken = false;
    bool accessHandled = false;
    bool finished = false;
};

SocialServices socialServicesOf(services::ServiceSet& set) {
    return {set.facebook.get(), set.oauth.get(), set.secrets.get(), set.popup.get()};
}

bool isTwitterCallback(std::string_view address, std::string_view callback, std::string_view requestToken) {
    // An empty request token is refused up front, since an address with an empty oauth_token would
    // otherwise equal it.
    if (callback.empty() || requestToken.empty() || !address.starts_with(callback)) {
        return false;
    }
    // A callback without a path must not match a longer host or port.
    if (!callback.ends_with('/') && address.size() > callback.size()) {
        const char next = address[callback.size()];
        if (next != '/' && next != '?' && next != '#') {
            return false;
        }
    }
    const auto token = services::queryValue(address, "oauth_token");
    return token && *token == requestToken;
}

Social::Social(Console console, Console warnings, const Settings& settings, const I18n& i18n,
               SocialServices services, double contentWidth, double contentHeight)
    : console_(std::move(console)), warnings_(std::move(warnings)), settings_(settings), i18n_(i18n), services_(services),
      contentWidth_(contentWidth), contentHeight_(contentHeight) {}

void Social::facebookPostStatus(std::string_view message) {
    console_(message);
    if (services_.facebook == nullptr) {
        return;
    }
    // The strings are built now and moved into the listener, because `message` is only a view and
    // the login may complete after its text has gone.
    services::FacebookParams fields = {
        {"message", std::string(message)},
        {"name", i18n_.lookup("install") + " " + i18n_.lookup("app_name")},
        {"caption", i18n_.lookup("app_name")},
        {"description", i18n_.lookup("app_description")},
        {"link", settings_.GAME_URL},
        {"picture", settings_.GAME_IMAGE_URL},
    };
    // The weak pointer expires when this Social is destroyed, so the listener must test it before
    // it touches `this`. The Twitter steps below use the same guard.
    std::weak_ptr<bool> alive = alive_;
    services_.facebook->login(
        settings_.FACEBOOK_APP_ID,
        [this, alive, fields = std::move(fields)](const services::FacebookEvent& event) {
            if (alive.expired()) {
                return;
            }
            console_(event.type);
            // Only a session event in its login phase sends the post; other events are just
            // printed by type.
            if (event.type == "session" && event.phase == "login") {
                services_.facebook->request("me/feed", "POST", fields);
            }
        },
        {"publish_stream"});
}

// Takes the short way, straight to post(), when a complete access pair is stored; otherwise goes
// through requestAuthorisation, authorised, takeCallback and accessGranted before post().
void Social::twitterPostStatus(std::string_view message) {
    auto flow = std::make_shared<TwitterFlow>();
    flow->consumer = {settings_.TWITTER_CONSUMER_KEY, settings_.TWITTER_CONSUMER_SECRET, settings_.TWITTER_API_HOST,
                      settings_.GAME_URL};
    // The message "Won" becomes "Won: " followed by the game's address. It is kept in the flow
    // because the post may come many steps later.
    flow->status = std::string(message) + ": " + settings_.GAME_URL;
    if (services_.oauth == nullptr) {
        return;
    }
    if (services_.secrets == nullptr) {
        requestAuthorisation(flow);
        return;
    }
    // The keyring answers in its own time, frames going on meanwhile; a keyring
    // that does not answer in time answers nothing, and the flow authorises.
    std::weak_ptr<bool> alive = alive_;
    // The two reads are nested, so the secret is asked for only after the token has been answered
    // and the decision below sees both.
    services_.secrets->read(settings_.TWITTER_TOKEN_FILENAME, [this, alive, flow](std::optional<std::string> token) {
        if (alive.expired()) {
            return;
        }
        flow->access.token = token.value_or("");
        services_.secrets->read(settings_.TWITTER_SECRET_FILENAME,
                                [this, alive, flow](std::optional<std::string> secret) {
                                    if (alive.expired()) {
                                        return;
                                    }
                                    flow->access.secret = secret.value_or("");
                                    // An absent value was turned into an empty string, so absent
                                    // and empty count alike. Half a pair cannot sign a call: a
                                    // token without its secret leads to a new authorisation, which
                                    // overwrites both.
                                    if (!flow->access.token.empty() && !flow->access.secret.empty()) {
                                        post(flow);
                                    } else {
                                        requestAuthorisation(flow);
                                    }
                                });
    });
}

void Social::requestAuthorisation(const std::shared_ptr<TwitterFlow>& flow) {
    std::weak_ptr<bool> alive = alive_;
    services_.oauth->requestToken(flow->consumer, "GET", [this, alive, flow](const services::HttpResponse& response) {
        if (!alive.expired()) {
            authorised(flow, response);
        }
    });
}

void Social::authorised(const std::shared_ptr<TwitterFlow>& flow, const services::HttpResponse& response) {
    if (!response.ok()) {
        printError(response);
        return;
    }
    auto request = services::parseTokenResponse(response.body);
    if (!request) {
        warnings_("Error: the request-token response holds no token");
        return;
    }
    // Stored before the pop-up opens, because the listener compares each address with this token
    // and takeCallback exchanges it.
    flow->request = std::move(*request);
    if (services_.popup == nullptr) {
        return;
    }
    services::PopupOptions options;
    // For content of 320 by 480 the four numbers are 10, 10, 290 and 470.
    options.rect = {10, 10, contentWidth_ - 30, contentHeight_ - 10};
    options.address = services_.oauth->authorizeUrl(flow->consumer, flow->request.token);
    std::weak_ptr<bool> alive = alive_;
    // Returns false only for the address taken as the callback, so at most once per flow; any
    // other address, a repeat of the callback included, gets true.
    options.listener = [this, alive, flow](const services::UrlRequest& event) {
        if (alive.expired() || flow->callbackTaken ||
            !isTwitterCallback(event.url, flow->consumer.callback, flow->request.token)) {
            return true;
        }
        takeCallback(flow, event.url);
        return false;
    };
    // The advert banner gives way to the authorisation page.
    services_.popup->close();
    // The opening must follow the close: both act on the same pop-up, and the other order would
    // close the authorisation page.
    services_.popup->open(std::move(options));
}

void Social::takeCallback(const std::shared_ptr<TwitterFlow>& flow, std::string_view address) {
    // Set before the exchange is sent, so a repeated callback address cannot start a second one
    // with the same request token.
    flow->callbackTaken = true;
    // A callback without a verifier still goes on, with an empty one; a refusal then arrives in
    // accessGranted as a failed response and is printed there.
    const std::string verifier = services::queryValue(address, "oauth_verifier").value_or("");
    std::weak_ptr<bool> alive = alive_;
    services_.oauth->accessToken(flow->consumer, flow->request, verifier, "POST",
                                 [this, alive, flow](const services::HttpResponse& response) {
                                     if (!alive.expired()) {
                                         accessGranted(flow, response);
                                     }
                                 });
}

void Social::accessGranted(const std::shared_ptr<TwitterFlow>& flow, const services::HttpResponse& response) {
    if (flow->accessHandled) {
        return;
    }
    // Set before the response is examined, so a failed first response also uses up the flow and
    // later ones are ignored.
    flow->accessHandled = true;
    if (!response.ok()) {
        printError(response);
        return;
    }
    auto access = services::parseTokenResponse(response.body);
    if (!access) {
        return;
    }
    flow->access = std::move(*access);
    // The pair is saved before the status is posted and whatever becomes of it, so the next
    // twitterPostStatus can skip the pop-up.
    if (services_.secrets != nullptr) {
        services_.secrets->write(settings_.TWITTER_TOKEN_FILENAME, flow->access.token);
        services_.secrets->write(settings_.TWITTER_SECRET_FILENAME, flow->access.secret);
    }
    post(flow);
}

// Reached with either a stored pair or a fresh one in `flow->access`. A failure is only printed;
// the flow ends there.
void Social::post(const std::shared_ptr<TwitterFlow>& flow) {
    std::weak_ptr<bool> alive = alive_;
    services_.oauth->call(flow->consumer, flow->access, "/1/statuses/update.json", "POST",
                          {{"status", flow->status}}, [this, alive, flow](const services::HttpResponse& response) {
                              if (alive.expired()) {
                                  return;
                              }
                              if (!response.ok()) {
                                  printError(response);
                              } else if (!flow->finished) {
                                  flow->finished = true;
                                  console_("finish");
                              }
                          });
}

void Social::printError(const services::HttpResponse& response) const {
    std::string line = "Error";
    // The request's own error text wins over the status number. A response with status 401, no
    // error text and the body "denied" gives "Error HTTP 401: denied".
    if (!response.error.empty()) {
        line += " " + response.error;
    } else {
        line += " HTTP " + std::to_string(response.status);
    }
    // The whole body is searched, not just the part shown, and one match withholds all of it,
    // leaving the error or status alone on the line.
    const bool carriesToken = response.body.find("oauth_token") != std::string::npos ||
                              response.body.find("secret") != std::string::npos;
    if (!response.body.empty() && !carriesToken) {
        constexpr std::size_t kShown = 200;
        std::string body = response.body.substr(0, kShown);
        // Line breaks become spaces so that the report stays on one console line.
        for (char& c : body) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        line += ": " + body;
    }
    warnings_(line);
}

}  // namespace nz::foundation
