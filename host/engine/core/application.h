#pragma once

namespace eng {

// The app's life-cycle callbacks. Constructing one makes it the application; the one that it replaces
// stays alive, and is never called again. Main thread.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    virtual ~Application();

    // Null before the first is made.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    Application* const _replaced;
};

} // namespace eng
