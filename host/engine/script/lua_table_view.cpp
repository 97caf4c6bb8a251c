/*
 * Builds a TableViewScript from the fields of a Lua table or userdata, and gives nothing as soon
 * as a required field is missing or unusable.
 */
#include "engine/script/lua_table_view.h"

namespace eng {

namespace {

// The function under the name, or none; the stack is left as it was.
std::optional<ScriptHandler> functionField(lua_State* state, int index, const char* name) {
    lua_getfield(state, index, name);
    std::optional<ScriptHandler> handler = Convert<ScriptHandler>::read(state, -1);
    lua_pop(state, 1);
    return handler;
}

} // namespace

std::optional<TableViewScript> Convert<TableViewScript>::read(lua_State* state, int index) {
    if (!lua_istable(state, index) && !lua_isuserdata(state, index)) {
        return std::nullopt;
    }
    if (index < 0 && index > LUA_REGISTRYINDEX) {
        // Made absolute because the field reads push values: with three values on the stack, -1
        // becomes 3 - 1 + 1 = 3.
        index = lua_gettop(state) + index + 1;
    }
    TableViewScript script;
    auto count = functionField(state, index, "count");
    auto cell = functionField(state, index, "cell");
    if (!count || !cell) {
        return std::nullopt;
    }
    script.count = std::move(*count);
    script.cell = std::move(*cell);
    if (auto touched = functionField(state, index, "touched")) {
        script.touched = std::move(*touched);
    }
    if (auto size = functionField(state, index, "size")) {
        script.size = std::move(*size);
    } else {
        // Not a function, so the field is read again as a table of fixed size. It is popped only
        // after the conversion has read it.
        lua_getfield(state, index, "size");
        const std::optional<Size> fixed =
            lua_istable(state, -1) ? Convert<Size>::read(state, -1) : std::nullopt;
        lua_pop(state, 1);
        if (!fixed) {
            return std::nullopt;
        }
        script.fixedSize = *fixed;
    }
    return script;
}

} // namespace eng
