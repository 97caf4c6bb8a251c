#pragma once

// Whether the app may be heard. Main thread.
namespace eng::audio {

// A positive change gains the focus, and a negative one loses it.
void onFocusChange(int change);
bool hasFocus();

} // namespace eng::audio
