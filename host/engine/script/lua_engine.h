#pragma once

#include "engine/core/export.h"
#include "engine/core/scoped_value.h"
#include "engine/script/script_handler.h"

#include <memory>
#include <span>
#include <vector>

struct lua_State;

namespace eng {

class LuaObjects;
struct NotificationObserver;

// One Lua state, with the whole API registered, and the calls from native code into it. Main thread.
//
// Every call is protected, leaves the stack as it found it, and gives a result as ScriptHandler does.
// An error goes to the global function "__errorTraceback__" or, failing that, to the error hook.
class ENG_EXPORT LuaEngine {
public:
    using ValueTable = std::map<std::string, ScriptValue>;

    // Makes the engine, if there is none.
    static LuaEngine* getInstance();
    static LuaEngine* existing();
    // Closes the state. No script may be running.
    static void destroyInstance();
    // The engine becomes the script engine once the game's scripts start. The second function destroys
    // it only then.
    void makeScriptEngine() { _isScriptEngine = true; }
    static void removeScriptEngine();

    // Counts the states of this process, from 1.
    int getSerial() const { return _serial; }
    lua_State* getMainState() const { return _main; }
    // The coroutine whose binding is running, or else the main state. Calls are made on it.
    lua_State* getLuaState() const { return _running; }
    [[nodiscard]] ScopedValue<lua_State*> enterBinding(lua_State* state) { return {_running, state}; }
    bool isCallingScript() const { return _callDepth > 0; }
    LuaObjects& getObjects() { return *_objects; }

    // The loader goes behind the preload searcher, ahead of all others.
    void addLuaLoader(int (*loader)(lua_State*));
    // Appends the folder to the package path, unless it is empty.
    void addSearchPath(const std::string& folder);

    // A new id for the function at that index.
    int addScriptHandler(lua_State* state, int index);
    void removeScriptHandler(int handler);
    // A new id for the function of that one; 0 when it stands for none.
    int copyScriptHandler(int handler);
    bool isStale(int handler) const { return handler > 0 && handler < _firstHandler; }
    bool haveSameFunction(int first, int second) const;
    long getHandlerCount() const { return _handlerCount; }

    int executeString(const std::string& code);
    // Requires the path as a module, without its ".lua".
    int executeScriptFile(std::string path);
    // Calls the value below the arguments, and pops them all.
    int executeFunction(int argumentCount);
    // Reports an id that stands for no function, unless it is stale.
    int executeFunctionByHandler(int handler, std::initializer_list<ScriptValue> arguments);
    int executeFunctionByHandlerWithTable(int handler) { return executeFunctionByHandler(handler, {}); }
    // These two do nothing for handler 0, and pass no argument for an empty table.
    int executeFunctionByHandlerWithTable(int handler, const RefMap& map);
    int executeFunctionByHandlerWithTable(int handler, const ValueTable& table);
    // Both do nothing unless the global is a function. An object arrives under its dynamic type.
    int executeGlobalFunctionWithObject(const char* name, Ref* object);
    int executeGlobalFunctionWithTable(const char* name, const RefMap& map);
    int executeNotificationEvent(const NotificationObserver& observer);

    void pushDouble(double value);
    void pushBytes(std::span<const unsigned char> bytes);
    // Only the boolean true counts.
    bool isGlobalTrue(const char* name) const;
    // Kilobytes.
    double getHeapSize() const;

private:
    LuaEngine();
    ~LuaEngine();

    bool pushHandler(int handler);
    bool pushGlobalFunction(const char* name);
    bool pushChunk(const std::string& code);
    template <class PushArguments>
    int callPushed(PushArguments pushArguments);
    void reportErrorAtTop();

    const int _serial;
    const int _firstHandler;
    lua_State* const _main;
    lua_State* _running;
    // A coroutine that never runs, with the table of handlers at index 1. Destructors work on it, because
    // its stack is never so full that a push raises.
    lua_State* _handlers = nullptr;
    std::unique_ptr<LuaObjects> _objects;
    long _handlerCount = 0;
    int _callDepth = 0;
    bool _isScriptEngine = false;
};

} // namespace eng
