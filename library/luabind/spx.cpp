/*
 * Binds the sprite classes to Lua in the module quazel_spx. The first step registers three opaque
 * types, then the frame node, the manager and the sprite; the second step reopens the module and
 * extends the sprite and the manager with members that need adapting. The adapters reshape
 * arguments or results, for instance turning a pointer to a stored point into two Lua values. In a
 * chain, values after a function are defaults for its last parameters, and takesNil or orFunction
 * refers to the entry just before it, so lines cannot be moved freely.
 */
#include "animation/spx/spx_frame_node.h"
#include "animation/spx/spx_manager.h"
#include "animation/spx/spx_sprite.h"
#include "engine/core/array.h"
#include "engine/script/lua_containers.h"
#include "engine/script/module.h"
#include "luabind/modules.h"

#include <tuple>

namespace {

using eng::withParameters;

// A stored point as scripts take it: the point ((0, 0) when there is none) and whether there is one.
std::tuple<eng::Point, bool> pointResult(const SPX_Point* point) {
    // A null pointer becomes an ordinary result, so a script need not test for nil before it uses
    // the point. The flag is what tells a missing point from one stored at (0, 0).
    if (!point) {
        return {eng::Point{}, false};
    }
    // The stored coordinates are converted to the engine's floats, so a point (12, 30) reaches the
    // script as (12.0, 30.0) and true.
    return {eng::Point{static_cast<float>(point->x), static_cast<float>(point->y)}, true};
}

// A frame node can be made in two ways under one name: the constructor without arguments, or the
// alternative added by orFunction, which takes the owning sprite. Since nil is allowed for that
// argument, create can be reached with a null owner as well as with a sprite.
void addFrameNode(eng::Module& module) {
    module.type<SPX_FrameNode, eng::Node>("SPX_FrameNode")
        .method("setShaderWhiteRate", &SPX_FrameNode::setShaderWhiteRate)
        .method("setDiscolored", &SPX_FrameNode::setDiscolored)
        .method("setShaderUColorArguments", &SPX_FrameNode::setShaderUColorArguments)
        .method("SetFrame", &SPX_FrameNode::SetFrame)
        .method("setShaderShineArguments", &SPX_FrameNode::setShaderShineArguments)
        .method("SetFrameNotVisible", &SPX_FrameNode::SetFrameNotVisible)
        .method("getDiscolored", &SPX_FrameNode::getDiscolored)
        .method("setShaderEnabled", &SPX_FrameNode::setShaderEnabled)
        .method("setSpriteX", &SPX_FrameNode::setSpriteX)
        .constructor()
        .orFunction([](SPX_Sprite* owner) { return SPX_FrameNode::create(owner); })
        .takesNil(eng::forArgument(1));
}

// Every entry here is bound with function, so scripts call them on the class and need no manager
// object. withParameters picks one C++ overload by its parameter types, and orFunction puts a
// second one under the same Lua name. CreateSprite thus takes one string or two, and
// CreateSpriteBySprite takes either nothing or a string with a flag that is false when left out.
void addManager(eng::Module& module) {
    module.type<SPX_Manager>("SPX_Manager")
        .function("CreateSprite", withParameters<const std::string&>(&SPX_Manager::CreateSprite))
        .orFunction(withParameters<const std::string&, const std::string&>(&SPX_Manager::CreateSprite))
        .function("ReleaseSprite", &SPX_Manager::ReleaseSprite)
        .function("revertTextgures", &SPX_Manager::revertTextgures)
        .function("create", &SPX_Manager::create)
        .function("clearAll2", &SPX_Manager::clearAll2)
        .function("DeleteAll", &SPX_Manager::DeleteAll)
        .function("CheckDisable", &SPX_Manager::CheckDisable)
        .function("AddDataByAsync", &SPX_Manager::AddDataByAsync)
        .function("CreateSpriteBySprite",
                  withParameters<const std::string&, bool>(&SPX_Manager::CreateSpriteBySprite), false)
        .orFunction(withParameters<>(&SPX_Manager::CreateSpriteBySprite))
        .function("setSpriteDataNoRelease", &SPX_Manager::setSpriteDataNoRelease, false)
        .function("clearAll", &SPX_Manager::clearAll)
        .function("CreateDataByAsync", &SPX_Manager::CreateDataByAsync)
        .function("freeTextures", &SPX_Manager::freeTextures);
}

// The strings are the names that scripts look up, so their spelling and capitals are part of the
// API even where they look irregular: SetAction and setSource, for example, must both stay as they
// are. Changing one breaks scripts at run time, not at compile time.
void addSprite(eng::Module& module) {
    // Defaults fill the parameters from the end. SetAction has four, so leaving out its last two
    // arguments gives 1.0 and false, while 0 and -1 stand in for the two before them. A null
    // default is written as a const char* so that it has the parameter's type; together with
    // takesNil it lets copyForLua and getSpxFrameNode take their text as omitted or as an explicit
    // nil.
    module.type<SPX_Sprite, eng::Control>("SPX_Sprite")
        .method("SetBitmap", &SPX_Sprite::SetBitmap)
        .method("GetEventProc", &SPX_Sprite::GetEventProc)
        .method("GetSequenceFrameDelay", &SPX_Sprite::GetSequenceFrameDelay)
        .method("setShaderShineArguments", &SPX_Sprite::setShaderShineArguments)
        .method("setTouchEnabled", &SPX_Sprite::setTouchEnabled)
        .method("setOpacityModifyRGB", &SPX_Sprite::setOpacityModifyRGB)
        .method("GetActionCount", &SPX_Sprite::GetActionCount)
        .method("GetActionName", &SPX_Sprite::GetActionName, -1)
        .method("setSource", &SPX_Sprite::setSource, true, false)
        .method("gotoAndStop", &SPX_Sprite::gotoAndStop, -1)
        .method("unScheduleFrameScript", &SPX_Sprite::unScheduleFrameScript)
        .method("setShaderWhiteRate", &SPX_Sprite::setShaderWhiteRate)
        .method("setShaderUColorArguments", &SPX_Sprite::setShaderUColorArguments)
        .method("IsPlayEnd", &SPX_Sprite::IsPlayEnd)
        .method("GetSequenceCount", &SPX_Sprite::GetSequenceCount)
        .method("getTransform", &SPX_Sprite::getTransform)
        .method("setCanFree", &SPX_Sprite::setCanFree)
        .method("unregisterScriptTouchHandler", &SPX_Sprite::unregisterScriptTouchHandler)
        .method("copyForLua", &SPX_Sprite::copyForLua, static_cast<const char*>(nullptr))
        .takesNil(eng::forArgument(1))
        .method("spxUpdate", &SPX_Sprite::spxUpdate)
        .method("updateFrameScript", &SPX_Sprite::updateFrameScript)
        .method("PrevFrame", &SPX_Sprite::PrevFrame)
        .method("getFlipY", &SPX_Sprite::getFlipY)
        .method("unRegisterAsyncLoadEndHandle", &SPX_Sprite::unRegisterAsyncLoadEndHandle)
        .method("getData", &SPX_Sprite::getData)
        .method("getMaxFrameHeight", &SPX_Sprite::getMaxFrameHeight, false)
        .method("SetAction", &SPX_Sprite::SetAction, 0, -1, 1.0F, false)
        .method("removeFrameScript", &SPX_Sprite::removeFrameScript, 0)
        .method("isRegistFrameScript", &SPX_Sprite::isRegistFrameScript, 0)
        .method("getFlipX", &SPX_Sprite::getFlipX)
        .method("unRegisterTouchOutsideHandle", &SPX_Sprite::unRegisterTouchOutsideHandle)
        .method("setZeroFrameContentSize", &SPX_Sprite::setZeroFrameContentSize)
        .method("clone", &SPX_Sprite::clone)
        .method("setFlipY", &SPX_Sprite::setFlipY)
        .method("GetSequenceIndex", &SPX_Sprite::GetSequenceIndex)
        .method("getSpxFrameNode", &SPX_Sprite::getSpxFrameNode, static_cast<const char*>(nullptr), 0)
        .takesNil(eng::forArgument(1))
        .method("setShaderUColorEnabled", &SPX_Sprite::setShaderUColorEnabled)
        .method("setZOrder", &SPX_Sprite::setZOrder)
        .method("getUpdateInterval", &SPX_Sprite::getUpdateInterval)
        .method("GetFlipPoint", &SPX_Sprite::GetFlipPoint)
        .method("isOpacityModifyRGB", &SPX_Sprite::isOpacityModifyRGB)
        .method("setTransform", &SPX_Sprite::setTransform)
        .method("SetPosition", &SPX_Sprite::SetPosition)
        .method("registerUpdateEndHandle", &SPX_Sprite::registerUpdateEndHandle)
        .method("setShaderShineEnabled", &SPX_Sprite::setShaderShineEnabled)
        .method("SetSequenceIndex", &SPX_Sprite::SetSequenceIndex)
        .method("setDiscolored", &SPX_Sprite::setDiscolored)
        .method("setUpdateInterval", &SPX_Sprite::setUpdateInterval)
        .method("setFlipX", &SPX_Sprite::setFlipX)
        .method("NextFrame", &SPX_Sprite::NextFrame)
        .method("SetEventProc", &SPX_Sprite::SetEventProc)
        .method("SetDelay", &SPX_Sprite::SetDelay)
        .method("setShaderWhiteEnabled", &SPX_Sprite::setShaderWhiteEnabled)
        .method("gotoAndPlay", &SPX_Sprite::gotoAndPlay, -1)
        .method("setLocalZOrder", [](SPX_Sprite& sprite, int order) { sprite.setLocalZOrder(order); })
        .method("_updateTransform", &SPX_Sprite::_updateTransform)
        .method("getSource", &SPX_Sprite::getSource)
        .method("unRegisterUpdateEndHandle", &SPX_Sprite::unRegisterUpdateEndHandle)
        .method("clearFrameScript", &SPX_Sprite::clearFrameScript, false, 0)
        .constructor();
}

// These members come in a separate step because they take script handlers, containers or overloads
// that need a fixed signature, or give more than one result. A handler is moved on to the sprite,
// so the adapter keeps no reference to the script's function.
void addSpriteManual(eng::Module& module) {
    module.extend<SPX_Sprite>()
        .method("addFrameScript", &SPX_Sprite::addFrameScript, 0)
        // Only the number of frames counts: every script comes due at the end of a pass.
        .method(
            "addFrameScripts",
            [](SPX_Sprite& sprite, eng::ScriptHandler handler, const std::string& action, eng::Array* frames,
               int loops) {
                // The vector is made by its size, so it holds zeros and not the listed frames: an
                // array of 3, 7 and 12 becomes {0, 0, 0}. An empty array gives an empty vector.
                // The array is dereferenced without a test, so the argument must be a list.
                sprite.addFrameScripts(std::move(handler), action,
                                       std::vector<int>(static_cast<std::size_t>(frames->count())), loops);
            },
            0)
        .method("scheduleFrameScript", &SPX_Sprite::scheduleFrameScript)
        .method(
            "registerScriptFunc",
            [](SPX_Sprite& sprite, eng::ScriptHandler handler, bool, int, bool) {
                // The three parameters after the handler have no effect. They are accepted, with
                // defaults, so that scripts may pass them or leave them out.
                sprite.registerScriptFunc(std::move(handler));
            },
            false, 0, false)
        .method("registerTouchOutsideHandle", &SPX_Sprite::registerTouchOutsideHandle)
        .method("registerAsyncLoadEndHandle", &SPX_Sprite::registerAsyncLoadEndHandle)
        .method("getOffsetRect", [](SPX_Sprite& sprite) { return sprite.getOffsetRect(); })
        .method(
            "getFrameContentSize",
            [](SPX_Sprite& sprite, bool unscaled) { return sprite.getFrameContentSize(unscaled); }, false)
        .method(
            "getCustomPointByKey",
            [](SPX_Sprite& sprite, const std::string& key, const char* action) {
                // The action is null when the script leaves it out. The result goes through
                // pointResult, so Lua receives the point and the flag as two values.
                return pointResult(sprite.getCustomPointByKey(key, action));
            },
            static_cast<const char*>(nullptr));
    // This is the lookup by a sprite's name, for scripts that have no sprite at hand. It gives the
    // same pair of results as the sprite's getCustomPointByKey, and its Lua name differs from that
    // of the C++ function behind it.
    module.extend<SPX_Manager>().function(
        "getCustomPointByNameAndKey",
        [](const std::string& name, const std::string& key, const char* action) {
            return pointResult(SPX_Manager::getSPXPointByNameAndKey(name, key, action));
        },
        static_cast<const char*>(nullptr));
}

} // namespace

int register_all_quazel_spx(lua_State* state) {
    eng::Module module(state, "quazel_spx");
    // These types get no methods: a script can receive such an object from one call and hand it to
    // another, but cannot look inside.
    module.opaqueType<SPX_Data>("SPX_Data");
    module.opaqueType<SPX_Frame>("SPX_Frame");
    module.opaqueType<SPX_ISpriteEvent>("SPX_ISpriteEvent");
    addFrameNode(module);
    addManager(module);
    addSprite(module);
    return 1;
}

int register_all_quazel_spx_manual(lua_State* state) {
    // Opening the module under the same name makes the additions land beside the classes of the
    // first step.
    eng::Module module(state, "quazel_spx");
    addSpriteManual(module);
    return 1;
}
