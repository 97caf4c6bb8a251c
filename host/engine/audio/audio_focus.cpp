/*
 * Keeps a single process-wide flag, true until a loss is reported; a change of zero leaves it
 * alone.
 */
#include "engine/audio/audio_focus.h"

namespace eng::audio {
namespace {

constinit bool focused = true;

} // namespace

void onFocusChange(int change) {
    if (change != 0) {
        focused = change > 0;
    }
}

bool hasFocus() {
    return focused;
}

} // namespace eng::audio
