#pragma once

#include "desktop/surface.h"

union SDL_Event;

namespace desktop {

// SDL's text input, on or off. While on, its input method shows its own composition and SDL sends
// the text once committed.
void setTyping(bool on);

// While SDL's text input is on: typed text, Backspace (its repeats included) or Return (the keypad's
// too). None for every other event, and for all while it is off.
Surface::Event typingOf(const SDL_Event& event);

} // namespace desktop
