/*
 * Drives each pass of the engine: scheduler, queued tasks, scene change, drawing, then the
 * autorelease pool. Requests to replace the scene, restart or end are only noted when made and
 * carried out by a later step of the loop, so the code that asks is not torn down beneath itself.
 * Pushing and popping, by contrast, act at once. A purge takes down scenes first, then listeners,
 * then the caches, and finishes with either the restart or the end of the application.
 */
#include "engine/core/director.h"

#include "engine/core/application.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scoped_value.h"
#include "engine/files/file_utils.h"
#include "engine/files/local_storage.h"
#include "engine/network/http_client.h"
#include "engine/scene/sprite_frame.h"
#include "engine/script/lua_engine.h"
#include "engine/text/font_atlas_cache.h"
#include "engine/textures/texture_cache.h"

#include <GLES2/gl2.h>

#include <stdexcept>

namespace eng {
namespace {

// Past any viewport that GL gives, and still a whole number of pixels in a float.
constexpr int kMostViewportPixels = 1 << 24;

} // namespace

Director* Director::getInstance() {
    static Singleton<Director> instance;
    return instance.get();
}

void Director::mainLoop(Scheduler::Duration elapsed) {
    const ScopedValue inside(_inMainLoop, true);
    // The clock moves even while the animation is stopped, though the scheduler is not told of
    // that time.
    _clock += elapsed;
    if (isPurgePending()) {
        purge();
    } else if (_animating) {
        Scheduler::getInstance()->update(elapsed);
        runMainThreadTasks();
        enterNextScene();
        drawFrame();
    }
    drainAutoreleasePool();
}

std::uint32_t Director::getFrameTime() const {
    // The 32-bit result wraps about every 49.7 days.
    return std::chrono::duration_cast<std::chrono::milliseconds>(_clock).count();
}

void Director::setGLView(GLView* view) {
    _view = view;
    setGLDefaultValues();
}

void Director::setGLDefaultValues() {
    glEnable(GL_BLEND);
    // Expects source colours that are already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
}

void Director::replaceScene(Scene* scene) {
    // The running scene is exempt from the check, since asking for it again changes nothing. A
    // null scene cancels a waiting replacement, and a second call before the next frame overrides
    // the first.
    if (scene && scene != getRunningScene()) {
        scene->checkCanBeAttached();
    }
    _nextScene = scene;
}

void Director::enterNextScene() {
    // Taken out first, so that a replacement requested from onExit() or onEnter() stays for the
    // next frame.
    const RefPtr<Scene> next = std::move(_nextScene);
    if (next && !next->isRunning()) {
        leaveScene();
        _runningScene = next;
        next->onEnter();
    }
}

void Director::pushScene(Scene* scene) {
    if (!scene || scene == getRunningScene()) {
        return;
    }
    scene->checkCanBeAttached();
    // Not leaveScene(), which would also clean up a scene that is to run again.
    if (RefPtr<Scene> running = std::move(_runningScene)) {
        running->onExit();
        _waitingScenes.push_back(std::move(running));
    }
    _runningScene = scene;
    scene->onEnter();
}

void Director::popScene() {
    if (_waitingScenes.empty()) {
        return;
    }
    leaveScene();
    _runningScene = std::move(_waitingScenes.back());
    _waitingScenes.pop_back();
    _runningScene->onEnter();
}

void Director::drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    Scene* scene = getRunningScene();
    if (!scene || !_view) {
        _visitedScene = 0;
        return;
    }
    // A design of 960 by 640 at a scale of 1.5 gets a viewport of 1440 by 960 pixels.
    const Size design = _view->getDesignResolutionSize();
    const Point origin = _view->toPixels({0, 0});
    const Point scale = _view->getScale();
    // A view too large for whole pixels is drawn into nothing.
    glViewport(wholeWithin(origin.x, kMostViewportPixels), wholeWithin(origin.y, kMostViewportPixels),
               wholeUpTo(design.width * scale.x, kMostViewportPixels),
               wholeUpTo(design.height * scale.y, kMostViewportPixels));
    _renderer.setProjection(Renderer::orthographic(design));
    _renderer.setViewport(origin, scale);
    scene->visit(_renderer, AffineTransform::identity(), scene->getObjectId() != _visitedScene);
    _visitedScene = scene->getObjectId();
    _renderer.render();
    EventDispatcher::getInstance()->dispatchCustomEvent(kEventAfterDraw);
}

void Director::leaveScene() {
    // The local reference keeps the scene alive through both calls, during which there is no
    // running scene.
    if (const RefPtr<Scene> scene = std::move(_runningScene)) {
        scene->onExit();
        scene->cleanup();
    }
}

void Director::purge() {
    EventDispatcher* events = EventDispatcher::getInstance();
    // Keeps listeners from running while the scenes they may depend on are taken down.
    events->setEnabled(false);
    leaveScene();
    // These had their onExit() when another scene was pushed over them, so only the cleanup is
    // left.
    for (const RefPtr<Scene>& waiting : std::exchange(_waitingScenes, {})) {
        waiting->cleanup();
    }
    // After the scenes, whose last callbacks may still have asked for a replacement.
    _nextScene = nullptr;
    Scheduler::getInstance()->unscheduleAll();
    events->removeAllEventListeners();
    events->setEnabled(true);
    FileUtils::getInstance()->reset();
    _renderer.discard();
    drainAutoreleasePool();
    // The frames hold their textures.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::destroyInstance();
    FontAtlasCache::destroyInstance();
    HttpClient::destroyInstance();

    _projection = Projection::None;
    _visitedScene = 0;
    GLView* view = std::exchange(_view, nullptr);
    // Cleared before the call, so that restart() finds no purge pending and may request a new one.
    const auto restart = std::exchange(_restart, nullptr);
    // When both an end and a restart were requested, the end wins and restart() is dropped.
    // Without an end, restart() is set, or no purge would have begun.
    if (!std::exchange(_ending, false)) {
        restart();
        return;
    }
    LuaEngine::destroyInstance();
    delete Application::getInstance();
    local_storage::close();
    endFileLog();
    if (view) {
        view->end();
    }
}

} // namespace eng
