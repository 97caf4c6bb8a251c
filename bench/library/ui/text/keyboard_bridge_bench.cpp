// The keyboard bridge, over and over against the Java side: the local references of the calling
// thread stay as many as before. The JVM's checked JNI counts them: it reports the live count of a
// frame once it passes the frame's capacity, which a probe fills up to that point.
#include "bench/support/captured_stream.h"
#include "engine/input/ime_dispatcher.h"
#include "engine/jni/java_call.h"
#include "tests/support/java_vm.h"
#include "tests/support/keyboard_natives.h"
#include "ui/text/keyboard_bridge.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr jint kFrameCapacity = 16;

class Field : public eng::ImeDelegate {
public:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char*, std::size_t length) override { received += length; }
    void replaceText(const char*, std::size_t length) override { received += length; }
    void deleteBackward() override { ++received; }

    std::size_t received = 0;
};

// The live counts that the JVM reported to standard output, in order.
std::vector<long> reportedCounts(const bench::CapturedStream& output) {
    const std::string all = output.text();
    constexpr std::string_view kReport = "JNI local refs: ";
    std::vector<long> counts;
    for (std::size_t at = all.find(kReport); at != std::string::npos; at = all.find(kReport, at + 1)) {
        counts.push_back(std::strtol(all.c_str() + at + kReport.size(), nullptr, 10));
    }
    return counts;
}

// The live local references of the current frame: adds references until the JVM reports a count.
// -1 when it reports none, as without checked JNI.
long liveLocalRefs(JNIEnv* env, const bench::CapturedStream& output, jobject any) {
    const std::size_t reported = reportedCounts(output).size();
    std::vector<jobject> added;
    long live = -1;
    while (live < 0 && added.size() < 100000) {
        added.push_back(env->NewLocalRef(any));
        if (const std::vector<long> counts = reportedCounts(output); counts.size() > reported) {
            live = counts.back() - static_cast<long>(added.size());
        }
    }
    for (jobject reference : added) {
        env->DeleteLocalRef(reference);
    }
    return live;
}

void sendBytes(JNIEnv* env, jclass listener, jmethodID native, const std::string& bytes) {
    const eng::jni::LocalRef<jbyteArray> array(env->NewByteArray(static_cast<jsize>(bytes.size())));
    env->SetByteArrayRegion(array.get(), 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    env->CallStaticVoidMethod(listener, native, array.get());
    eng::jni::clearException(env, true);
}

// Every outgoing call of the bridge, and every native, the Java side's typing included.
constexpr int kCallsPerRound = 14;
void round(JNIEnv* env, jclass listener, jmethodID insert, jmethodID replace) {
    showTextInputJNI("\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80", "hint", 20, false);
    setTextInputKeyBoardReturnKeyTypeJNI(7);
    benchmark::DoNotOptimize(getTextInputKeyBoardReturnKeyTypeJNI());
    setTextInputKeyBoardTypeJNI(1);
    setTextInputReturnTypeJNI(7);
    benchmark::DoNotOptimize(getTextInputReturnTypeJNI());
    setTextInputInputTypeJNI(1);
    eng::jni::callStatic({"com/mirovale/view/textinput/KeyboardView", "type"}, "typed \xF0\x9F\x98\x80");
    sendBytes(env, listener, insert, "abc");
    sendBytes(env, listener, replace, "whole");
    eng::jni::callStatic({support::kTextInputListener, "nativeTextInputDeleteBackward"});
    closeTextInputJNI();
}

void KeyboardBridgeLocalReferences(benchmark::State& state) {
    JNIEnv* env = support::startJavaWithKeyboard();
    if (!env) {
        state.SkipWithError("no JVM");
        return;
    }
    Field field;
    field.attachWithIME();
    const auto listener = eng::jni::loadClass(env, support::kTextInputListener);
    const jmethodID insert = env->GetStaticMethodID(listener.get(), "nativeTextInputInsertText", "([B)V");
    const jmethodID replace = env->GetStaticMethodID(listener.get(), "nativeTextInputReplaceText", "([B)V");
    // Warm up: the first calls load classes and fill the method cache.
    round(env, listener.get(), insert, replace);

    long before = 0;
    long after100 = 0;
    long after10000 = 0;
    long probeOf1000 = 0;
    for (auto _ : state) {
        const bench::CapturedStream output(STDOUT_FILENO);
        env->PushLocalFrame(kFrameCapacity);
        before = liveLocalRefs(env, output, listener.get());
        for (int index = 0; index < 100; ++index) {
            round(env, listener.get(), insert, replace);
        }
        after100 = liveLocalRefs(env, output, listener.get());
        for (int index = 100; index < 10000; ++index) {
            round(env, listener.get(), insert, replace);
        }
        after10000 = liveLocalRefs(env, output, listener.get());
        // The probe against references left on purpose.
        for (int index = 0; index < 1000; ++index) {
            env->NewLocalRef(listener.get());
        }
        probeOf1000 = liveLocalRefs(env, output, listener.get()) - after10000;
        env->PopLocalFrame(nullptr);
    }
    state.counters["rounds"] = 10000;
    state.counters["bridge_calls"] = 10000.0 * kCallsPerRound;
    state.counters["refs_growth_after_100_rounds"] = static_cast<double>(after100 - before);
    state.counters["refs_growth_after_10000_rounds"] = static_cast<double>(after10000 - before);
    state.counters["probe_of_1000_left"] = static_cast<double>(probeOf1000);
    state.counters["delivered_bytes"] = static_cast<double>(field.received);
}
BENCHMARK(KeyboardBridgeLocalReferences)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
