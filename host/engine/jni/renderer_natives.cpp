// The natives of the Java renderer. It calls them on its GL thread, which is the main thread.
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/hooks.h"
#include "engine/render/gl_extensions.h"
#include "engine/render/gl_program.h"
#include "services/system_log.h"

using namespace eng;

namespace {

// An exception must not unwind into the JVM.
template <class Function>
void guarded(Function function) {
    // What is caught is logged and goes no further, so a failing frame or callback does not keep
    // the next one from running.
    try {
        function();
    } catch (const std::exception& exception) {
        services::writeLog(services::LogPriority::Error, "Engine", exception.what());
    } catch (...) {
        services::writeLog(services::LogPriority::Error, "Engine", "unknown exception");
    }
}

template <class Callback>
void callApplication(Callback callback) {
    // Without an application the call does nothing. The guard is built in, so the pause and resume
    // natives need none of their own.
    if (Application* application = Application::getInstance()) {
        guarded([&] { (application->*callback)(); });
    }
}

// Runs for every new surface. The first one loads the programs, sets the view and launches the
// application; later ones only restore the GL state and ignore the given size.
void initSurface(JNIEnv* env, jobject renderer, Size pixels) {
    setGpuCapabilities(gatherGpuCapabilities());
    // Runs in both cases, before the director is touched.
    if (hooks.start) {
        hooks.start(env, renderer);
    }
    Director* director = Director::getInstance();
    // A new surface comes with a new context, which has none of the old programs.
    if (director->getGLView()) {
        GLProgramCache::getInstance()->reloadDefaultGLPrograms();
        director->getRenderer()->abandonGLObjects();
        // Sent after the default programs are reloaded, so its listeners find them ready.
        EventDispatcher::getInstance()->dispatchCustomEvent(kEventComeToForeground);
        director->setGLDefaultValues();
        return;
    }
    GLProgramCache::getInstance()->loadDefaultGLPrograms();
    GLView::getInstance()->setFrameSize(pixels);
    // From now on the check above takes the restoring branch.
    director->setGLView(GLView::getInstance());
    // Last, so that the application starts with programs, frame size and view in place.
    callApplication(&Application::applicationDidFinishLaunching);
}

} // namespace

extern "C" {

JNIEXPORT void Java_org_quazel_engine_Renderer_nativeInit(JNIEnv* env, jobject renderer, jint width,
                                                          jint height) {
    guarded([&] { initSurface(env, renderer, {static_cast<float>(width), static_cast<float>(height)}); });
}

JNIEXPORT void Java_org_quazel_engine_Renderer_nativeRender(JNIEnv*, jobject, jlong elapsedMicroseconds) {
    // An exception ends only this frame's work.
    guarded([&] { Director::getInstance()->mainLoop(Scheduler::Duration(elapsedMicroseconds)); });
}

JNIEXPORT void Java_org_quazel_engine_Renderer_nativeOnPause(JNIEnv*, jobject) {
    callApplication(&Application::applicationDidEnterBackground);
}

JNIEXPORT void Java_org_quazel_engine_Renderer_nativeOnResume(JNIEnv*, jobject) {
    callApplication(&Application::applicationWillEnterForeground);
}
}
