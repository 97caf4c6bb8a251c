/*
 * Forwards log lines and message boxes to the platform services, and closes the channel that logs
 * to a file. App errors go to the hook if one is set.
 */
#include "engine/core/log.h"

#include "engine/core/hooks.h"
#include "services/message_box.h"
#include "services/system_log.h"

#include <condition_variable>
#include <fstream>
#include <queue>
#include <string>

namespace eng {
namespace {

struct FileLog {
    std::mutex lock;
    std::condition_variable changed;
    std::queue<std::string> lines;
    std::ofstream file;
    bool stopped = false;
};

// Never deleted, so its lock stays valid while static objects are destroyed.
FileLog& fileLog = *new FileLog;

} // namespace

void logDebug(std::string_view text) {
    services::writeLog(services::LogPriority::Debug, "Engine", text);
}

void logError(std::string_view tag, std::string_view text) {
    services::writeLog(services::LogPriority::Error, tag, text);
}

void logAppError(const std::string& line) {
    if (hooks.logError) {
        hooks.logError(line);
    } else {
        logError("Engine", line);
    }
}

void messageBox(std::string_view text, std::string_view title) {
    services::showMessageBox(text, title);
}

void endFileLog() {
    // Held over both the check and the stop, so that no line can be queued under the lock between
    // them.
    std::lock_guard guard(fileLog.lock);
    if (fileLog.lines.empty()) {
        fileLog.file.close();
        fileLog.stopped = true;
    }
    fileLog.changed.notify_one();
}

} // namespace eng
