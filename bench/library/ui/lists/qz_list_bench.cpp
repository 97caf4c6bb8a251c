#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/core/director.h"
#include "engine/render/gl_view.h"
#include "engine/render/program_names.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/gl_context.h"
#include "ui/lists/qz_list.h"

#include <array>
#include <cstdint>

namespace {

using bench::kDesign;
constexpr eng::Size kView{300, 400};
constexpr eng::Size kCell{300, 40};

void runningScene() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView::getInstance()->setFrameSize(kDesign);
    director->setGLView(eng::GLView::getInstance());
    director->replaceScene(eng::makeRef<eng::Scene>().get());
    director->enterNextScene();
}

eng::RefPtr<eng::Texture2D> plainTexture(std::uint8_t shade) {
    constexpr std::size_t kTexels = 64;
    std::array<std::uint8_t, kTexels * 4> texels{};
    texels.fill(shade);
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 8, 8, {8, 8});
    return texture;
}

// A vertical list of `count` items, each a background of one texture with an icon of another on it, so
// that every item in view costs draw calls of its own.
eng::RefPtr<QZList> listOf(int count, eng::Texture2D* background, eng::Texture2D* icon) {
    QZArray* items = QZArray::create();
    for (int index = 0; index < count; ++index) {
        eng::Sprite* back = eng::Sprite::createWithTexture(background);
        back->setAnchorPoint({0, 0});
        back->setScale(kCell.height / 8);
        eng::Sprite* mark = eng::Sprite::createWithTexture(icon);
        mark->setPosition(20, 20);
        back->addChild(mark);
        items->addObject(back);
    }
    eng::RefPtr<QZList> list(QZList::create(items, kView, kCell, 1));
    list->setAnchorPoint({0, 0});
    list->setPosition({10, 10});
    eng::Director::getInstance()->getRunningScene()->addChild(list.get());
    return list;
}

long drawCallsOf(QZList& list, eng::Renderer& renderer) {
    list.visit(renderer, eng::AffineTransform::identity(), true);
    renderer.render();
    glFinish();
    return renderer.getDrawnBatches();
}

// Goal: the same "drawCalls100" and "drawCalls1000" at the top and in the middle of the list: only the
// cells in view are drawn, whatever the number of items.
void DrawCallsOfAHundredAndAThousandItems(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    runningScene();
    const auto background = plainTexture(200);
    const auto icon = plainTexture(90);
    const auto small = listOf(100, background.get(), icon.get());
    const auto large = listOf(1000, background.get(), icon.get());
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic(kDesign));
    glViewport(0, 0, 1, 1);
    long calls100 = 0;
    long calls1000 = 0;
    for (auto _ : state) {
        small->setCurrentIndex(50, false, true);
        large->setCurrentIndex(500, false, true);
        calls100 = drawCallsOf(*small, renderer);
        calls1000 = drawCallsOf(*large, renderer);
    }
    state.counters["drawCalls100"] = static_cast<double>(calls100);
    state.counters["drawCalls1000"] = static_cast<double>(calls1000);
    state.counters["cellsInUse1000"] = static_cast<double>(large->getTableView()->getCellsInUse().size());
    small->removeFromParent();
    large->removeFromParent();
    eng::drainAutoreleasePool();
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(DrawCallsOfAHundredAndAThousandItems);

// A list of 1,000 items scrolled once from end to end to warm up, then again in steps of 7 points.
// Goal: "cellsMadeAfterWarmUp" 0, and as many "allocationsPerStep" after warm-up as before none: cells
// and the items' moves between them take no memory of their own.
void ScrollingAThousandItems(benchmark::State& state) {
    runningScene();
    const auto background = plainTexture(200);
    const auto icon = plainTexture(90);
    const auto list = listOf(1000, background.get(), icon.get());
    QZTableView* table = list->getTableView();
    const float top = table->minContainerOffset().y;
    const auto scrollThrough = [&] {
        for (float y = top; y <= 0; y += 7) {
            table->setContentOffset({0, y});
        }
    };
    scrollThrough();
    eng::drainAutoreleasePool();
    const auto cells = [&] { return std::ssize(table->getCellsInUse()) + table->getFreeCellCount(); };
    const long warm = cells();
    long allocations = 0;
    for (auto _ : state) {
        allocations = bench::allocationsOf(scrollThrough);
        eng::drainAutoreleasePool();
    }
    const double steps = (0 - top) / 7 + 1;
    state.counters["cellsAfterWarmUp"] = static_cast<double>(warm);
    state.counters["cellsMadeAfterWarmUp"] = static_cast<double>(cells() - warm);
    state.counters["allocationsPerStep"] = static_cast<double>(allocations) / steps;
    list->removeFromParent();
    eng::drainAutoreleasePool();
}
BENCHMARK(ScrollingAThousandItems)->Unit(benchmark::kMillisecond);

} // namespace
