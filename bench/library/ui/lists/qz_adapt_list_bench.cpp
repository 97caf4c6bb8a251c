#include "bench/support/measure.h"
#include "ui/lists/qz_adapt_list.h"

namespace {

constexpr eng::Size kView{300, 400};
constexpr int kSteps = 200;

// Rows of seven heights from 20 to 80 points.
eng::RefPtr<QZArray> rowsOf(int count) {
    eng::RefPtr<QZArray> items(QZArray::create());
    for (int row = 0; row < count; ++row) {
        eng::Node* item = eng::Node::create();
        item->setContentSize({kView.width, 20 + static_cast<float>(row % 7) * 10});
        items->addObject(item);
    }
    return items;
}

// Builds a list over the rows and scrolls it through one view's height, two points a step, about the
// middle of its content; snapping off, so every step is a scroll report.
void buildAndScroll(QZArray* items) {
    const eng::RefPtr<QZAdaptList> list(QZAdaptList::create(items, kView, 6, true));
    list->isAdaptCell(false);
    QZAdaptListContainer* container = list->getAdaptList();
    const float middle = container->minContainerOffset().y / 2;
    for (int step = 0; step < kSteps; ++step) {
        container->setContentOffset({0, middle + static_cast<float>(step) * 2});
    }
    benchmark::DoNotOptimize(container->getInShowCells());
    eng::drainAutoreleasePool();
}

// Goal: "ratio" at most 12, the time of a list of 5,000 rows over that of one of 500, each built and
// scrolled through a view's height: each scroll report walks the rows above the view once.
void TenTimesTheRowsOfAnAdaptiveList(benchmark::State& state) {
    const eng::RefPtr<QZArray> large = rowsOf(5'000);
    const eng::RefPtr<QZArray> small = rowsOf(500);
    bench::compare(
        state, [&] { buildAndScroll(large.get()); }, [&] { buildAndScroll(small.get()); });
}
BENCHMARK(TenTimesTheRowsOfAnAdaptiveList);

} // namespace
