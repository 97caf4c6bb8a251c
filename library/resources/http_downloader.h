#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

#include <string>

namespace eng {
class Array;
}

// The batch downloader that scripts may still call. Its task operations take their arguments and do
// nothing, so no batch ever starts and the result handler is never called: downloads go through the
// script HTTP client. What it really keeps is a libcurl share object for the DNS cache, from init() to
// clean(). Main thread.
class HttpDownloader : public eng::Ref {
public:
    // Made on first use, and kept to the end of the process.
    static HttpDownloader* getInstance();

    // Makes the share object unless there is one. Always true.
    bool init();
    bool init(int /*first*/, int /*second*/) { return false; }
    bool addTask(const std::string& /*url*/, const std::string& /*path*/, const std::string& /*md5*/,
                 const std::string& /*name*/) {
        return false;
    }
    bool addTasks(const eng::Array* /*urls*/, const eng::Array* /*paths*/, const eng::Array* /*md5s*/,
                  const eng::Array* /*names*/) {
        return false;
    }
    void setStop(bool stop) { _stopRequested = stop; }
    bool isStopRequested() const { return _stopRequested; }
    // Frees the share object, if there is one.
    void clean();
    // Replaces the handler of a batch's result, unless a batch runs, which never happens.
    void registHandler(eng::ScriptHandler handler);
    const eng::ScriptHandler& getResultHandler() const { return _resultHandler; }
    // A developer's hook, with nothing to do.
    void testCrash() {}

    // The libcurl share object, or null between clean() and init().
    void* getShare() const;

private:
    eng::ScriptHandler _resultHandler;
    bool _stopRequested = false;
    bool _batchRunning = false;
};
