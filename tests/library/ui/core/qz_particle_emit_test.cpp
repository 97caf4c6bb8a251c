/*
 * Checks an action that wraps another one and, on a particle system, turns the gravity along the
 * motion the inner action causes. After each step the new gravity is the distance moved,
 * multiplied by the length of the old gravity. The tests start the wrapper on a target, step it by
 * hand and read the gravity or the position back. On a plain node only the inner motion is left.
 */
#include "ui/core/qz_particle_emit.h"

#include "engine/actions/interval_actions.h"
#include "engine/effects/particle_system.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ParticleEmit : public support::SceneDrawing {
protected:
    static eng::RefPtr<eng::ParticleSystem> system(eng::Point gravity) {
        eng::ParticleSystem::Settings settings;
        settings.gravity = gravity;
        return eng::RefPtr<eng::ParticleSystem>(eng::ParticleSystem::createWithSettings(settings));
    }
};

// Moves its target by a fixed step at each step, for as many steps as it is given.
class Steps : public eng::ActionInterval {
public:
    // The duration of 1 plays no part, since both the end and the steps are decided by the list of
    // moves.
    Steps(std::vector<eng::Point> moves) : ActionInterval(1), _moves(std::move(moves)) {}
    bool isDone() const override { return _next == _moves.size(); }
    // The time is ignored. The index isn't checked, so callers must stop once isDone reports true.
    void step(float) override {
        const eng::Point at = getTarget()->getPosition();
        getTarget()->setPosition({at.x + _moves[_next].x, at.y + _moves[_next].y});
        ++_next;
    }

private:
    std::vector<eng::Point> _moves;
    std::size_t _next = 0;
};

TEST_F(ParticleEmit, TheGravityTurnsAlongEachStepScaledByItsOldLength) {
    struct Case {
        eng::Point gravity;
        std::vector<eng::Point> moves;
        std::vector<eng::Point> gravities;
    };
    // The length 100 times the move (2, 0) gives (200, 0), and its length 200 times (1, 1) gives
    // (200, 200): the move is not normalised. In the second case a step without motion makes the
    // gravity zero, and from a length of zero no later move can bring it back.
    for (const Case& c : {Case{{0, -100}, {{2, 0}, {1, 1}}, {{200, 0}, {200, 200}}},
                          Case{{0, -100}, {{0, 0}, {3, 4}}, {{0, 0}, {0, 0}}}}) {
        const auto target = system(c.gravity);
        const eng::RefPtr<QZParticleEmit> emit(
            QZParticleEmit::create(eng::autoreleased(eng::makeRef<Steps>(c.moves))));
        ASSERT_NE(emit, nullptr);
        emit->startWithTarget(target.get());
        for (std::size_t step = 0; step < c.moves.size(); ++step) {
            EXPECT_FALSE(emit->isDone());
            emit->step(0.1F);
            EXPECT_EQ(target->getGravity(), c.gravities[step]) << step;
        }
        EXPECT_TRUE(emit->isDone());
    }
}

TEST_F(ParticleEmit, AGravityThatWouldOverflowStaysFiniteAlongTheMotion) {
    const auto target = system({0, -100});
    const eng::RefPtr<QZParticleEmit> emit(QZParticleEmit::create(eng::MoveBy::create(1, {600, 0})));
    // The length is 1e38 after 36 such steps, and the next would pass the largest float, about
    // 3.4e38. The frames after that test the limit. The y of 0 matters too, because infinity times
    // zero is not a number.
    emit->startWithTarget(target.get());
    // Ten points a frame multiply the length tenfold at each of sixty frames.
    for (int frame = 0; frame < 60; ++frame) {
        emit->step(1.0F / 60);
        const eng::Point gravity = target->getGravity();
        ASSERT_TRUE(std::isfinite(gravity.x) && std::isfinite(gravity.y)) << frame;
    }
    EXPECT_GT(target->getGravity().x, 1e38F);
    EXPECT_EQ(target->getGravity().y, 0);
}

TEST_F(ParticleEmit, OnAnotherNodeItOnlyRunsTheInnerActionAndItsReverseUndoesIt) {
    auto node = eng::makeRef<eng::Node>();
    const eng::RefPtr<QZParticleEmit> emit(QZParticleEmit::create(eng::MoveBy::create(1, {10, 0})));
    emit->startWithTarget(node.get());
    emit->step(0);
    emit->step(1);
    EXPECT_EQ(node->getPosition(), (eng::Point{10, 0}));
    EXPECT_TRUE(emit->isDone());

    // The reverse is a new action that starts from where the first one left the node, so it needs
    // the move to 10 to be finished.
    const eng::RefPtr<QZParticleEmit> back(emit->reverse());
    ASSERT_NE(back, nullptr);
    back->startWithTarget(node.get());
    back->step(0);
    back->step(1);
    EXPECT_EQ(node->getPosition(), (eng::Point{0, 0}));
    ASSERT_NE(emit->clone(), nullptr);
    // The inner action keeps its own target and progress, so a clone needs an inner action of its
    // own.
    EXPECT_NE(emit->clone()->getIntervalAction(), emit->getIntervalAction());
    EXPECT_EQ(QZParticleEmit::create(nullptr), nullptr);
}

TEST_F(ParticleEmit, ScriptsWrapAMoveAndRunItOnASystem) {
    // Scripts get nil for a missing inner action, just as C++ gets a null pointer, and can build
    // the wrapper through create alone.
    EXPECT_EQ(support::runLua(R"(
        local none = QZParticleEmit:create(nil)
        local emit = QZParticleEmit:create(eng.MoveBy:create(1, {x = 5, y = 0}))
        return tostring(none) .. ' ' .. tostring(emit ~= nil) .. ' ' .. tostring(QZParticleEmit.new))"),
              "nil true nil");
}

} // namespace
