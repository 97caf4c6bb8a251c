#pragma once

#include <string>

struct lua_State;

// Installs the module loader of the app's script type, and runs the boot modules. Main thread.
class QZLuaScriptManager {
public:
    // The first call also runs init().
    static QZLuaScriptManager* getInstance();
    bool init();

    // Makes the Lua state if there is none, and adds the loader: once more at every call.
    void checkLuaScriptType();
    // Closes the Lua state, if the game's scripts have run in it.
    void cleanupLuaScript();
    // Runs Agent, Check and Main. A module that fails is reported, and the others still run.
    void loadMainScript();

    // Also adds the places where the folder may lie to Lua's package path.
    void setLuaDirectory(const std::string& directory);
    const std::string& getLuaDirectory() const { return _luaDirectory; }

    // Publishes the engine utilities' start texts that are set, as the globals "__DEFAULT_USERNAME__",
    // "__GATE_IP__" and "__LOGIN_IP__".
    void UserCmdCommandSetting();

    void setXXTEAEnable(bool enabled) { _deciphers = enabled; }
    // Null or a length of 0 removes the key.
    void setXXTEAKey(const char* key, unsigned int length);
    // As luaL_loadbuffer, deciphering first if that is enabled and there is a key.
    int loadbuffer(lua_State* state, const char* buffer, std::size_t size, const char* chunkName) const;

    static int quazelS_loader(lua_State* state);
    static int scriptPkg_loader(lua_State* state);

private:
    bool _deciphers = false;
    std::string _key;
    std::string _luaDirectory;
};
