#include "engine/script/lua_engine.h"

#include "engine/core/hooks.h"
#include "engine/core/notification_center.h"
#include "engine/script/engine_module.h"
#include "engine/script/lua_containers.h"

#include <tolua++.h>

#include <algorithm>
#include <climits>

namespace eng {
namespace {

constexpr const char* kErrorHandler = "__errorTraceback__";
// LuaJIT does not bound the native stack: a handler that triggers itself would run over its end.
constexpr int kMaxCallDepth = 200;
constexpr int kHandlerTable = 1;

constinit LuaEngine* instance = nullptr;
constinit int lastSerial = 0;
constinit int lastHandler = 0;

void report(const std::string& text) {
    if (hooks.reportError) {
        hooks.reportError(text);
    }
}

int callToString(lua_State* state) {
    return luaL_callmeta(state, 1, "__tostring");
}

std::string describeErrorAtTop(lua_State* state) {
    const std::string fallback = std::string("(error object is a ") + luaL_typename(state, -1) + " value)";
    if (!lua_isstring(state, -1)) {
        lua_pushcfunction(state, callToString);
        lua_insert(state, -2);
        if (lua_pcall(state, 1, 1, 0) != LUA_OK) {
            return fallback;
        }
    }
    return Convert<std::string>::read(state, -1).value_or(fallback);
}

int resultAtTop(lua_State* state) {
    if (lua_type(state, -1) == LUA_TNUMBER) {
        const double number = lua_tonumber(state, -1);
        return number == number ? static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX)) : 0;
    }
    return lua_isboolean(state, -1) && lua_toboolean(state, -1);
}

void pushScriptValue(lua_State* state, const ScriptValue& value) {
    luaL_checkstack(state, 1, nullptr);
    std::visit([state](auto held) { push(state, held); }, value);
}

} // namespace

LuaEngine::LuaEngine()
    : _serial(++lastSerial), _firstHandler(lastHandler + 1), _main(luaL_newstate()), _running(_main) {
    if (!_main) {
        throw std::bad_alloc();
    }
    instance = this;
    luaL_openlibs(_main);
    tolua_open(_main);
    _handlers = newTableThread(_main);
    _objects = std::make_unique<LuaObjects>(_main);
    registerEngineModule(_main);
    if (hooks.registerModules) {
        hooks.registerModules(_main);
    }
    lua_settop(_main, 0);
}

LuaEngine::~LuaEngine() {
    drainAutoreleasePool();
    // Finalisers may still call bindings.
    lua_close(_main);
    instance = nullptr;
    _objects = nullptr;
    NotificationCenter::getInstance()->removeAllScriptObservers();
    drainAutoreleasePool();
}

LuaEngine* LuaEngine::getInstance() {
    return instance ? instance : new LuaEngine;
}

LuaEngine* LuaEngine::existing() {
    return instance;
}

void LuaEngine::destroyInstance() {
    delete instance;
}

void LuaEngine::removeScriptEngine() {
    if (instance && instance->_isScriptEngine) {
        destroyInstance();
    }
}

void LuaEngine::addLuaLoader(int (*loader)(lua_State*)) {
    if (pushChunk("table.insert(package.loaders, 2, ...)")) {
        lua_pushcfunction(_running, loader);
        executeFunction(1);
    }
}

void LuaEngine::addSearchPath(const std::string& folder) {
    if (!folder.empty() && pushChunk("package.path = package.path .. ';' .. ... .. '/?.lua'")) {
        push(_running, folder);
        executeFunction(1);
    }
}

int LuaEngine::addScriptHandler(lua_State* state, int index) {
    if (lastHandler == INT_MAX - 1) {
        throw std::overflow_error("the script handler ids are used up");
    }
    lua_pushvalue(state, index);
    lua_xmove(state, _handlers, 1);
    lua_rawseti(_handlers, kHandlerTable, ++lastHandler);
    ++_handlerCount;
    return lastHandler;
}

void LuaEngine::removeScriptHandler(int handler) {
    const StackGuard guard(_handlers);
    lua_rawgeti(_handlers, kHandlerTable, handler);
    if (!lua_isnil(_handlers, -1)) {
        lua_pushnil(_handlers);
        lua_rawseti(_handlers, kHandlerTable, handler);
        --_handlerCount;
    }
}

int LuaEngine::copyScriptHandler(int handler) {
    const StackGuard guard(_handlers);
    lua_rawgeti(_handlers, kHandlerTable, handler);
    if (!lua_isfunction(_handlers, -1)) {
        return 0;
    }
    if (lastHandler == INT_MAX - 1) {
        throw std::overflow_error("the script handler ids are used up");
    }
    lua_rawseti(_handlers, kHandlerTable, ++lastHandler);
    ++_handlerCount;
    return lastHandler;
}

bool LuaEngine::haveSameFunction(int first, int second) const {
    const StackGuard guard(_handlers);
    lua_rawgeti(_handlers, kHandlerTable, first);
    lua_rawgeti(_handlers, kHandlerTable, second);
    // Two released ids are not the same function.
    return !lua_isnil(_handlers, -1) && lua_rawequal(_handlers, -1, -2);
}

// Each of these three pushes a function, or else nothing.
bool LuaEngine::pushHandler(int handler) {
    const StackGuard guard(_handlers);
    lua_rawgeti(_handlers, kHandlerTable, handler);
    if (lua_isfunction(_handlers, -1)) {
        lua_xmove(_handlers, _running, 1);
        return true;
    }
    if (!isStale(handler)) {
        report("[LUA ERROR] function refid '" + std::to_string(handler) +
               "' does not reference a Lua function");
    }
    return false;
}

bool LuaEngine::pushGlobalFunction(const char* name) {
    if (pushRawField(_running, LUA_GLOBALSINDEX, name) == LUA_TFUNCTION) {
        return true;
    }
    lua_pop(_running, 1);
    return false;
}

bool LuaEngine::pushChunk(const std::string& code) {
    if (luaL_loadstring(_running, code.c_str()) == LUA_OK) {
        return true;
    }
    reportErrorAtTop();
    lua_pop(_running, 1);
    return false;
}

// Calls the function at the top of the stack with whatever `pushArguments` adds.
template <class PushArguments>
int LuaEngine::callPushed(PushArguments pushArguments) {
    const int function = lua_gettop(_running);
    pushArguments(_running);
    return executeFunction(lua_gettop(_running) - function);
}

int LuaEngine::executeString(const std::string& code) {
    return pushChunk(code) ? executeFunction(0) : 0;
}

int LuaEngine::executeScriptFile(std::string path) {
    constexpr std::string_view kExtension = ".lua";
    if (path.ends_with(kExtension) && path.find(kExtension) == path.size() - kExtension.size()) {
        path.resize(path.size() - kExtension.size());
    }
    // As an argument, a quote in the path cannot become code.
    return pushChunk("require(...)") ? callPushed([&](lua_State* state) { push(state, path); }) : 0;
}

int LuaEngine::executeFunction(int argumentCount) {
    lua_State* const state = _running;
    const int function = lua_gettop(state) - argumentCount;
    const StackGuard guard(state, std::max(function - 1, 0));
    if (function < 1 || !lua_isfunction(state, function)) {
        report("value at stack [" + std::to_string(-argumentCount - 1) + "] is not function");
        return 0;
    }
    if (_callDepth == kMaxCallDepth) {
        report("[LUA ERROR] stack overflow in calls between scripts and the library");
        return 0;
    }
    const bool hasErrorHandler = pushGlobalFunction(kErrorHandler);
    if (hasErrorHandler) {
        lua_insert(state, function);
    }
    const ScopedValue depth(_callDepth, _callDepth + 1);
    const int status = lua_pcall(state, argumentCount, 1, hasErrorHandler ? function : 0);
    if (status == LUA_OK) {
        return resultAtTop(state);
    }
    // With any other status the error handler has not run, or has failed itself.
    if (!hasErrorHandler || status != LUA_ERRRUN) {
        reportErrorAtTop();
    }
    return 0;
}

void LuaEngine::reportErrorAtTop() {
    report("[LUA ERROR] " + describeErrorAtTop(_running));
}

int LuaEngine::executeFunctionByHandler(int handler, std::initializer_list<ScriptValue> arguments) {
    return !pushHandler(handler) ? 0 : callPushed([&](lua_State* state) {
        for (const ScriptValue& argument : arguments) {
            pushScriptValue(state, argument);
        }
    });
}

int LuaEngine::executeFunctionByHandlerWithTable(int handler, const RefMap& map) {
    return handler == 0 || !pushHandler(handler)
               ? 0
               : callPushed([&](lua_State* state) { pushUnlessEmpty(state, map); });
}

int LuaEngine::executeFunctionByHandlerWithTable(int handler, const ValueTable& table) {
    return handler == 0 || !pushHandler(handler) ? 0 : callPushed([&](lua_State* state) {
        if (!table.empty()) {
            lua_newtable(state);
        }
        for (const auto& [key, value] : table) {
            push(state, key);
            pushScriptValue(state, value);
            lua_rawset(state, -3);
        }
    });
}

int LuaEngine::executeGlobalFunctionWithObject(const char* name, Ref* object) {
    return pushGlobalFunction(name) ? callPushed([&](lua_State* state) { push(state, object); }) : 0;
}

int LuaEngine::executeGlobalFunctionWithTable(const char* name, const RefMap& map) {
    return pushGlobalFunction(name) ? callPushed([&](lua_State* state) { pushUnlessEmpty(state, map); }) : 0;
}

int LuaEngine::executeNotificationEvent(const NotificationObserver& observer) {
    return observer.target ? observer.handler.call({observer.name, observer.target})
                           : observer.handler.call({observer.name});
}

void LuaEngine::pushDouble(double value) {
    push(_running, value);
}

void LuaEngine::pushBytes(std::span<const unsigned char> bytes) {
    push(_running, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool LuaEngine::isGlobalTrue(const char* name) const {
    const StackGuard guard(_running);
    return pushRawField(_running, LUA_GLOBALSINDEX, name) == LUA_TBOOLEAN && lua_toboolean(_running, -1);
}

double LuaEngine::getHeapSize() const {
    return lua_gc(_running, LUA_GCCOUNT, 0) + lua_gc(_running, LUA_GCCOUNTB, 0) / 1024.0;
}

} // namespace eng
