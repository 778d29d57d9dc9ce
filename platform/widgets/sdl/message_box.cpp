// The window's alert: SDL's modal message box. It blocks the frame loop until
// the player answers, and the answer then waits for the next frame like any other.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/widgets/alerts.h"

namespace nz::platform::widgets {

namespace {

class MessageBoxPresenter final : public AlertPresenter {
public:
    MessageBoxPresenter(Console& console, SDL_Window* window) : console_(console), window_(window) {}

    std::optional<int> present(const AlertRequest& request) override {
        std::vector<SDL_MessageBoxButtonData> buttons;
        // Return picks the first button; Escape the last, the way out (Cancel).
        for (std::size_t i = 0; i < request.buttons.size(); ++i) {
            Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
            if (i + 1 == request.buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            buttons.push_back({flags, static_cast<int>(i + 1), request.buttons[i].c_str()});
        }
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
        data.window = window_;
        data.title = request.title.c_str();
        data.message = request.message.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        int chosen = -1;
        if (SDL_ShowMessageBox(&data, &chosen) != 0) {
            console_.warn("Alert could not be shown (" + std::string(SDL_GetError()) + "): " + request.title);
            return 0;
        }
        return chosen > 0 ? chosen : 0;  // closed without a button: dismissed
    }

private:
    Console& console_;
    SDL_Window* window_;
};

}  // namespace

std::unique_ptr<AlertPresenter> messageBoxPresenter(Console& console, SDL_Window* window) {
    return std::make_unique<MessageBoxPresenter>(console, window);
}

}  // namespace nz::platform::widgets
