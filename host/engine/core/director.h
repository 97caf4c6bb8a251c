#pragma once

#include "engine/core/export.h"
#include "engine/core/scheduler.h"
#include "engine/render/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

#include <vector>

namespace eng {

// Sent through the event dispatcher after each frame's commands have been drawn.
inline constexpr const char* kEventAfterDraw = "director_after_draw";

// Runs the frames. One object serves the whole process: a purge returns it to its first state, so no
// pointer to it, to the scheduler or to the file utilities ever dangles. Main thread.
class ENG_EXPORT Director : public Ref {
public:
    enum class Projection { None, TwoDimensional };

    static Director* getInstance();

    // One pass: the purge if one is pending, or else a frame that moves the clock by that much.
    void mainLoop(Scheduler::Duration elapsed);
    bool isInMainLoop() const { return _inMainLoop; }
    // While the animation is stopped, passes run no frame.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Wall-clock milliseconds at the start of the frame, cut to 32 bits.
    std::uint32_t getFrameTime() const;

    // The next pass purges, and ends the view, the application and the scripts.
    void end() { _ending = true; }
    // The next pass purges, keeps the view, and then calls `restart`.
    void purify(std::function<void()> restart) { _restart = std::move(restart); }
    bool isPurgePending() const { return _ending || _restart; }

    // Null at first, and after a purge.
    GLView* getGLView() const { return _view; }
    void setGLView(GLView* view);
    void setGLDefaultValues();
    void setProjection(Projection projection) { _projection = projection; }
    Projection getProjection() const { return _projection; }
    // The design size, and the size of the real screen. Both are zero without a view.
    Size getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size(); }
    Size getScreenSizeInPixels() const { return _view ? _view->getFrameSize() : Size(); }
    // Pixels of the screen's own art to a point; 1 on the desktop.
    void setContentScaleFactor(float factor) { _contentScaleFactor = factor > 0 ? factor : 1; }
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // Draws the frames. The scene is visited under a projection of the design area.
    Renderer* getRenderer() { return &_renderer; }

    Scene* getRunningScene() const { return _runningScene.get(); }
    // The scene starts to run in the next frame, or at enterNextScene().
    void replaceScene(Scene* scene);
    void enterNextScene();
    // Runs `scene` at once; the running scene waits below it, stopped but not cleaned up.
    void pushScene(Scene* scene);
    // Leaves the running scene and runs again the one below it; nothing when none waits.
    void popScene();
    // The scenes waiting below the running one.
    std::size_t getWaitingSceneCount() const { return _waitingScenes.size(); }

private:
    void drawFrame();
    void leaveScene();
    void purge();

    GLView* _view = nullptr;
    float _contentScaleFactor = 1;
    Renderer _renderer;
    // The scene that the last frame visited: another one is visited as changed throughout.
    std::uint64_t _visitedScene = 0;
    Projection _projection = Projection::None;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    std::vector<RefPtr<Scene>> _waitingScenes;
    // Since the epoch.
    Scheduler::Duration _clock =
        std::chrono::duration_cast<Scheduler::Duration>(std::chrono::system_clock::now().time_since_epoch());
    std::function<void()> _restart;
    bool _ending = false;
    bool _animating = true;
    bool _inMainLoop = false;
};

} // namespace eng
