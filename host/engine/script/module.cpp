/*
 * Registers native functions and classes with Lua. Each added function becomes a Binding owned by
 * the engine's LuaObjects and is stored in a class metatable or among the globals. A LuaEngine
 * must exist by then.
 */
#include "engine/script/module.h"

#include <tolua++.h>

#include <cstring>

namespace eng {

TableBuilder::TableBuilder(lua_State* state, const LuaClass* type, std::string prefix)
    : _state(state), _type(type), _prefix(std::move(prefix)) {}

void TableBuilder::add(const char* name, Binding::Receiver receiver, Binding::Cast cast,
                       std::unique_ptr<const Overload> overload) {
    // Set even when no table is found below, because chained calls such as raises() write through
    // it.
    _last = &LuaEngine::existing()->getObjects().addBinding(std::make_unique<Binding>());
    _last->name = _prefix + (std::strcmp(name, "new") == 0 ? "constructor" : name);
    _last->receiver = receiver;
    _last->luaType = _type ? _type->luaType.c_str() : nullptr;
    _last->cast = cast;
    _last->overloads.push_back(std::move(overload));

    const StackGuard guard(_state);
    _type ? luaL_getmetatable(_state, _last->luaType) : lua_pushvalue(_state, LUA_GLOBALSINDEX);
    if (lua_istable(_state, -1)) {
        lua_pushstring(_state, name);
        _last->pushFunction(_state);
        lua_rawset(_state, -3);
    }
}

// With the name "ui" and the table "game", binding names start with "lua_ui_" and type names with
// "game.".
Module::Module(lua_State* state, const std::string& name, const char* table)
    : TableBuilder(state, nullptr, ""), _state(state), _table(table), _namePrefix("lua_" + name + '_'),
      _typePrefix(table ? std::string(table) + '.' : "") {}

void Module::addClass(LuaClass added, const std::type_info& base, const char* baseLuaType) {
    LuaObjects& objects = LuaEngine::existing()->getObjects();
    if (const LuaClass* known = objects.findClass(base)) {
        baseLuaType = known->luaType.c_str();
    } else if (base != typeid(void)) {
        // Throws std::out_of_range for a native base that was neither registered nor named through
        // baseType.
        baseLuaType = _baseTypes.at(base);
    } else if (!baseLuaType) {
        baseLuaType = "";
    }

    // tolua++ puts the class table into the table at the top.
    const StackGuard guard(_state);
    tolua_beginmodule(_state, nullptr);
    if (added.name.empty()) {
        // A class without a name gets a scratch table, which the guard drops, so its class table
        // does not land among the globals.
        lua_newtable(_state);
    } else if (_table) {
        tolua_module(_state, _table, 0);
        tolua_beginmodule(_state, _table);
    }
    objects.addClass(_state, std::move(added), baseLuaType);
}

} // namespace eng
