#pragma once

#include <lua.hpp>

namespace eng {

// Puts the top of a stack back at the end of the scope.
class StackGuard {
public:
    explicit StackGuard(lua_State* state) : StackGuard(state, lua_gettop(state)) {}
    StackGuard(lua_State* state, int top) : _state(state), _top(top) {}
    StackGuard(const StackGuard&) = delete;
    ~StackGuard();

private:
    lua_State* const _state;
    const int _top;
};

int absoluteIndex(lua_State* state, int index);

// Pushes a field of a table without running a metamethod, and gives its type.
int pushRawField(lua_State* state, int table, const char* name);

// A coroutine that lives as long as the state, with a new table at index 1.
lua_State* newTableThread(lua_State* state);

} // namespace eng
