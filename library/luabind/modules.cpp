/*
 * Connects the library's Lua API to the engine during static initialisation: constructing the two
 * constants at the end fills two engine hooks. One hook adds the two log functions and then runs
 * the register functions on the state it is given. The other runs a binding and turns the
 * library's own exception into a standard one, keeping its message and code.
 */
#include "luabind/modules.h"

#include "engine-patches/error_log.h"
#include "engine/core/hooks.h"
#include "engine/core/log.h"
#include "framework/util/exception.h"

#include <lua.hpp>

#include <stdexcept>

namespace {

std::string joinArguments(lua_State* state) {
    std::string text;
    for (int index = 1; index <= lua_gettop(state); ++index) {
        text.append(index > 1 ? " " : "");
        // Lua counts numbers as strings here; any other type is logged by its type name, so
        // LuaLog("hp", 5, nil) gives "hp 5 nil".
        text.append(lua_isstring(state, index) ? lua_tostring(state, index) : luaL_typename(state, index));
    }
    return text;
}

template <void (*Log)(const char*, ...)>
int logArguments(lua_State* state) {
    // The joined text is passed as the argument of %s, so a percent sign in a script's message is
    // not taken for a format.
    Log("[lua-log] %s", joinArguments(state).c_str());
    return 0;
}

void registerModules(lua_State* state) {
    lua_register(state, "LuaLog", logArguments<eng::log>);
    lua_register(state, "LuaLogE", logArguments<LogE>);
    register_all_quazel_spx(state);
    register_all_quazel_spx_manual(state);
    register_all_quazel_component(state);
    register_all_quazel_component_manual(state);
    register_all_quazel_usersystem(state);
    register_all_quazel_usersystem_manual(state);
    register_all_quazel(state);
    register_all_quazel_manual(state);
    register_all_quazel_rmi(state);
    register_all_quazel_rmi_manual(state);
    register_all_quazel_voice_manual(state);
}

int translateExceptions(lua_CFunction binding, lua_State* state) {
    try {
        return binding(state);
    } catch (const cdf::CException& exception) {
        throw std::runtime_error(exception.message + " (code " + std::to_string(exception.code) + ')');
    }
}

const eng::HookSetter modulesHook(eng::hooks.registerModules, &registerModules);
const eng::HookSetter exceptionsHook(eng::hooks.translateExceptions, &translateExceptions);

} // namespace
