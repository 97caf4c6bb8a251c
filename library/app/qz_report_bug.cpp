/*
 * Passes error texts to the error log and the agent, and builds signed report requests that the
 * caller has to send. The engine's error hook and QZLog() both end in reportBug(), which drops a
 * text equal to the one before; the other reporting functions go straight to the agent. The fields
 * of a request come from settings that are cached on first use in one shared state.
 */
#include "app/qz_report_bug.h"

#include "app/bugly_lua_agent.h"
#include "app/digests/digests.h"
#include "app/quazel.h"
#include "app/store_manager.h"
#include "engine-patches/error_log.h"
#include "engine-patches/string_utils_ex.h"
#include "engine/core/configuration.h"
#include "engine/core/hooks.h"
#include "engine/script/lua_convert.h"
#include "framework/util/singleton.h"
#include "framework/util/str_fun.h"
#include "platform/memory_listener.h"

#include <ctime>
#include <mutex>
#include <new>

namespace {

constexpr int kStackLevels = 20;
// Where reports go when neither the settings nor the app's configuration name an endpoint.
constexpr const char* kExampleBugUrl = "https://bugs.example.invalid/report";

// The lock covers lastReport only; `fields` has none and relies on staying on one thread.
struct State {
    std::mutex lock;
    std::string lastReport;
    // Main thread.
    std::map<std::string, std::string> fields;
};

// The text is passed as an argument, so a percent sign in it is not read as a format.
const eng::HookSetter errorHook(eng::hooks.reportError,
                                [](const std::string& text) { QZLog("%s", text.c_str()); });

// Compares and stores in one locked step, so two threads with the same text cannot both find it
// new. Only the last text is remembered: A, A, B, A reports A, B and A.
bool isNewReport(const std::string& text) {
    State& state = *cdf::immortal<State>();
    std::lock_guard guard(state.lock);
    return std::exchange(state.lastReport, text) != text;
}

void sendToAgent(const std::string& text) {
    BuglyLuaAgent::printLog(0, "c", text);
}

// An empty value counts as not read yet, so the store is asked again on the next call. Once a
// value is there, the fallback included, a later change in the store is not seen until
// forgetSettings().
std::string cachedSetting(const std::string& key, const std::string& fallback) {
    std::string& value = cdf::immortal<State>()->fields[key];
    if (value.empty()) {
        value = StoreManager::getInstance()->getStr(key.c_str(), fallback);
    }
    return value;
}

} // namespace

// The last report is kept, so a repeat of it is still dropped.
void QZReportBug::forgetSettings() {
    cdf::immortal<State>()->fields.clear();
}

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

// Appends to `out`, where dumpLuaCrash() replaces it. Without an engine nothing is added.
void QZReportBug::packLuaStack(std::string& out) {
    const eng::LuaEngine* engine = eng::LuaEngine::existing();
    if (!engine) {
        LogE("找不到lua state 1");
        return;
    }
    out += "\rLua Stack:\r";
    lua_Debug frame;
    // lua_getstack gives 0 past the outermost call, which ends a shallow stack before the limit.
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
    // The values pushed below are not popped one by one; that is left to the guard.
    const eng::StackGuard guard(state);
    out = "\n Lua Stack:\n";
    // Each step needs the value the one before left on top: the table, then the function, which
    // the call replaces by its result. If a step fails, `out` keeps the heading alone.
    if (eng::pushRawField(state, LUA_GLOBALSINDEX, "debug") == LUA_TTABLE &&
        eng::pushRawField(state, -1, "traceback") == LUA_TFUNCTION && lua_pcall(state, 0, 1, 0) == LUA_OK) {
        out += eng::Convert<std::string>::read(state, -1).value_or("");
    }
}

std::string QZReportBug::getScriptVersion() {
    return cachedSetting("s_script_version", "1.0.0.0");
}

std::string QZReportBug::getBugUrl() {
    // The stored setting goes before the configuration, and that before the built-in address.
    const std::string configured = eng::configuration::get("bug_report_url");
    return cachedSetting("s_bug_url", configured.empty() ? kExampleBugUrl : configured);
}

std::string QZReportBug::getAgentCode() {
    return cachedSetting("s_agent_code", "test");
}

std::string QZReportBug::getServerId() {
    return cachedSetting("s_server_id", "0");
}

std::string QZReportBug::getUserName() {
    // The key contains the agent code, so each agent has its own name; with the code "test" it is
    // username_test.
    return cachedSetting("username_" + getAgentCode(), "game");
}

std::string QZReportBug::getMemory() {
    return std::to_string(MemoryListener::getUsedMemory());
}

std::string QZReportBug::getCurTime() {
    return std::to_string(std::time(nullptr));
}

eng::RefPtr<eng::HttpRequest> packRequest(const std::string& text) {
    // Encoded here and again with the whole body: an & becomes %26 and then %2526, so after one
    // decoding it still does not look like the start of a field.
    const std::string bug = StringUtilsEx::urlEncode(text);
    const std::string info = "[" + QZReportBug::getUserName() + "][" + QZReportBug::getMemory() + "]";
    const std::string fields = "&av=" + Quazel::getBaseAppVersion() +
                               "&cv=" + QZReportBug::getScriptVersion() + "&info=" + info +
                               "&os=" + QZReportBug::getOsCode() + "&oid=" + QZReportBug::getAgentCode() +
                               "&sid=" + QZReportBug::getServerId();
    const std::string time = "&time=" + QZReportBug::getCurTime();
    // The sign covers the fields and the time, not the bug text, and is not encoded.
    const std::string body =
        StringUtilsEx::urlEncode(fields + "&bug=" + bug + time) + "&sign=" + makeMD5(fields + time);

    // Gives null instead of throwing when memory runs out, and that null goes back to the caller.
    auto request = eng::RefPtr<eng::HttpRequest>::adopt(new (std::nothrow) eng::HttpRequest);
    if (request) {
        request->setRequestType(eng::HttpRequest::Type::kPost);
        request->setUrl(QZReportBug::getBugUrl() + "?action=bug_report");
        request->setRequestData(body);
    }
    return request;
}

std::string makeMD5(const std::string& text) {
    const std::string input = text + Quazel::getLogKey();
    return cdf::CStrFun::to_lower(QZMD5(input.data(), static_cast<int>(input.size())).c_str());
}

// Does not pass the repeat check, so the same stack is sent again on each call.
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
