#pragma once

#include <cstdarg>
#include <string>

// A formatted text is cut to this many bytes.
inline constexpr int kMaxLogLine = 16384;

// The app's one log with output: a line in the system log, at error priority. Any thread.
[[gnu::format(printf, 1, 2)]] void LogE(const char* format, ...);
// True silences LogE.
void CloseLog(bool mute);

// Formats a line as LogE does.
[[gnu::format(printf, 1, 0)]] std::string formatLogLine(const char* format, std::va_list arguments);
