/*
 * Keeps the one engine of the process and counts its changes. The first request makes the default
 * engine unless one was installed before. The state has no lock, so the callers must share one
 * thread.
 */
#include "services/voice_engine.h"

#include "services/file_voice_engine.h"

#include <cstdlib>
#include <filesystem>

namespace services {
namespace {

struct Installed {
    // Tells "not decided yet" from "decided to have none", as the engine is null in both.
    bool chosen = false;
    std::unique_ptr<VoiceEngine> engine;
    unsigned long generation = 0;
};

// Never destroyed: the voice manager may still call it while the process ends.
Installed& installed() {
    static Installed* const kept = new Installed;
    return *kept;
}

std::unique_ptr<VoiceEngine> defaultEngine() {
    const char* folder = std::getenv("QUAZEL_VOICE_SERVICE");
    if (folder && !*folder) {
        return nullptr;
    }
    std::error_code ignored;
    auto engine = std::make_unique<FileVoiceEngine>(
        folder ? std::string(folder)
               : (std::filesystem::temp_directory_path(ignored) / "quazel-voice-service").string());
    if (const char* heard = std::getenv("QUAZEL_VOICE_HEARD")) {
        engine->setHeard(heard);
    }
    return engine;
}

} // namespace

VoiceEngine* getVoiceEngine() {
    Installed& current = installed();
    if (!current.chosen) {
        current.chosen = true;
        current.engine = defaultEngine();
        ++current.generation;
    }
    return current.engine.get();
}

void installVoiceEngine(std::unique_ptr<VoiceEngine> engine) {
    Installed& current = installed();
    current.chosen = true;
    // This destroys the old engine, so pointers got from getVoiceEngine() earlier must not be used
    // any more.
    current.engine = std::move(engine);
    ++current.generation;
}

unsigned long getVoiceEngineGeneration() {
    // Makes the first choice if it is still open, so the count returned starts at 1.
    getVoiceEngine();
    return installed().generation;
}

} // namespace services
