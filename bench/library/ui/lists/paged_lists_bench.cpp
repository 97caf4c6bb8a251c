#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/core/array.h"
#include "engine/core/director.h"
#include "engine/render/gl_view.h"
#include "engine/render/program_names.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/gl_context.h"
#include "ui/lists/qz_page_tile_list.h"
#include "ui/lists/qz_page_view.h"

#include <functional>

namespace {

using bench::kDesign;
constexpr int kFewItems = 300;
constexpr int kManyItems = 30'000;
// Pages of 3 rows x 4 columns, 240x200 cells, in a view of the design area.
constexpr int kRows = 3;
constexpr int kColumns = 4;
constexpr int kPages = 5;

eng::RefPtr<eng::Texture2D> whiteTexture() {
    const std::uint8_t texels[64 * 4] = {255};
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels, sizeof texels, eng::PixelFormat::RGBA8888, 8, 8, {8, 8});
    return texture;
}

// That many sprites of one texture.
eng::RefPtr<eng::Array> itemsOf(int count, eng::Texture2D* texture) {
    eng::RefPtr<eng::Array> items(eng::makeRef<eng::Array>());
    for (int index = 0; index < count; ++index) {
        items->addObject(eng::Sprite::createWithTexture(texture));
    }
    return items;
}

struct Figures {
    long attached = 0;
    long drawCalls = 0;
};

// The nodes that a list has attached, and the draw calls of its frame, after two page turns.
using MakeList = std::function<eng::RefPtr<QZPagedGrid>(eng::Array*)>;
Figures figuresOf(const MakeList& make, int count, eng::Texture2D* texture, eng::Renderer& renderer) {
    const eng::RefPtr<eng::Array> items = itemsOf(count, texture);
    const eng::RefPtr<QZPagedGrid> list = make(items.get());
    list->updateScrollPosition(-kDesign.width);
    list->updateScrollPosition(-kDesign.width);
    list->visit(renderer, eng::AffineTransform::identity(), true);
    renderer.render();
    eng::drainAutoreleasePool();
    return {list->getScrollLayer()->getChildrenCount(), renderer.getDrawnBatches()};
}

void measure(benchmark::State& state, const MakeList& make) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    eng::GLView::getInstance()->setFrameSize(kDesign);
    eng::Director::getInstance()->setGLView(eng::GLView::getInstance());
    const auto texture = whiteTexture();
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic(kDesign));
    glViewport(0, 0, 1, 1);
    Figures few;
    Figures many;
    for (auto _ : state) {
        few = figuresOf(make, kFewItems, texture.get(), renderer);
        many = figuresOf(make, kManyItems, texture.get(), renderer);
    }
    state.counters["attachedFew"] = static_cast<double>(few.attached);
    state.counters["attachedMany"] = static_cast<double>(many.attached);
    state.counters["drawCallsFew"] = static_cast<double>(few.drawCalls);
    state.counters["drawCallsMany"] = static_cast<double>(many.drawCalls);
    eng::GLProgramCache::getInstance()->purge();
}

// A page view over 300 and over 30,000 items, turned to its third page. Goal: at most three pages of
// 12 attached ("attachedFew", "attachedMany" at most 36) and the same draw calls for both.
void PageViewOfFewAndManyItems(benchmark::State& state) {
    measure(state, [](eng::Array* items) {
        return eng::RefPtr<QZPagedGrid>(QZPageView::create(items, kDesign, kRows, kColumns, 0, false));
    });
}
BENCHMARK(PageViewOfFewAndManyItems)->Unit(benchmark::kMillisecond)->Iterations(3);

// A paged tile list of five pages handed all 300 or 30,000 items in place of its window, on its third
// page. Goal as above.
void PagedTileListOfFewAndManyItems(benchmark::State& state) {
    measure(state, [](eng::Array* items) {
        return eng::RefPtr<QZPagedGrid>(
            QZPageTileList::create(items, kDesign, kPages, kRows, kColumns, 0, false));
    });
}
BENCHMARK(PagedTileListOfFewAndManyItems)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
