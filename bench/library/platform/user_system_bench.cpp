// The user system's callback natives, called 100,000 times from four Java threads while the main thread
// delivers every result to a script: the JVM's global references, the engine's objects and handlers, and
// the resident memory stay where they were. The JVM counts its global references in a thread dump, which
// it writes to standard output on SIGQUIT.
#include "bench/support/captured_stream.h"
#include "bench/support/measure.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/jni/java_call.h"
#include "engine/script/lua_engine.h"
#include "platform/users/user_system_manager.h"
#include "tests/support/java_vm.h"
#include "tests/support/lua_run.h"
#include "tests/support/user_system_natives.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kEach = 12500;

// The JVM's global references, from a thread dump that standard output takes to a file meanwhile; -1
// when none comes within five seconds.
long jvmGlobalRefs() {
    const bench::CapturedStream output(STDOUT_FILENO);
    kill(getpid(), SIGQUIT);
    constexpr std::string_view kReport = "JNI global refs: ";
    long count = -1;
    for (int wait = 0; wait < 500 && count < 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string all = output.text();
        if (const std::size_t at = all.find(kReport); at != std::string::npos) {
            count = std::strtol(all.c_str() + at + kReport.size(), nullptr, 10);
        }
    }
    return count;
}

struct Snapshot {
    long globalRefs;
    long residentKiB;
    long objects;
    long handlers;

    static Snapshot take() {
        support::runLua("collectgarbage() collectgarbage()");
        eng::drainAutoreleasePool();
        return {jvmGlobalRefs(), bench::residentKilobytes(), eng::Ref::getLiveCount(),
                eng::LuaEngine::getInstance()->getHandlerCount()};
    }
};

// Calls the extra result's native kEach times on each of four Java threads, and delivers the results
// on this thread meanwhile, as the frames do.
void callFromFourThreads() {
    std::atomic<bool> done = false;
    std::thread caller([&done] {
        eng::jni::callStatic({support::kJavaUserSystem, "answerFromThreads"}, "extra", jint{kThreads},
                             jint{kEach}, "{\"result\":0,\"text\":\"名前 😀\"}");
        done = true;
    });
    while (!done) {
        eng::runMainThreadTasks();
    }
    caller.join();
    eng::runMainThreadTasks();
}

void UserSystemCallbacksFromFourJavaThreads(benchmark::State& state) {
    JNIEnv* env = support::startJava();
    if (!env || !support::bindUserSystemNatives(env)) {
        state.SkipWithError("no JVM");
        return;
    }
    eng::runMainThreadTasks();
    UserSystemManager::getInstance();
    support::runLua(R"(
        received = 0
        UserSystemManager:getInstance():registerExtraApiCallBack(function(result)
            if result.c2lua_json:find("😀", 1, true) then received = received + 1 end
        end)
    )");
    // Warm up: the threads, the method cache and the allocator's pools.
    callFromFourThreads();

    Snapshot before{};
    Snapshot half{};
    Snapshot after{};
    for (auto _ : state) {
        support::runLua("received = 0");
        before = Snapshot::take();
        callFromFourThreads();
        half = Snapshot::take();
        callFromFourThreads();
        after = Snapshot::take();
    }
    // The probe against references left on purpose.
    const auto type = eng::jni::loadClass(env, "java/lang/String");
    std::vector<jobject> left;
    for (int index = 0; index < 100; ++index) {
        left.push_back(env->NewGlobalRef(type.get()));
    }
    state.counters["probe_of_100_left"] = static_cast<double>(jvmGlobalRefs() - after.globalRefs);
    for (jobject reference : left) {
        env->DeleteGlobalRef(reference);
    }
    state.counters["callbacks"] = 2.0 * kThreads * kEach;
    state.counters["delivered"] = std::stod(support::runLua("return received"));
    state.counters["global_refs_before"] = static_cast<double>(before.globalRefs);
    state.counters["global_refs_growth"] = static_cast<double>(after.globalRefs - before.globalRefs);
    state.counters["objects_growth"] = static_cast<double>(after.objects - before.objects);
    state.counters["handlers_growth"] = static_cast<double>(after.handlers - before.handlers);
    state.counters["rss_growth_first_half_kib"] = static_cast<double>(half.residentKiB - before.residentKiB);
    state.counters["rss_growth_second_half_kib"] = static_cast<double>(after.residentKiB - half.residentKiB);
}
BENCHMARK(UserSystemCallbacksFromFourJavaThreads)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
