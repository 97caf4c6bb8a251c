#pragma once

namespace eng {

// Both send a null text as an empty one. Main thread.
void setKeyboardStateJNI2(bool open, const char* text);
void openKeyboardJNI2(const char* text);

} // namespace eng
