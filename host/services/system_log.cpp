/*
 * Builds the whole line, such as "E/MessageBox: title: text", and passes it to stderr in a single
 * fwrite().
 */
#include "services/system_log.h"

#include <cstdio>
#include <string>

namespace services {

void writeLog(LogPriority priority, std::string_view tag, std::string_view text) {
    std::string line{static_cast<char>(priority), '/'};
    line.append(tag).append(": ").append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace services
