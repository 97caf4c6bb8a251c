#include "engine/script/file_loader.h"

#include "engine/core/hooks.h"
#include "engine/core/log.h"
#include "engine/files/file_utils.h"

#include <lua.hpp>

#include <algorithm>

namespace eng {

int loadModuleFromFile(lua_State* state) {
    const char* module = luaL_checkstring(state, 1);
    std::string path = module;
    std::ranges::replace(path, '.', '/');
    const std::string folder = hooks.scriptDirectory ? hooks.scriptDirectory() : "";
    if (path.find(folder) == std::string::npos) {
        path.insert(0, folder);
    }
    path += ".lua";

    const auto code = FileUtils::getInstance()->getFileData(path);
    if (!code) {
        log("[loader_File] can not get file data of %s", path.c_str());
        // `require` takes the module's name for a not-found message, and goes on to its next loader.
        lua_pushvalue(state, 1);
    } else if (luaL_loadbuffer(state, code->data(), code->size(), path.c_str()) != LUA_OK) {
        luaL_error(state, "[loader_File] error loading module %s from file %s :\n\t%s", module, path.c_str(),
                   lua_tostring(state, -1));
    }
    return 1;
}

} // namespace eng
