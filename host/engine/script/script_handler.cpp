/*
 * Forwards operations on a handler to the LuaEngine by id, once the bool conversion has shown that
 * the engine exists and the id is not stale.
 */
#include "engine/script/script_handler.h"

#include "engine/script/lua_engine.h"

namespace eng {

ScriptHandler::~ScriptHandler() {
    if (*this) {
        LuaEngine::existing()->removeScriptHandler(_id);
    }
}

ScriptHandler::operator bool() const {
    return _id > 0 && LuaEngine::existing() && !LuaEngine::existing()->isStale(_id);
}

bool ScriptHandler::hasSameFunction(const ScriptHandler& other) const {
    // Two empty handlers do not count as having the same function.
    return *this && other && LuaEngine::existing()->haveSameFunction(_id, other._id);
}

ScriptHandler ScriptHandler::copy() const {
    return ScriptHandler(*this ? LuaEngine::existing()->copyScriptHandler(_id) : 0);
}

int ScriptHandler::call(std::initializer_list<ScriptValue> arguments) const {
    // 0 may also be the function's own result, so it does not prove that nothing ran.
    return *this ? LuaEngine::existing()->executeFunctionByHandler(_id, arguments) : 0;
}

int ScriptHandler::callWithTable(const RefMap& map) const {
    return *this ? LuaEngine::existing()->executeFunctionByHandlerWithTable(_id, map) : 0;
}

} // namespace eng
