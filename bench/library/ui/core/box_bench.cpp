#include "bench/support/measure.h"
#include "engine/render/renderer.h"
#include "ui/core/qz_hbox.h"

namespace {

constexpr int kAdds = 1'000;
constexpr int kIdleFrames = 10;

// A horizontal box that counts how often it places each axis.
class CountingBox : public QZHBox {
public:
    void updateLayoutX() override {
        ++placementsX;
        QZHBox::updateLayoutX();
    }
    void updateLayoutY() override {
        ++placementsY;
        QZHBox::updateLayoutY();
    }
    long placementsX = 0;
    long placementsY = 0;
};

// 1,000 children added to a box, then one frame and ten idle ones. Goal: each axis placed once in the
// first frame ("placementsX", "placementsY" 1), and not at all in the idle ones ("idlePlacements" 0).
void ThousandAddsToABox(benchmark::State& state) {
    long placementsX = 0;
    long placementsY = 0;
    long idle = 0;
    eng::Renderer renderer;
    for (auto _ : state) {
        auto box = eng::makeRef<CountingBox>();
        box->init(QZHAlignmentCenter, QZVAlignmentCenter, 1, {});
        // A change of the control's state lays a box out in full; the initialisation makes some.
        box->placementsX = box->placementsY = 0;
        for (int index = 0; index < kAdds; ++index) {
            eng::Node* child = eng::Node::create();
            child->setContentSize({static_cast<float>(index % 7), static_cast<float>(index % 5)});
            box->addChild(child);
        }
        box->visit(renderer, {}, true);
        placementsX = box->placementsX;
        placementsY = box->placementsY;
        for (int frame = 0; frame < kIdleFrames; ++frame) {
            box->visit(renderer, {}, false);
        }
        idle = box->placementsX + box->placementsY - placementsX - placementsY;
        renderer.render();
        eng::drainAutoreleasePool();
    }
    state.counters["placementsX"] = static_cast<double>(placementsX);
    state.counters["placementsY"] = static_cast<double>(placementsY);
    state.counters["idlePlacements"] = static_cast<double>(idle);
}

BENCHMARK(ThousandAddsToABox)->Unit(benchmark::kMillisecond);

} // namespace
