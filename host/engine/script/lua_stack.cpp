/*
 * Helpers over the Lua stack that keep indices and stack height predictable while values are
 * pushed.
 */
#include "engine/script/lua_stack.h"

namespace eng {

StackGuard::~StackGuard() {
    lua_settop(_state, _top);
}

int absoluteIndex(lua_State* state, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(state) + 1 + index : index;
}

int pushRawField(lua_State* state, int table, const char* name) {
    // Resolved before the push, since the pushed name would shift a negative index.
    table = absoluteIndex(state, table);
    lua_pushstring(state, name);
    lua_rawget(state, table);
    return lua_type(state, -1);
}

lua_State* newTableThread(lua_State* state) {
    lua_State* thread = lua_newthread(state);
    // The registry reference keeps the coroutine from being collected, and pops it.
    luaL_ref(state, LUA_REGISTRYINDEX);
    lua_newtable(thread);
    return thread;
}

} // namespace eng
