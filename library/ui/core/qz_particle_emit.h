#pragma once

#include "engine/actions/action.h"
#include "engine/effects/particle_system.h"

// Runs an inner interval action on a particle system and turns the system's gravity after every step
// along the step's motion: the gravity becomes the displacement times the old gravity's length. Timing
// and completion are the inner action's. On any other node it only runs the inner action. Main thread.
class QZParticleEmit : public eng::ActionInterval {
public:
    // Null without an inner action.
    static QZParticleEmit* create(eng::ActionInterval* inner);
    ~QZParticleEmit() override;
    bool initWithAction(eng::ActionInterval* inner);
    void setIntervalAction(eng::ActionInterval* inner) { _inner = inner; }
    eng::ActionInterval* getIntervalAction() const { return _inner.get(); }

    QZParticleEmit* clone() const override;
    QZParticleEmit* reverse() const override;
    bool isDone() const override;
    void startWithTarget(eng::Node* target) override;
    void stop() override;
    // A gravity that would not be finite keeps the formula's direction at the largest finite length.
    void step(float elapsed) override;

private:
    eng::ParticleSystem* _system = nullptr;
    eng::RefPtr<eng::ActionInterval> _inner;
};
