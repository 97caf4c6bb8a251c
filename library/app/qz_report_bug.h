#pragma once

#include "engine/network/http_request.h"

#include <string>

// Passes errors on to the error log and the crash-report agent. Main thread, except for reportBug().
class QZReportBug {
public:
    // Ignores an empty text, and the same text as the last. Any thread.
    static void reportBug(const std::string& text);
    // To the agent only, with the Lua stack.
    static void reportBugSyn(const std::string& text);

    // The first twenty levels of the running Lua state, each ending in a carriage return.
    static std::string getCurrentStack();
    static void packLuaStack(std::string& out);
    // Sets `out` from debug.traceback.
    static void dumpLuaCrash(std::string& out);

    // Forgets the settings read so far, as a new process would. Main thread.
    static void forgetSettings();

    // From the settings; the first value that is not empty stays for the life of the process.
    static std::string getScriptVersion();
    static std::string getBugUrl();
    static std::string getAgentCode();
    static std::string getServerId();
    static std::string getUserName();
    // Megabytes, and seconds since the epoch.
    static std::string getMemory();
    static std::string getCurTime();
    static std::string getOsCode() { return "2"; }
};

// The signed bug-report request for a text, not sent. Null if it could not be made.
eng::RefPtr<eng::HttpRequest> packRequest(const std::string& text);
// In lower case, of the text followed by the log key.
std::string makeMD5(const std::string& text);

// Sends "crash" and the Lua stack to the agent, and returns that text.
std::string g_reportBugSyn();

// Formats a line as LogE does, and reports it as a bug.
[[gnu::format(printf, 1, 2)]] void QZLog(const char* format, ...);
