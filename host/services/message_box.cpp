/*
 * Joins title and text as "title: text" and logs the line under the tag "MessageBox".
 */
#include "services/message_box.h"

#include "services/system_log.h"

#include <string>

namespace services {

void showMessageBox(std::string_view text, std::string_view title) {
    std::string line(title);
    line.append(": ").append(text);
    writeLog(LogPriority::Error, "MessageBox", line);
}

} // namespace services
