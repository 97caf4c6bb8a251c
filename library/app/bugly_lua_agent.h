#pragma once

#include <string_view>

// Forwards the reports of scripts to the crash-report agent. Any thread.
class BuglyLuaAgent {
public:
    static void reportLuaException(std::string_view name, std::string_view reason, std::string_view stack);
    static void reportException(std::string_view name, std::string_view reason, std::string_view stack);
    // Levels run from 0, the gravest, to 4.
    static void printLog(int level, std::string_view tag, std::string_view message);
    static void setUserId(std::string_view id);
    static void setTag(int tag);
    static void addUserValue(std::string_view key, std::string_view value);
    static void removeUserValue(std::string_view key);
    static void setAppChannel(std::string_view channel);
};
