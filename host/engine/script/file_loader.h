#pragma once

struct lua_State;

namespace eng {

// A module loader for plain files: "ui.main" is the file "ui/main.lua" of the script folder, found through
// the search paths.
int loadModuleFromFile(lua_State* state);

} // namespace eng
