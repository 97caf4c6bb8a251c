// The voice library's reports, over and over from four Java threads, to handlers of a script: the live
// objects, the script's handlers and heap, and the process's memory stay as they were.
#include "bench/support/measure.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/jni/java_vm.h"
#include "engine/script/lua_engine.h"
#include "tests/support/lua_run.h"
#include "tests/support/voice_library_natives.h"

#include <benchmark/benchmark.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 10;
constexpr int kPerThreadAndRound = 2500;

// A record report and an upload report in turn, with emoji texts, through the JVM as the library calls them.
void sendReports(int thread) {
    JNIEnv* env = eng::jni::getEnv();
    const auto library = eng::jni::loadClass(env, support::kVoiceLibrary);
    const jmethodID record =
        env->GetStaticMethodID(library.get(), "nativeRecordStatusNotify", "(ZLjava/lang/String;)V");
    const jmethodID upload = env->GetStaticMethodID(library.get(), "nativeUploadStatusNotify",
                                                    "(Ljava/lang/String;ILjava/lang/String;)V");
    const auto reason = eng::jni::toJava(env, "mic \xF0\x9F\x8E\xA4 " + std::to_string(thread));
    const auto quest = eng::jni::toJava(env, "quest \xF0\x9F\x8E\xA7");
    for (int index = 0; index < kPerThreadAndRound; ++index) {
        if (index % 2 == 0) {
            env->CallStaticVoidMethod(library.get(), record, static_cast<jboolean>(index % 4 == 0),
                                      reason.get());
        } else {
            env->CallStaticVoidMethod(library.get(), upload, quest.get(), static_cast<jint>(index),
                                      reason.get());
        }
        eng::jni::clearException(env, true);
    }
}

// The four threads stay for every round, so that the JVM attaches no new ones meanwhile.
class Senders {
public:
    Senders() {
        for (int thread = 0; thread < kThreads; ++thread) {
            _threads.emplace_back([this, thread] {
                for (int index = 0; index < kRounds; ++index) {
                    _start.arrive_and_wait();
                    sendReports(thread);
                    _end.arrive_and_wait();
                }
            });
        }
    }
    Senders(const Senders&) = delete;
    ~Senders() {
        for (std::thread& thread : _threads) {
            thread.join();
        }
    }

    // One round of reports, then a frame's tasks.
    void round() {
        _start.arrive_and_wait();
        _end.arrive_and_wait();
        eng::runMainThreadTasks();
        eng::drainAutoreleasePool();
    }

private:
    std::barrier<> _start{kThreads + 1};
    std::barrier<> _end{kThreads + 1};
    std::vector<std::thread> _threads;
};

struct Measure {
    long objects = 0;
    long handlers = 0;
    double luaKilobytes = 0;
    long residentKilobytes = 0;
};

Measure measure() {
    support::runLua("collectgarbage() collectgarbage()");
    eng::LuaEngine* engine = eng::LuaEngine::getInstance();
    return {eng::Ref::getLiveCount(), engine->getHandlerCount(), engine->getHeapSize(),
            bench::residentKilobytes()};
}

void AudioReportsFromFourJavaThreads(benchmark::State& state) {
    if (!support::startJavaWithVoiceLibrary()) {
        state.SkipWithError("no JVM");
        return;
    }
    support::runLua(R"(
        heard = 0
        local audio = QZAudioManager:getInstance()
        audio:init('', '', '', '')
        audio:registerRecordHandler(function(status) if status.reason ~= '' then heard = heard + 1 end end)
        audio:registerUploadHandler(function(status) if status.retCode >= 0 then heard = heard + 1 end end))");
    // The first round warms up: it loads classes and grows the queue and the pools to their size. The
    // growth is measured over the other nine.
    Senders senders;
    senders.round();
    Measure first;
    Measure last;
    for (auto _ : state) {
        first = measure();
        for (int index = 1; index < kRounds; ++index) {
            senders.round();
        }
        last = measure();
    }
    state.counters["reports"] = static_cast<double>(kThreads * kRounds * kPerThreadAndRound);
    state.counters["heard"] = std::stod(support::runLua("return heard"));
    state.counters["objects_growth"] = static_cast<double>(last.objects - first.objects);
    state.counters["handlers_growth"] = static_cast<double>(last.handlers - first.handlers);
    state.counters["lua_heap_growth_kb"] = last.luaKilobytes - first.luaKilobytes;
    state.counters["resident_growth_kb"] =
        static_cast<double>(last.residentKilobytes - first.residentKilobytes);
}
BENCHMARK(AudioReportsFromFourJavaThreads)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
