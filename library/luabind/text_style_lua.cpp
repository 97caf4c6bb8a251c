/*
 * Converts text styles between the C++ record and a Lua table, one field per key. Writing fills a
 * new table and leaves it on top of the stack. Reading goes through two helpers that push a field,
 * convert it and pop it again, so the stack height is the same before and after. A field of the
 * wrong type is treated like an absent one and does not make the whole conversion fail.
 */
#include "luabind/text_style_lua.h"

namespace {

// Reads a field of the table at `table` as T, or nothing for nil or a value that does not convert.
template <class T>
std::optional<T> fieldOf(lua_State* state, int table, const char* key) {
    lua_getfield(state, table, key);
    // Nil is sorted out before the conversion, so an absent key and an unusable value both end as
    // an empty optional and the caller's value_or decides.
    std::optional<T> value = lua_isnil(state, -1) ? std::nullopt : eng::Convert<T>::read(state, -1);
    lua_pop(state, 1);
    return value;
}

bool flagOf(lua_State* state, int table, const char* key) {
    lua_getfield(state, table, key);
    // An absent key gives false, but 0 and "" give true, as in any Lua condition.
    const bool flag = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return flag;
}

} // namespace

void textStyle_to_luaval(lua_State* state, const textStyle& style) {
    // The 12 reserves room for the keys below; it is a size hint and does not limit the table.
    lua_createtable(state, 0, 12);
    eng::setField(state, "fontName", style.fontName);
    eng::setField(state, "fontSize", style.fontSize);
    eng::setField(state, "labelColor", style.labelColor);
    eng::setField(state, "IsUnderLine", style.IsUnderLine);
    eng::setField(state, "IsBold", style.IsBold);
    eng::setField(state, "hAlignment", style.hAlignment);
    eng::setField(state, "vAlignment", style.vAlignment);
    eng::setField(state, "IsItalic", style.IsItalic);
    eng::setField(state, "lineWidth", style.lineWidth);
    eng::setField(state, "lineColor", style.lineColor);
    eng::setField(state, "leading", style.leading);
    eng::setField(state, "offsetY", style.offsetY);
}

bool luaval_to_textstyle(lua_State* state, int index, textStyle* style) {
    if (!state || !style || !lua_istable(state, index)) {
        return false;
    }
    // The helpers push values, which would shift a relative index, so it is made absolute first:
    // -1 with three values on the stack becomes 3 - 1 + 1 = 3. Pseudo-indices do not depend on the
    // height and stay as they are.
    const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(state) + index + 1;
    style->fontName = fieldOf<std::string>(state, table, "fontName").value_or("");
    style->fontSize = fieldOf<float>(state, table, "fontSize").value_or(0);
    // The record's present value is the fallback here, so the caller must have set the colours and
    // alignments before the call.
    style->labelColor = fieldOf<eng::Color3B>(state, table, "labelColor").value_or(style->labelColor);
    style->IsUnderLine = flagOf(state, table, "IsUnderLine");
    style->IsBold = flagOf(state, table, "IsBold");
    style->hAlignment = fieldOf<int>(state, table, "hAlignment").value_or(style->hAlignment);
    style->vAlignment = fieldOf<int>(state, table, "vAlignment").value_or(style->vAlignment);
    style->IsItalic = flagOf(state, table, "IsItalic");
    style->lineWidth = fieldOf<float>(state, table, "lineWidth").value_or(0);
    style->lineColor = fieldOf<eng::Color3B>(state, table, "lineColor").value_or(style->lineColor);
    style->leading = fieldOf<float>(state, table, "leading").value_or(0);
    style->offsetY = fieldOf<float>(state, table, "offsetY").value_or(0);
    return true;
}
