#include "engine-patches/error_log.h"

#include "engine/core/log.h"

#include <atomic>
#include <cstdio>

namespace {

constinit std::atomic<bool> muted = false;

} // namespace

void LogE(const char* format, ...) {
    if (!format || muted) {
        return;
    }
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLogLine(format, arguments);
    va_end(arguments);
    eng::logError("Quazel", line);
}

void CloseLog(bool mute) {
    muted = mute;
}

std::string formatLogLine(const char* format, std::va_list arguments) {
    char line[kMaxLogLine + 1];
    return std::vsnprintf(line, sizeof line, format, arguments) < 0 ? "" : line;
}
