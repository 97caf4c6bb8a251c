#pragma once

struct lua_State;

// The modules of the library's Lua API. Each returns 1. A manual module adds to the classes of its
// namesake, so it must come after it.
int register_all_quazel_spx(lua_State* state);
int register_all_quazel_spx_manual(lua_State* state);
int register_all_quazel(lua_State* state);
int register_all_quazel_manual(lua_State* state);
int register_all_quazel_component(lua_State* state);
int register_all_quazel_component_manual(lua_State* state);
int register_all_quazel_rmi(lua_State* state);
int register_all_quazel_rmi_manual(lua_State* state);
int register_all_quazel_usersystem(lua_State* state);
int register_all_quazel_usersystem_manual(lua_State* state);
// The table VoiceManager, in the engine's table and as a global.
int register_all_quazel_voice_manual(lua_State* state);
