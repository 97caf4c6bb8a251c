#include "desktop/sdl_typing.h"

#include <SDL.h>

namespace desktop {

void setTyping(bool on) {
    if (on == (SDL_IsTextInputActive() == SDL_TRUE)) {
        return;
    }
    if (on) {
        // The game draws no composition: the input method shows it in a window of its own.
        SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

Surface::Event typingOf(const SDL_Event& event) {
    if (!SDL_IsTextInputActive()) {
        return {};
    }
    if (event.type == SDL_TEXTINPUT) {
        return {Surface::Event::Kind::Typed, {}, event.text.text};
    }
    if (event.type != SDL_KEYDOWN) {
        return {};
    }
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE:
        return {Surface::Event::Kind::Backspace, {}, {}};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return {Surface::Event::Kind::Return, {}, {}};
    default:
        return {};
    }
}

} // namespace desktop
