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
#include "ui/lists/qz_tile_list.h"

namespace {

using bench::kDesign;
constexpr eng::Size kView{840, 440};
constexpr float kExtent = 100;
constexpr float kPerLine = 8;
constexpr float kGap = 5;
// Points of one scroll step, and the steps of one pass down and back up again.
constexpr float kStep = 7;
constexpr int kSteps = 400;

eng::RefPtr<eng::Texture2D> whiteTexture() {
    const std::uint8_t texels[64 * 4] = {255};
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels, sizeof texels, eng::PixelFormat::RGBA8888, 8, 8, {8, 8});
    return texture;
}

// A vertical tile list of `count` items, each a sprite of one texture, eight to a line, in the running
// scene.
class Bag {
public:
    Bag(int count, eng::Texture2D* texture) {
        auto* items = QZArray::createWithCapacity(count);
        for (int index = 0; index < count; ++index) {
            eng::Sprite* item = eng::Sprite::createWithTexture(texture);
            item->setScale(kExtent / 8);
            item->setContentSize({kExtent, kExtent});
            items->addObject(item);
        }
        list = eng::RefPtr<QZTileList>(QZTileList::create(items, kView, kExtent, kPerLine, kGap, false));
        eng::Director::getInstance()->getRunningScene()->addChild(list.get());
        container = list->getTileList();
        top = container->getContentOffset().y;
    }
    ~Bag() { list->removeFromParent(); }

    // Down the first 2,800 points of the content in steps, and back up.
    void pass() {
        for (int step = 0; step < kSteps; ++step) {
            const int along = step < kSteps / 2 ? step : kSteps - step;
            container->setContentOffset({0, top + kStep * static_cast<float>(along)});
        }
    }
    // Every cell the container holds, in use or free.
    std::size_t cells() const { return container->getUsedCells().size() + container->getFreeCellCount(); }

    eng::RefPtr<QZTileList> list;
    QZTileListContainer* container = nullptr;
    float top = 0;
};

void runningScene() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView::getInstance()->setFrameSize(kDesign);
    director->setGLView(eng::GLView::getInstance());
    director->replaceScene(eng::makeRef<eng::Scene>().get());
    director->enterNextScene();
}

// Goals: "liveCells" the same for 30,000 items as for 300 ("liveCellsOf300"); "ratio", a scroll step
// of the long list over one of the short, about 1; "cellsMadeAfterWarmUp" 0, and "allocationsPerStep"
// the allocations of a step of the long list once warm.
void ScrollThirtyThousandTilesAgainstThreeHundred(benchmark::State& state) {
    runningScene();
    const auto texture = whiteTexture();
    Bag many(30'000, texture.get());
    Bag few(300, texture.get());
    many.pass();
    few.pass();
    const std::size_t warm = many.cells();
    bench::compare(
        state, [&] { many.pass(); }, [&] { few.pass(); });
    state.counters["cellsMadeAfterWarmUp"] = static_cast<double>(many.cells() - warm);
    state.counters["allocationsPerStep"] =
        static_cast<double>(bench::allocationsOf([&] { many.pass(); })) / kSteps;
    many.container->setContentOffset({0, many.top + 1000});
    few.container->setContentOffset({0, few.top + 1000});
    state.counters["liveCells"] = static_cast<double>(many.container->getUsedCells().size());
    state.counters["liveCellsOf300"] = static_cast<double>(few.container->getUsedCells().size());
}
BENCHMARK(ScrollThirtyThousandTilesAgainstThreeHundred)->Unit(benchmark::kMillisecond);

// Goal: "drawCalls" the same for 30,000 items as for 300 ("drawCallsOf300").
void DrawThirtyThousandTilesAgainstThreeHundred(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    runningScene();
    const auto texture = whiteTexture();
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic(kDesign));
    glViewport(0, 0, 1, 1);
    const auto draw = [&](Bag& bag) {
        bag.list->visit(renderer, eng::AffineTransform::identity(), true);
        renderer.render();
        glFinish();
        return renderer.getDrawnBatches();
    };
    long fewCalls = 0;
    {
        Bag few(300, texture.get());
        few.container->setContentOffset({0, few.top + 1000});
        fewCalls = draw(few);
    }
    Bag many(30'000, texture.get());
    many.container->setContentOffset({0, many.top + 1000});
    long manyCalls = 0;
    for (auto _ : state) {
        manyCalls = draw(many);
    }
    state.counters["drawCallsOf300"] = static_cast<double>(fewCalls);
    state.counters["drawCalls"] = static_cast<double>(manyCalls);
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(DrawThirtyThousandTilesAgainstThreeHundred);

} // namespace
