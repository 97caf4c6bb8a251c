#pragma once

struct lua_State;
namespace eng {
class Module;
}

// The skeleton nodes' classes, in the top-level module, and the hand-written setAnimation of its manual
// step.
void registerSkeletonRenderer(eng::Module& module);
void registerSkeletonAnimation(eng::Module& module);
void addSkeletonAnimationManual(lua_State* state);
