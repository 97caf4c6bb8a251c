/*
 * Exposes the skeleton nodes to Lua: the renderer with its two factories, and the animation node
 * derived from it. Most members go through the binding layer, but setAnimation is a plain Lua C
 * function with its own checks. It is put into the class's metatable by the last function, so
 * registerSkeletonAnimation has to run first, and registerSkeletonRenderer before that because it
 * provides the base class.
 */
#include "luabind/skeleton_lua.h"

#include "animation/skeleton/skeleton_animation.h"
#include "animation/skeleton/skeleton_batch.h"
#include "app/quazel.h"
#include "engine/script/lua_stack.h"
#include "engine/script/module.h"

#include <tolua++.h>

namespace {

constexpr const char* kSetAnimation = "lua_quazel_SkeletonAnimation_setAnimation";

// Track index, animation name and loop, exactly; gives the node itself.
int setAnimation(lua_State* state) {
    // A null node here can mean three things: no object at all, an object of another class, or a
    // box whose object is gone. The branch below tells the last case from the others, because it
    // gets a message of its own.
    const eng::ObjectBox* box = eng::LuaObjects::toBox(state, 1);
    auto* node = box ? eng::objectIn<SkeletonAnimation>(*box) : nullptr;
    if (!node) {
        tolua_Error ignored;
        if (box && !box->pointer && tolua_isusertype(state, 1, "SkeletonAnimation", 0, &ignored)) {
            return luaL_error(state, "invalid 'cobj' in function '%s'", kSetAnimation);
        }
        // The prefix "#f" tells tolua to append the position and the actual and expected types
        // taken from this record. The call raises a Lua error and does not come back, so the
        // return after it is only formal.
        tolua_Error error{1, 0, "SkeletonAnimation"};
        tolua_error(state, (std::string("#ferror in function '") + kSetAnimation + "'.").c_str(), &error);
        return 0;
    }
    // The object itself takes the first stack slot, so node:setAnimation(0, "run", true) has four
    // values on the stack and a count of 3.
    const int count = lua_gettop(state) - 1;
    if (count != 3) {
        lua_pushfstring(state, "%s has wrong number of arguments: %d, was expecting %d \n", "setAnimation",
                        count, 3);
        return lua_error(state);
    }
    const auto track = eng::Convert<int>::read(state, 2);
    // Testing for the exact type keeps numbers out, which lua_isstring would let through. The
    // pointer stays valid during the call because the string remains on the stack.
    const char* name = lua_type(state, 3) == LUA_TSTRING ? lua_tostring(state, 3) : nullptr;
    // Unlike a wrong object or a wrong count, a wrong argument type raises no error: the script
    // gets no result and the animation is left as it was.
    if (!track || !name || !lua_isboolean(state, 4)) {
        return 0;
    }
    // This reference keeps the node alive until it has been pushed, even if the call below makes
    // others give up theirs.
    const eng::RefPtr<SkeletonAnimation> held(node);
    node->setAnimation(*track, name, lua_toboolean(state, 4) != 0);
    eng::push(state, static_cast<eng::Ref*>(node));
    return 1;
}

} // namespace

void registerSkeletonRenderer(eng::Module& module) {
    // The pool's commands and buffers belong to one game.
    Quazel::addPurgeStep(&SkeletonBatch::destroyInstance);
    // Scripts can hold these three types and pass them on, but find no methods on them. TrackEntry
    // is what the track listeners of SkeletonAnimation take.
    module.opaqueType<skel::Skeleton>("skel::Skeleton");
    module.opaqueType<skel::Animation>("skel::Animation");
    module.opaqueType<skel::TrackEntry>("skel::TrackEntry");

    module.type<SkeletonRenderer, eng::Node>("SkeletonRenderer")
        .method("setTimeScale", &SkeletonRenderer::setTimeScale)
        .method("setDebugSlotsEnabled", &SkeletonRenderer::setDebugSlotsEnabled)
        .method("getDebugSlotsEnabled", &SkeletonRenderer::getDebugSlotsEnabled)
        .method("setBonesToSetupPose", &SkeletonRenderer::setBonesToSetupPose)
        .method("setSlotsToSetupPose", &SkeletonRenderer::setSlotsToSetupPose)
        .method("setSkin", &SkeletonRenderer::setSkin)
        .method("setToSetupPose", &SkeletonRenderer::setToSetupPose)
        .method("setDebugBonesEnabled", &SkeletonRenderer::setDebugBonesEnabled)
        .method("getSkeleton", &SkeletonRenderer::getSkeleton)
        .method("getDebugBonesEnabled", &SkeletonRenderer::getDebugBonesEnabled)
        .method("getTimeScale", &SkeletonRenderer::getTimeScale)
        .function(
            "createWithFile",
            [](const std::string& skeletonFile, const std::string& atlasFile, float scale) {
                // The value after the lambda is the default of its last parameter, so a script
                // that gives just the two file names gets a scale of 1.
                return SkeletonRenderer::createWithFile(skeletonFile, atlasFile, scale);
            },
            1.0F)
        .function("create", [] { return SkeletonRenderer::create(); });
}

// The setters still accept a handler, so scripts that register one run on without an error. The
// node's listeners are replaced by callables that do nothing, which also removes a listener set
// earlier from C++.
void registerSkeletonAnimation(eng::Module& module) {
    using Entry = skel::TrackEntry;
    // A script's function is not connected: a node's listener becomes an empty one, and an entry's is
    // left as it is.
    module.type<SkeletonAnimation, SkeletonRenderer>("SkeletonAnimation")
        .method("setStartListener",
                [](SkeletonAnimation& node, eng::ScriptHandler) { node.setStartListener([](int) {}); })
        .method("setTrackEventListener", [](SkeletonAnimation&, Entry*, eng::ScriptHandler) {})
        .method("setTrackCompleteListener", [](SkeletonAnimation&, Entry*, eng::ScriptHandler) {})
        .method("setTrackStartListener", [](SkeletonAnimation&, Entry*, eng::ScriptHandler) {})
        .method("findAnimation", &SkeletonAnimation::findAnimation)
        .method("setCompleteListener", [](SkeletonAnimation& node,
                                          eng::ScriptHandler) { node.setCompleteListener([](int, int) {}); })
        .method("setTrackEndListener", [](SkeletonAnimation&, Entry*, eng::ScriptHandler) {})
        .method("setEventListener",
                [](SkeletonAnimation& node, eng::ScriptHandler) {
                    node.setEventListener([](int, const skel::Event*) {});
                })
        .method("setMix", [](SkeletonAnimation& node, const std::string& from, const std::string& to,
                             float duration) { node.setMix(from, to, duration); })
        .method("setEndListener",
                [](SkeletonAnimation& node, eng::ScriptHandler) { node.setEndListener([](int) {}); })
        .method("clearTracks", &SkeletonAnimation::clearTracks)
        .method("clearTrack", &SkeletonAnimation::clearTrack, 0)
        .function(
            "createWithBinaryFile",
            [](const std::string& skeletonFile, const std::string& atlasFile, float scale) {
                return SkeletonAnimation::createWithBinaryFile(skeletonFile, atlasFile, scale);
            },
            1.0F)
        .function("create", [] { return SkeletonAnimation::create(); })
        .function(
            "createWithJsonFile",
            [](const std::string& skeletonFile, const std::string& atlasFile, float scale) {
                return SkeletonAnimation::createWithJsonFile(skeletonFile, atlasFile, scale);
            },
            1.0F);
}

// Overrides or adds one entry in the metatable that registerSkeletonAnimation created. If the
// class is not registered, the lookup gives nil and the function leaves without an error.
void addSkeletonAnimationManual(lua_State* state) {
    // Both exits leave values on the stack; the guard puts the height back.
    const eng::StackGuard guard(state);
    luaL_getmetatable(state, "SkeletonAnimation");
    if (!lua_istable(state, -1)) {
        return;
    }
    lua_pushcfunction(state, &setAnimation);
    // The function just pushed is on top and is popped here, so the metatable is found at -2.
    lua_setfield(state, -2, "setAnimation");
}
