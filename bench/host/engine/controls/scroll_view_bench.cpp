#include "bench/support/measure.h"
#include "engine/controls/scroll_view.h"
#include "tests/support/gl_context.h"

namespace {

constexpr int kRows = 100;
constexpr int kItems = 100;
constexpr float kRowHeight = 20;

long visits = 0;

// Counts its visits.
class Item : public eng::Node {
public:
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parent, bool changed) override {
        ++visits;
        Node::visit(renderer, parent, changed);
    }
};

// Goal: "visited" the items of the rows in view, 6 rows of 100 (5 whole and a part), of "items" 10,000:
// a list of 100x100 points onto 100 rows of 20 points, each row a scroll view of its own holding 100
// items; rows wholly outside the list are not visited.
void ClippedRowsAreNotVisited(benchmark::State& state) {
    support::useGLContext();
    eng::RefPtr<eng::ScrollView> list = eng::ScrollView::create({100, 100});
    list->setContentSize({100, kRows * kRowHeight});
    for (int row = 0; row < kRows; ++row) {
        eng::ScrollView* line = eng::ScrollView::create({100, kRowHeight});
        line->setTouchEnabled(false);
        line->setPosition(0, static_cast<float>(row) * kRowHeight);
        for (int item = 0; item < kItems; ++item) {
            line->getContainer()->addChild(eng::makeRef<Item>().get());
        }
        list->getContainer()->addChild(line);
    }
    list->setContentOffset({0, -990});
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic({100, 100}));
    long frames = 0;
    visits = 0;
    for (auto _ : state) {
        list->visit(renderer, eng::AffineTransform::identity(), frames == 0);
        renderer.render();
        ++frames;
    }
    state.counters["items"] = kRows * kItems;
    state.counters["visited"] = static_cast<double>(visits) / static_cast<double>(frames);
}
BENCHMARK(ClippedRowsAreNotVisited);

} // namespace
