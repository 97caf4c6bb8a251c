// The launcher: a surface, a JVM, the app's activity on it, and the frame loop.
#include "desktop/drive.h"
#include "desktop/java_host.h"
#include "desktop/mixer_backend.h"
#include "desktop/options.h"
#include "desktop/surface.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/gl_view.h"
#include "services/crash_agent.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

using namespace desktop;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kRealFrame(16667);

// The jar and the library stand in the lib folder beside the program's bin folder.
std::filesystem::path libraryFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "lib";
}

// Leaves without the destructors of static objects: the JVM and the engine stay up to the end.
[[noreturn]] void leave(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

class FrameLoop {
public:
    FrameLoop(Surface& surface, JavaHost& java) : _surface(surface), _java(java) {}

    void frame(long long microseconds) {
        _java.onDrawFrame(microseconds);
        _surface.present();
        _last = Clock::now();
        if (eng::GLView::getInstance()->hasEnded()) {
            leave(0);
        }
    }

    // Waits for the next frame in real time, and runs it.
    void realFrame() {
        std::this_thread::sleep_until(_last + kRealFrame);
        frame(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - _last).count());
    }

    void handleEvents() {
        for (Surface::Event event; (event = _surface.poll()) != Surface::Event::None;) {
            if (event == Surface::Event::Quit) {
                leave(0);
            }
            event == Surface::Event::Background ? _java.onPause() : _java.onResume();
        }
    }

private:
    Surface& _surface;
    JavaHost& _java;
    Clock::time_point _last = Clock::now();
};

[[noreturn]] void drive(Drive& driver, FrameLoop& loop) {
    driver.restartIfNewState();
    for (;;) {
        switch (driver.resume()) {
        case Drive::Status::Returned:
            leave(0);
        case Drive::Status::Raised:
            std::fprintf(stderr, "drive: %s\n", driver.error().c_str());
            leave(1);
        case Drive::Status::Yielded:
            break;
        }
        const Drive::Request request = driver.request();
        for (int index = 0; index < request.frames; ++index) {
            loop.handleEvents();
            request.kind == Drive::Request::Kind::RealFrame ? loop.realFrame()
                                                            : loop.frame(request.microseconds);
            // A restart closed the coroutine with the old Lua state.
            if (driver.restartIfNewState()) {
                break;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parseOptions({argv + 1, argv + argc});
        std::unique_ptr<Surface> surface;
        if (!options.headless) {
            surface = makeWindowSurface(options.width, options.height, "Quazel");
        }
        if (!surface) {
            surface = makeHeadlessSurface(options.width, options.height);
        }
        eng::AudioEngine::setBackend(makeMixerBackend());
        services::crash_agent::setRecordFile(options.dataDirectory + "crash-agent.txt");
        const std::filesystem::path folder = libraryFolder();
        JavaHost java((folder / "quazel.jar").string(), (folder / "libquazel.so").string(), options);
        FrameLoop loop(*surface, java);
        java.onSurfaceCreated(options.width, options.height);
        if (options.driveFile) {
            Drive driver(*options.driveFile, java);
            drive(driver, loop);
        }
        for (;;) {
            loop.handleEvents();
            loop.realFrame();
        }
    } catch (const UsageError& error) {
        std::fprintf(stderr, "quazel: %s\n%s\n", error.text.c_str(), kUsage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quazel: %s\n", error.what());
        return 1;
    }
}
