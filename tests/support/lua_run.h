#pragma once

#include "engine/script/lua_engine.h"

#include <lua.hpp>

#include <string>

namespace support {

// Runs a chunk in the engine's Lua state, made if there is none, and gives what it returns as text:
// "nil", "true", a number or a string; or "error: " and the message if it raised.
inline std::string runLua(const std::string& code) {
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    const int top = lua_gettop(state);
    std::string result;
    if (luaL_loadstring(state, code.c_str()) != 0 || lua_pcall(state, 0, 1, 0) != 0) {
        result = std::string("error: ") + (lua_isstring(state, -1) ? lua_tostring(state, -1) : "?");
    } else if (lua_isnil(state, -1)) {
        result = "nil";
    } else if (lua_isboolean(state, -1)) {
        result = lua_toboolean(state, -1) ? "true" : "false";
    } else {
        result = lua_isstring(state, -1) ? lua_tostring(state, -1) : luaL_typename(state, -1);
    }
    lua_settop(state, top);
    return result;
}

} // namespace support
