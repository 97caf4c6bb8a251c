#pragma once

#include "engine/audio/audio_backend.h"

#include <memory>

namespace desktop {

// The game's sounds through SDL's mixer, on the output device that SDL chooses (SDL_AUDIODRIVER
// picks another driver). Null, after one line on standard error, when there is no device to play on.
std::unique_ptr<eng::AudioBackend> makeMixerBackend();

} // namespace desktop
