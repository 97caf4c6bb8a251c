#pragma once

#include "engine/controls/table_view.h"
#include "engine/script/lua_convert.h"

namespace eng {

// A script's data source: a table, or an object, with the functions `count` and `cell`, `size` as a
// function or a size table, and optionally `touched` (TableViewScript). Anything else does not convert.
template <>
struct Convert<TableViewScript> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<TableViewScript> read(lua_State* state, int index);
};

} // namespace eng
