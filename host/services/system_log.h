#pragma once

#include <string_view>

namespace services {

enum class LogPriority : char { Debug = 'D', Error = 'E' };

// Writes the text as it stands. Any thread; lines of different threads do not mix.
void writeLog(LogPriority priority, std::string_view tag, std::string_view text);

} // namespace services
