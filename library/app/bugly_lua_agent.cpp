/*
 * Passes script reports straight on to the crash-report agent, converting only the log level and
 * adding a category to exceptions. Nothing is kept here between calls.
 */
#include "app/bugly_lua_agent.h"

#include "services/crash_agent.h"

namespace {

namespace agent = services::crash_agent;

constexpr int kPlainCategory = 1;
constexpr int kLuaCategory = 6;
// The agent counts the other way round, and has 0 for no level.
constexpr int kGravestAgentLevel = 5;

} // namespace

// Differs from the plain report below only in its category.
void BuglyLuaAgent::reportLuaException(std::string_view name, std::string_view reason,
                                       std::string_view stack) {
    agent::reportException(kLuaCategory, name, reason, stack, false);
}

void BuglyLuaAgent::reportException(std::string_view name, std::string_view reason, std::string_view stack) {
    agent::reportException(kPlainCategory, name, reason, stack, false);
}

void BuglyLuaAgent::printLog(int level, std::string_view tag, std::string_view message) {
    // Levels 0 to 4 become 5 to 1: 0 gives 5 - 0 = 5, and 4 gives 1. A level outside that range,
    // such as -1 or 5, is sent as 0 rather than dropped.
    agent::log(level >= 0 && level < kGravestAgentLevel ? kGravestAgentLevel - level : 0, tag, message);
}

void BuglyLuaAgent::setUserId(std::string_view id) {
    agent::setUserId(id);
}

void BuglyLuaAgent::setTag(int tag) {
    agent::setTag(tag);
}

void BuglyLuaAgent::addUserValue(std::string_view key, std::string_view value) {
    agent::addUserValue(key, value);
}

void BuglyLuaAgent::removeUserValue(std::string_view key) {
    agent::removeUserValue(key);
}

void BuglyLuaAgent::setAppChannel(std::string_view channel) {
    agent::setAppChannel(channel);
}
