#pragma once

struct lua_State;

namespace eng {

// Registers the engine's classes in the global table `eng`.
void registerEngineModule(lua_State* state);

} // namespace eng
