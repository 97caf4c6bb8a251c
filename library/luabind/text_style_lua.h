#pragma once

#include "engine/script/lua_convert.h"
#include "ui/text/text_style.h"

// A text style as scripts hold it: a table of the twelve keys "fontName", "fontSize", "labelColor",
// "IsUnderLine", "IsBold", "hAlignment", "vAlignment", "IsItalic", "lineWidth", "lineColor", "leading" and
// "offsetY", in this order.

// Pushes a new table with all twelve keys.
void textStyle_to_luaval(lua_State* state, const textStyle& style);
// False for a missing state or record, or a value that is no table. An absent colour or alignment leaves
// the record's field as it was; any other absent key gives an empty name, 0 or false. Flags follow Lua's
// truth.
bool luaval_to_textstyle(lua_State* state, int index, textStyle* style);

// As an argument, a table read into a fresh record, whose alignments start at left and top.
template <>
struct eng::Convert<textStyle> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<textStyle> read(lua_State* state, int index) {
        textStyle style;
        return luaval_to_textstyle(state, index, &style) ? std::optional(style) : std::nullopt;
    }
    static void push(lua_State* state, const textStyle& style) { textStyle_to_luaval(state, style); }
};
