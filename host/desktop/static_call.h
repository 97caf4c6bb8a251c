#pragma once

struct lua_State;

namespace desktop {

// drive.java(class, method, signature, ...): calls a static Java method, a native one included, on a
// Java thread of its own, waits for it and gives its result. Arguments and results may be booleans,
// numbers and strings. A Java exception raises a Lua error with its description.
int callStaticJava(lua_State* state);

} // namespace desktop
