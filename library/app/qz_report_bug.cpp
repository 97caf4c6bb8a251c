#include "app/qz_report_bug.h"

#include "app/bugly_lua_agent.h"
#include "app/store_manager.h"
#include "engine-patches/error_log.h"
#include "engine/core/configuration.h"
#include "engine/core/hooks.h"
#include "engine/script/lua_convert.h"
#include "framework/util/singleton.h"
#include "platform/memory_listener.h"

#include <ctime>
#include <mutex>

namespace {

constexpr int kStackLevels = 20;

struct State {
    std::mutex lock;
    std::string lastReport;
    // Main thread.
    std::map<std::string, std::string> fields;
};

const eng::HookSetter errorHook(eng::hooks.reportError,
                                [](const std::string& text) { QZLog("%s", text.c_str()); });

bool isNewReport(const std::string& text) {
    State& state = *cdf::immortal<State>();
    std::lock_guard guard(state.lock);
    return std::exchange(state.lastReport, text) != text;
}

void sendToAgent(const std::string& text) {
    BuglyLuaAgent::printLog(0, "c", text);
}

std::string cachedSetting(const std::string& key, const std::string& fallback) {
    std::string& value = cdf::immortal<State>()->fields[key];
    if (value.empty()) {
        value = StoreManager::getInstance()->getStr(key.c_str(), fallback);
    }
    return value;
}

} // namespace

void QZReportBug::reportBug(const std::string& text) {
    if (!text.empty() && isNewReport(text)) {
        LogE("[ERROR]: %s", text.c_str());
        sendToAgent(text);
    }
}

void QZReportBug::reportBugSyn(const std::string& text) {
    if (!text.empty()) {
        sendToAgent("report from native: " + text + getCurrentStack());
    }
}

std::string QZReportBug::getCurrentStack() {
    std::string stack;
    packLuaStack(stack);
    return stack;
}

void QZReportBug::packLuaStack(std::string& out) {
    const eng::LuaEngine* engine = eng::LuaEngine::existing();
    if (!engine) {
        LogE("找不到lua state 1");
        return;
    }
    out += "\rLua Stack:\r";
    lua_Debug frame;
    for (int level = 0; level < kStackLevels && lua_getstack(engine->getLuaState(), level, &frame); ++level) {
        lua_getinfo(engine->getLuaState(), "nSl", &frame);
        out.append(frame.name ? frame.name : "no name").append(frame.source ? frame.source : frame.short_src);
        out += ':' + std::to_string(frame.currentline) + '\r';
    }
}

void QZReportBug::dumpLuaCrash(std::string& out) {
    const eng::LuaEngine* engine = eng::LuaEngine::existing();
    if (!engine) {
        return;
    }
    lua_State* state = engine->getLuaState();
    const eng::StackGuard guard(state);
    out = "\n Lua Stack:\n";
    if (eng::pushRawField(state, LUA_GLOBALSINDEX, "debug") == LUA_TTABLE &&
        eng::pushRawField(state, -1, "traceback") == LUA_TFUNCTION && lua_pcall(state, 0, 1, 0) == LUA_OK) {
        out += eng::Convert<std::string>::read(state, -1).value_or("");
    }
}

std::string QZReportBug::getScriptVersion() {
    return cachedSetting("s_script_version", "1.0.0.0");
}

std::string QZReportBug::getBugUrl() {
    return cachedSetting("s_bug_url", eng::configuration::get("bug_report_url"));
}

std::string QZReportBug::getAgentCode() {
    return cachedSetting("s_agent_code", "test");
}

std::string QZReportBug::getServerId() {
    return cachedSetting("s_server_id", "0");
}

std::string QZReportBug::getUserName() {
    return cachedSetting("username_" + getAgentCode(), "game");
}

std::string QZReportBug::getMemory() {
    return std::to_string(MemoryListener::getUsedMemory());
}

std::string QZReportBug::getCurTime() {
    return std::to_string(std::time(nullptr));
}

std::string g_reportBugSyn() {
    const std::string text = "crash" + QZReportBug::getCurrentStack();
    sendToAgent(text);
    return text;
}

void QZLog(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLogLine(format, arguments);
    va_end(arguments);
    QZReportBug::reportBug(line);
}
