#pragma once

#include <string>
#include <string_view>

namespace eng {

// The engine's general log, which is compiled out.
[[gnu::format(printf, 1, 2)]] inline void log(const char* /*format*/, ...) {}

// A line in the system log, at debug priority.
void logDebug(std::string_view text);

// A line in the system log, at error priority, under the tag.
void logError(std::string_view tag, std::string_view text);

// A line for the app's error log (hooks.logError), or, without one, the system log at error priority.
void logAppError(const std::string& line);

// The message box that tells the player of a problem (the device's: services::showMessageBox). Any
// thread.
void messageBox(std::string_view text, std::string_view title);

// Shuts the log-to-file channel down, once its queue is empty. Nothing feeds the channel.
void endFileLog();

} // namespace eng
