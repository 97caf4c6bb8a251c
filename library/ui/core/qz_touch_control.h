#pragma once

#include "engine/effects/particle_system.h"
#include "engine/render/renderer.h"
#include "ui/core/qz_ui_component.h"

#include <array>
#include <cstdint>

// A touch-effect layer: under each of up to ten fingers (touch ids 0 to 9) a particle system, and
// behind it a white ribbon along the finger's recent path that tapers toward its oldest point and
// shrinks by a point every second frame. Trails are kept in the layer's own space times the content
// scale factor, so the ribbon follows the finger wherever the layer lies. Each phase of each finger goes to a
// script handler with {self, touchX, touchY, id}. Main thread.
class QZTouchControl : public QZUIComponent {
public:
    static constexpr int kFingers = 10;
    static constexpr int kTrailPoints = 16;

    // Null when the particle file cannot be read.
    static QZTouchControl* create(const char* particleFile);
    ~QZTouchControl() override;
    using QZUIComponent::init;
    bool init(const char* particleFile);

    void registerTouchBeganHandler(eng::ScriptHandler handler) { _beganHandler = std::move(handler); }
    void unregisterTouchBeganHandler() { _beganHandler = eng::ScriptHandler(); }
    void registerTouchMovedHandler(eng::ScriptHandler handler) { _movedHandler = std::move(handler); }
    void unregisterTouchMovedHandler() { _movedHandler = eng::ScriptHandler(); }
    void registerTouchEndedHandler(eng::ScriptHandler handler) { _endedHandler = std::move(handler); }
    void unregisterTouchEndedHandler() { _endedHandler = eng::ScriptHandler(); }

    // Calls the handler with the location truncated toward zero; nothing without one.
    void executeScriptFunc(const eng::ScriptHandler& handler, const eng::Point& location, int id);
    // Drops the oldest point of a trail of 3 or more.
    void erasureNail(int id);
    // The ribbon of one trail, as a list of triangles (three points each); empty under 3 points.
    std::vector<eng::Point> line(int id) const;
    // a + w (sin t, -cos t), t the direction from b to a: to its right for a positive w.
    static eng::Point triangle(const eng::Point& a, const eng::Point& b, float w);

    // For tests: the trail of a finger, oldest first, and whether the finger is down.
    std::vector<eng::Point> getTrail(int id) const;
    bool isFingerDown(int id) const;
    eng::ParticleSystem* getParticleSystem(int id) const;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    // Lifts the finger: its emitter stops and its ribbon goes, without a handler.
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;
    // The fingers down when it leaves the stage get no further phases: each is lifted there, as at a
    // cancel.
    void onExit() override;

    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) override;

private:
    static bool isTracked(int id) { return id >= 0 && id < kFingers; }
    void lift(int id);

    eng::ScriptHandler _beganHandler;
    eng::ScriptHandler _movedHandler;
    eng::ScriptHandler _endedHandler;
    std::array<std::array<eng::Point, kTrailPoints>, kFingers> _trails{};
    std::array<eng::RefPtr<eng::ParticleSystem>, kFingers> _particles;
    std::array<eng::PrimitiveCommand, kFingers> _ribbons;
    std::array<std::uint64_t, kFingers> _lengths{};
    int _erasePhase = 0;
    // Bit id + 1 is set while finger id is down.
    std::uint32_t _active = 0;
};
