#include "app/lua_script_manager.h"

#include "app/packs/qz_file.h"
#include "app/quazel.h"
#include "app/qz_engine_util.h"
#include "app/store_manager.h"
#include "engine/core/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/xxtea.h"
#include "engine/script/file_loader.h"
#include "engine/script/lua_convert.h"

#include <thread>

namespace {

using eng::LuaEngine;

const char* describeLoadFailure(int status) {
    switch (status) {
    case LUA_ERRMEM:
        return "memory allocation error.";
    case LUA_ERRFILE:
        return "cannot open/read file.";
    case LUA_ERRSYNTAX:
        return "syntax error during pre-compilation.";
    default:
        return "unknown.";
    }
}

} // namespace

QZLuaScriptManager* QZLuaScriptManager::getInstance() {
    static QZLuaScriptManager* instance = nullptr;
    if (!instance) {
        instance = new QZLuaScriptManager;
        instance->init();
    }
    return instance;
}

bool QZLuaScriptManager::init() {
    setXXTEAEnable(false);
    setXXTEAKey(nullptr, 0);
    checkLuaScriptType();
    return true;
}

void QZLuaScriptManager::checkLuaScriptType() {
    const int type = Quazel::getLuaScriptType();
    LuaEngine::getInstance()->addLuaLoader(type == Quazel::kScriptPacks     ? quazelS_loader
                                           : type == Quazel::kScriptPackage ? scriptPkg_loader
                                                                            : eng::loadModuleFromFile);
}

void QZLuaScriptManager::cleanupLuaScript() {
    LuaEngine::removeScriptEngine();
}

void QZLuaScriptManager::loadMainScript() {
    LuaEngine* engine = LuaEngine::getInstance();
    engine->makeScriptEngine();
    const std::string key = Quazel::getScriptPackKey();
    setXXTEAKey(key.data(), key.size());
    setXXTEAEnable(false);

    // Read before any script runs: what Agent stores counts from the next start.
    const int type = Quazel::getLuaScriptType();
    const bool runsCheck = StoreManager::getInstance()->getInt("start_check", 1) == 1;
    const std::chrono::milliseconds pause(StoreManager::getInstance()->getInt("sleep_time", 0));

    if (type == Quazel::kScriptPacks) {
        QZFile::getInstance()->unpackLuaFiles();
    }
    if (runsCheck) {
        engine->executeString("require \"Check\"");
        std::this_thread::sleep_for(pause);
    }
    if (type == Quazel::kScriptPackage) {
        engine->executeString("require \"Agent\"");
    }
    if (type == Quazel::kScriptPacks || type == Quazel::kScriptPackage) {
        engine->executeString("require \"Main\"");
    } else {
        setLuaDirectory(Quazel::getLuaDirectory());
        engine->executeScriptFile(_luaDirectory + "Agent.lua");
        engine->executeScriptFile(_luaDirectory + "Main.lua");
    }
}

void QZLuaScriptManager::setLuaDirectory(const std::string& directory) {
    _luaDirectory = directory;
    const eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string update = files->getResUpdtDirectory();
    const std::string full = files->fullPathForFilename(directory);
    for (const std::string& folder : {update, update + directory, full, full.substr(0, full.rfind('/'))}) {
        LuaEngine::getInstance()->addSearchPath(folder);
    }
}

void QZLuaScriptManager::UserCmdCommandSetting() {
    const QZEngineUtil* util = QZEngineUtil::getInstance();
    lua_State* state = LuaEngine::getInstance()->getMainState();
    for (const auto& [name, text] : {std::pair{"__DEFAULT_USERNAME__", util->getDefaultUserName()},
                                     std::pair{"__GATE_IP__", util->getGateAddress()},
                                     std::pair{"__LOGIN_IP__", util->getLoginAddress()}}) {
        if (!text.empty()) {
            eng::push(state, text);
            lua_setglobal(state, name);
        }
    }
}

void QZLuaScriptManager::setXXTEAKey(const char* key, unsigned int length) {
    _key = key ? std::string(key, length) : std::string();
}

int QZLuaScriptManager::loadbuffer(lua_State* state, const char* buffer, std::size_t size,
                                   const char* chunkName) const {
    std::optional<std::string> code(std::in_place, buffer, size);
    if (_deciphers && !_key.empty()) {
        code = eng::xxtea::decrypt(std::move(*code), _key);
    }
    int status = LUA_ERRFILE;
    if (code) {
        status = luaL_loadbuffer(state, code->data(), code->size(), chunkName);
    } else {
        lua_pushfstring(state, "cannot decipher %s", chunkName);
    }
    if (status != LUA_OK) {
        eng::log("[LUA ERROR] load \"%s\", error: %s", chunkName, describeLoadFailure(status));
    }
    return status;
}

// Both give one result: the chunk, or else the module's name, which `require` takes for a not-found message.
int QZLuaScriptManager::quazelS_loader(lua_State* state) {
    QZFile::getInstance()->getFile(state);
    return 1;
}

int QZLuaScriptManager::scriptPkg_loader(lua_State* state) {
    QZFile::getInstance()->getFileFromNPK(state);
    return 1;
}
