#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/texture_support.h"
#include "engine/script/lua_engine.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>
#include <jni.h>

extern "C" void Java_org_quazel_engine_Renderer_nativeInit(JNIEnv* env, jobject renderer, jint width,
                                                           jint height);

namespace {

TEST(RendererNatives, ALaterSurfaceOnlyBringsTheGameBack) {
    // The Java side calls with the surface's context current.
    support::useGLContext();
    // As in a process whose surface has not been made yet.
    eng::Director::getInstance()->setGLView(nullptr);
    Java_org_quazel_engine_Renderer_nativeInit(nullptr, nullptr, 320, 200);
    const eng::Application* first = eng::Application::getInstance();
    const eng::LuaEngine* lua = eng::LuaEngine::existing();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(lua, nullptr);
    const int serial = lua->getSerial();
    EXPECT_EQ(eng::Director::getInstance()->getScreenSizeInPixels().width, 320);
    // What the off-screen GL takes.
    const eng::GpuCapabilities gpu = eng::getGpuCapabilities();
    EXPECT_TRUE(gpu.gathered);
    EXPECT_TRUE(gpu.supportsETC1);
    EXPECT_FALSE(gpu.supportsPVRTC);

    int foregrounds = 0;
    eng::EventDispatcher::getInstance()->addCustomEventListener(eng::kEventComeToForeground,
                                                                [&] { ++foregrounds; });
    Java_org_quazel_engine_Renderer_nativeInit(nullptr, nullptr, 640, 400);
    EXPECT_EQ(foregrounds, 1);
    // A new delegate, and the same game: the start-up did not run again.
    EXPECT_NE(eng::Application::getInstance(), first);
    EXPECT_EQ(eng::LuaEngine::existing(), lua);
    EXPECT_EQ(lua->getSerial(), serial);
    EXPECT_EQ(eng::Director::getInstance()->getScreenSizeInPixels().width, 320);
}

} // namespace
