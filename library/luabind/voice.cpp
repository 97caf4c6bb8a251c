#include "app/quazel.h"
#include "engine/script/lua_stack.h"
#include "engine/script/module.h"
#include "luabind/modules.h"
#include "platform/voice_manager.h"

#include <lua.hpp>

namespace {

// The table of a colon call, which the functions do not examine.
struct VoiceTable {};

} // namespace

template <>
struct eng::Convert<VoiceTable> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<VoiceTable> read(lua_State*, int) { return VoiceTable{}; }
};

namespace {

// Adds a function to the table at the top of the stack. It does nothing when the count of its arguments
// differs, and raises the binding error for an argument of a wrong type after the first.
template <class Function>
void addFunction(lua_State* state, const char* name, Function called) {
    auto binding = std::make_unique<eng::Binding>();
    binding->name = std::string("lua_VoiceManager_") + name;
    binding->raises = eng::kForAnyArgument & ~eng::forArgument(1);
    binding->overloads.push_back(eng::detail::makeOverload<void>(called));
    eng::Binding& added = eng::LuaEngine::existing()->getObjects().addBinding(std::move(binding));
    lua_pushstring(state, name);
    added.pushFunction(state);
    lua_rawset(state, -3);
}

CVoiceManager* voice() {
    return CVoiceManager::instance();
}

void forgetVoiceRequests() {
    voice()->forgetGame();
}

} // namespace

int register_all_quazel_voice_manual(lua_State* state) {
    // The requests of the old game are not answered in the new one, whose scheduler polls again.
    Quazel::addPurgeStep(&forgetVoiceRequests);
    voice()->restorePoll();

    const eng::StackGuard guard(state);
    lua_getglobal(state, "eng");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_setglobal(state, "eng");
    }
    lua_newtable(state);
    addFunction(state, "setInitInfo",
                [](VoiceTable, const std::string& appId, const std::string& appKey,
                   const std::string& openId) { voice()->setInitInfo(appId, appKey, openId); });
    addFunction(state, "startRecording",
                [](VoiceTable, eng::ScriptHandler handler) { voice()->startRecording(std::move(handler)); });
    addFunction(state, "stopRecording",
                [](VoiceTable, eng::ScriptHandler handler) { voice()->stopRecording(std::move(handler)); });
    addFunction(state, "cancelRecording", [](VoiceTable) { voice()->cancelRecording(); });
    addFunction(state, "speechToText", [](VoiceTable, const std::string& fileId, eng::ScriptHandler handler) {
        voice()->speechToText(fileId, std::move(handler));
    });
    addFunction(state, "playRecord", [](VoiceTable, const std::string& fileId, eng::ScriptHandler handler) {
        voice()->playRecord(fileId, std::move(handler));
    });
    addFunction(state, "stopPlayRecord", [](VoiceTable) { voice()->stopPlayRecord(); });
    addFunction(state, "setServerInfo",
                [](VoiceTable, const std::string& address) { voice()->setServerInfo(address); });
    // One table, in the engine's and as a global.
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "VoiceManager");
    lua_setglobal(state, "VoiceManager");
    return 1;
}
