#include "platform/memory_listener.h"

#include "engine/jni/java_vm.h"
#include "engine/script/lua_engine.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryListener, TheLuaHeapIsInMegabytes) {
    eng::LuaEngine::destroyInstance();
    EXPECT_EQ(MemoryListener::getLuaMemory(), 0) << "without a script engine";
    support::runLua("collectgarbage()");
    const float before = MemoryListener::getLuaMemory();
    support::runLua("kept = require('table.new')(512 * 1024, 0)");
    EXPECT_NEAR(MemoryListener::getLuaMemory() - before, 4, 0.1);
    // Without a Java side the process's size is unknown; other tests may have started one.
    if (!eng::jni::getEnv()) {
        EXPECT_EQ(MemoryListener::getUsedMemory(), 0);
    }
}

} // namespace
