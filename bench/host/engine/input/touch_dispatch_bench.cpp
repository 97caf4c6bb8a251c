/*
 * Checks that moving a claimed touch costs the same however many widgets listen. Each set of
 * widgets has its own dispatcher but shares the running scene, and its constructor sends the Began
 * event that lets one widget claim the finger. The timed part therefore consists of Moved events
 * alone.
 */
#include "bench/support/measure.h"
#include "engine/core/director.h"
#include "engine/input/touch_dispatch.h"

#include <vector>

namespace {

using Code = eng::EventTouch::EventCode;

// One finger claimed by the front-most of `count` widgets, each a node of the running scene with a
// swallowing one-by-one listener; one all-at-once listener besides.
class Widgets {
public:
    explicit Widgets(int count) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        for (int index = 0; index < count; ++index) {
            auto node = eng::makeRef<eng::Node>();
            scene->addChild(node.get());
            auto listener = eng::makeRef<eng::EventListenerTouchOneByOne>();
            listener->setSwallowTouches(true);
            // Returning true claims the touch, and since the listener swallows touches, the
            // listeners behind it do not get it.
            listener->onTouchBegan = [](eng::Touch*, eng::EventTouch*) { return true; };
            // The handler keeps this pointer, so a Widgets object must stay where it was built.
            listener->onTouchMoved = [this](eng::Touch*, eng::EventTouch*) { ++moves; };
            _dispatch.add(listener.get(), node.get(), 0);
            _nodes.push_back(std::move(node));
        }
        auto all = eng::makeRef<eng::EventListenerTouchAllAtOnce>();
        all->onTouchesMoved = [](const std::vector<eng::Touch*>&, eng::EventTouch*) {};
        _dispatch.add(all.get(), nullptr, 1);
        _dispatch.dispatch(Code::Began, _touch);
    }
    // The listeners go before the nodes they were registered with, and the scene is left without
    // this object's nodes.
    ~Widgets() {
        _dispatch.removeAll();
        for (const auto& node : _nodes) {
            node->removeFromParent();
        }
    }

    void move() {
        // The x coordinate follows the moves heard so far, cycling through 0 to 6, so that
        // successive moves differ in position.
        _touch.front()->moveTo({static_cast<float>(moves % 7), 0});
        _dispatch.dispatch(Code::Moved, _touch);
    }

    long moves = 0;

private:
    eng::TouchDispatch _dispatch;
    std::vector<eng::RefPtr<eng::Node>> _nodes;
    const std::vector<eng::RefPtr<eng::Touch>> _touch{eng::makeRef<eng::Touch>(0)};
};

// Goal: "ratio" about 1, a move with 10,000 widgets over one with 100. "allocations" counts those of
// one move.
void TouchMoveAmongWidgets(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    // The scene must be running before the widgets are built, because their constructor attaches
    // the nodes to the running scene.
    director->replaceScene(eng::makeRef<eng::Scene>().get());
    director->enterNextScene();
    Widgets many(10'000);
    Widgets few(100);
    bench::compare(
        state, [&] { many.move(); }, [&] { few.move(); });
    state.counters["allocations"] = static_cast<double>(bench::allocationsOf([&] { many.move(); }));
    // A dispatcher that delivered nothing would also give a ratio near 1, so the figures count
    // only if both claimants heard moves.
    if (many.moves == 0 || few.moves == 0) {
        state.SkipWithError("the claimant heard no move");
    }
}
BENCHMARK(TouchMoveAmongWidgets);

} // namespace
