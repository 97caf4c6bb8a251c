// Answers of the phone's services, 100,000 at a time from four Java threads, as fast as the natives
// take them, while the main thread runs the frames: engine objects, script handlers and the process's
// memory are where they were once the handlers have heard them all.
#include "bench/support/measure.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/jni/java_vm.h"
#include "engine/script/lua_engine.h"
#include "tests/library/platform/services/service_natives.h"
#include "tests/support/lua_run.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kEach = 25000;

// Each thread, attached to the JVM, calls the three natives through it in turn.
void answerFromJavaThreads() {
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread] {
            JNIEnv* env = eng::jni::getEnv();
            const auto push = eng::jni::loadClass(env, support::kPushCentre);
            const auto social = eng::jni::loadClass(env, support::kSocial);
            const auto camera = eng::jni::loadClass(env, support::kCamera);
            const jmethodID opened = env->GetStaticMethodID(push.get(), "nativePushNotification", "()V");
            const jmethodID ended = env->GetStaticMethodID(social.get(), "nativeSocialResultCallback", "()V");
            const jmethodID captured =
                env->GetStaticMethodID(camera.get(), "nativeCapturedNotify", "(ZLjava/lang/String;)V");
            const auto path = eng::jni::toJava(env, "/" + std::to_string(thread) + " \xF0\x9F\x93\xB7.jpg");
            for (int index = 0; index < kEach; ++index) {
                switch (index % 3) {
                case 0:
                    env->CallStaticVoidMethod(push.get(), opened);
                    break;
                case 1:
                    env->CallStaticVoidMethod(social.get(), ended);
                    break;
                default:
                    env->CallStaticVoidMethod(camera.get(), captured, JNI_TRUE, path.get());
                    break;
                }
                eng::jni::clearException(env, true);
            }
        });
    }
    // The frames go on meanwhile, until every answer has been heard.
    const std::string all = std::to_string(kThreads * kEach);
    while (support::runLua("return heard") != all) {
        eng::runMainThreadTasks();
        std::this_thread::yield();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void ServiceAnswersFromFourJavaThreads(benchmark::State& state) {
    if (!support::startJavaWithServices()) {
        state.SkipWithError("no JVM");
        return;
    }
    support::runLua(R"(
        heard = 0
        QZPushNotificationCenter:getInstance():registerNotificationHandle(function(t) heard = heard + 1 end)
        QZSocialManager:getInstance():registerSharedCallBackScriptFunc(function() heard = heard + 1 end)
        QZCameraManager:getInstance():registerCapturedHandler(function(t) heard = heard + 1 end))");
    // Warm up: the first round grows the queue, the JVM and Lua to their working size.
    answerFromJavaThreads();
    eng::LuaEngine* lua = eng::LuaEngine::getInstance();
    long objectsGrowth = 0;
    long handlersGrowth = 0;
    long residentGrowth = 0;
    for (auto _ : state) {
        support::runLua("heard = 0 collectgarbage()");
        const long objects = eng::Ref::getLiveCount();
        const long handlers = lua->getHandlerCount();
        const long resident = bench::residentKilobytes();
        answerFromJavaThreads();
        support::runLua("collectgarbage()");
        eng::drainAutoreleasePool();
        objectsGrowth = eng::Ref::getLiveCount() - objects;
        handlersGrowth = lua->getHandlerCount() - handlers;
        residentGrowth = bench::residentKilobytes() - resident;
    }
    state.counters["answers"] = kThreads * kEach;
    state.counters["objects_growth"] = static_cast<double>(objectsGrowth);
    state.counters["handlers_growth"] = static_cast<double>(handlersGrowth);
    state.counters["resident_kib_growth"] = static_cast<double>(residentGrowth);
}
BENCHMARK(ServiceAnswersFromFourJavaThreads)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
