#include "engine/core/scheduler.h"
#include "engine/files/file_utils.h"
#include "platform/voice_cache.h"
#include "platform/voice_manager.h"
#include "services/file_voice_engine.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kSimulatedSeconds = 60;
constexpr int kReplays = 100;

long long now = 0;

// An initialised voice engine with one message sent, and its id. The voice manager keeps the engine
// that it set up for the whole process, so both benchmarks share one.
services::FileVoiceEngine* setUpEngine(const support::TemporaryFolder& folder, std::string& fileId) {
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
    auto made = std::make_unique<services::FileVoiceEngine>(folder.path() + "service", [] { return now; });
    services::FileVoiceEngine* engine = made.get();
    services::installVoiceEngine(std::move(made));
    // A start that waits for the message key needs a handler to start again with.
    support::runLua(
        "VoiceManager:setInitInfo('app', 'key', 'me') VoiceManager:startRecording(function() end)");
    CVoiceManager* voice = CVoiceManager::instance();
    // Two frames, so that a poll falls between them.
    const auto frame = [] {
        for (int half = 0; half < 2; ++half) {
            now += 50;
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(50));
        }
    };
    frame();
    now += 2'000;
    voice->stopRecording({});
    frame();
    // The service holds that one message.
    fileId = std::filesystem::directory_iterator(engine->getServiceFolder())->path().filename().string();
    return engine;
}

services::FileVoiceEngine* readyEngine(std::string& fileId) {
    static const support::TemporaryFolder folder;
    static std::string sent;
    static services::FileVoiceEngine* const engine = setUpEngine(folder, sent);
    fileId = sent;
    return engine;
}

// Goal: the voice engine is polled about ten times a simulated second whatever the frame rate
// ("pollsPerSecond30" and "pollsPerSecond120" near 10, "ratio" of the two near 1).
void PolledTenTimesASecondAtAnyFrameRate(benchmark::State& state) {
    std::string fileId;
    services::FileVoiceEngine* engine = readyEngine(fileId);
    double perSecond[2] = {};
    for (auto _ : state) {
        int index = 0;
        for (const int framesPerSecond : {30, 120}) {
            const long long before = engine->getPollCount();
            const auto frame = std::chrono::microseconds(1'000'000 / framesPerSecond);
            for (int frames = 0; frames < kSimulatedSeconds * framesPerSecond; ++frames) {
                now += 1'000 / framesPerSecond;
                eng::Scheduler::getInstance()->update(frame);
            }
            perSecond[index++] = static_cast<double>(engine->getPollCount() - before) / kSimulatedSeconds;
        }
    }
    state.counters["pollsPerSecond30"] = perSecond[0];
    state.counters["pollsPerSecond120"] = perSecond[1];
    state.counters["ratio"] = perSecond[1] / perSecond[0];
}
BENCHMARK(PolledTenTimesASecondAtAnyFrameRate)->Iterations(1)->Unit(benchmark::kMillisecond);

// Goal: a message that is not cached is downloaded once, and played again from its file
// ("downloadsForFirstPlay" 1, "downloadsForReplays" 0 over 100 replays).
void AReplayedMessageDownloadsNothing(benchmark::State& state) {
    std::string fileId;
    services::FileVoiceEngine* engine = readyEngine(fileId);
    // As in a later process, which did not send the message.
    *CVoiceCache::instance() = CVoiceCache();
    const auto playToTheEnd = [&] {
        CVoiceManager::instance()->playRecord(fileId, {});
        for (int frame = 0; frame < 25; ++frame) {
            now += 100;
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(100));
        }
    };
    int first = 0;
    int replays = 0;
    for (auto _ : state) {
        playToTheEnd();
        first = engine->getDownloadCount();
        for (int replay = 0; replay < kReplays; ++replay) {
            playToTheEnd();
        }
        replays = engine->getDownloadCount() - first;
    }
    state.counters["downloadsForFirstPlay"] = first;
    state.counters["downloadsForReplays"] = replays;
}
BENCHMARK(AReplayedMessageDownloadsNothing)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
