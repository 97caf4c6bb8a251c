// The launcher: a surface, a JVM, the app's activity on it, and the frame loop.
#include "desktop/drive.h"
#include "desktop/java_host.h"
#include "desktop/java_keyboard.h"
#include "desktop/mixer_backend.h"
#include "desktop/options.h"
#include "desktop/surface.h"
#include "desktop/utf8_file_names.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/gl_view.h"
#include "services/crash_agent.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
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

// SIGINT or SIGTERM, once caught; the frame loop ends the process at its next pass.
volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void catchSignal(int number) {
    caughtSignal = number;
}

void catchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = catchSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void handOver(const TouchInput& touch) {
    const eng::GLView::TouchPoint point{touch.id, {touch.x, touch.y}};
    eng::GLView* view = eng::GLView::getInstance();
    switch (touch.phase) {
    case TouchInput::Phase::Down:
        view->handleTouchesBegin({&point, 1});
        break;
    case TouchInput::Phase::Move:
        view->handleTouchesMove({&point, 1});
        break;
    case TouchInput::Phase::Up:
        view->handleTouchesEnd({&point, 1});
        break;
    case TouchInput::Phase::Cancel:
        view->handleTouchesCancel({&point, 1});
        break;
    }
}

class FrameLoop {
public:
    FrameLoop(Surface& surface, JavaHost& java, JavaKeyboard& keyboard)
        : _surface(surface), _java(java), _keyboard(keyboard) {}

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

    // A closed window ends the process with status 0, and a caught signal with 128 and its number, as
    // a shell reports a death by that signal; the app first hears that it goes to the background.
    // Keys are typing while the Java side's keyboard is shown.
    void handleEvents() {
        _surface.takeTyping(_keyboard.isShown());
        for (Surface::Event event; (event = _surface.poll()).kind != Surface::Event::Kind::None;) {
            switch (event.kind) {
            case Surface::Event::Kind::Quit:
                close(0);
            case Surface::Event::Kind::Background:
                _java.onPause();
                break;
            case Surface::Event::Kind::Foreground:
                _java.onResume();
                break;
            case Surface::Event::Kind::Touch:
                handOver(event.touch);
                break;
            case Surface::Event::Kind::Typed:
            case Surface::Event::Kind::Backspace:
            case Surface::Event::Kind::Return:
                _keyboard.hand(event);
                break;
            case Surface::Event::Kind::None:
                break;
            }
        }
        if (caughtSignal != 0) {
            close(128 + caughtSignal);
        }
    }

private:
    [[noreturn]] void close(int status) {
        _java.onPause();
        leave(status);
    }

    Surface& _surface;
    JavaHost& _java;
    JavaKeyboard& _keyboard;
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
        if (request.touch) {
            handOver(*request.touch);
        }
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
        // First: the window, the audio and the JVM start threads of their own.
        useUtf8FileNames();
        catchStopSignals();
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
        JavaKeyboard keyboard;
        FrameLoop loop(*surface, java, keyboard);
        java.onSurfaceCreated(options.width, options.height);
        if (options.driveFile) {
            surface->keepFrames(true);
            Drive driver(*options.driveFile, java, *surface);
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
