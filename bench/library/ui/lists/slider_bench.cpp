/*
 * Checks whether moving a slider leaves engine objects or textures behind. Each benchmark builds a
 * slider over one small texture, from nine-patches in one and from sprites in the other, and hands
 * it to a shared loop that compares the engine's live counts before and after a run of value
 * changes. The GL context is set up first, since the textures are made in it.
 */
#include "bench/support/measure.h"
#include "engine/core/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/nine_patch.h"
#include "engine/scene/sprite.h"
#include "tests/support/gl_context.h"
#include "ui/lists/qz_slider.h"

#include <vector>

namespace {

constexpr int kValues = 10000;

eng::RefPtr<eng::Texture2D> whiteTexture() {
    // Sixteen texels of four bytes, all 255: an opaque white square of 4 by 4.
    const std::vector<std::uint8_t> texels(std::size_t{16} * 4, 255);
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 4, 4, {4, 4});
    return texture;
}

eng::NinePatch* patch(eng::Texture2D* texture, float width, float height) {
    // The inner rectangle starts at 1,1 and is 2 by 2, which leaves a border of one texel on each
    // side of the 4 by 4 texture.
    eng::NinePatch* made = eng::NinePatch::createWithTexture(texture, {{0, 0}, {4, 4}}, {{1, 1}, {2, 2}});
    made->setContentSize({width, height});
    return made;
}

// Sets `kValues` values across the range, and counts the engine objects and textures that are alive
// afterwards beyond those before, the autorelease pool not drained meanwhile.
void countWhileSetting(benchmark::State& state, QZSlider* slider) {
    long objects = 0;
    long textures = 0;
    for (auto _ : state) {
        const long objectsBefore = eng::Ref::getLiveCount();
        const long texturesBefore = eng::Texture2D::getLiveCount();
        for (int step = 0; step < kValues; ++step) {
            // The value runs from 0 to 100 and wraps: step 100 sets 100 and step 101 sets 0, a
            // jump back over the whole range.
            slider->setValue(static_cast<float>(step % 101));
        }
        // Read before the drain below, so that temporary objects which setValue leaves to the
        // autorelease pool count too.
        objects = eng::Ref::getLiveCount() - objectsBefore;
        textures = eng::Texture2D::getLiveCount() - texturesBefore;
        eng::drainAutoreleasePool();
    }
    // Goal: 0 and 0.
    state.counters["objectsMade"] = static_cast<double>(objects);
    state.counters["texturesMade"] = static_cast<double>(textures);
}

void SliderSetValueOfTheNinePatchForm(benchmark::State& state) {
    support::useGLContext();
    const auto texture = whiteTexture();
    const eng::RefPtr<QZSlider> slider(QZSlider::create(
        patch(texture.get(), 220, 20), patch(texture.get(), 200, 10), patch(texture.get(), 20, 30), {}));
    eng::drainAutoreleasePool();
    countWhileSetting(state, slider.get());
}
BENCHMARK(SliderSetValueOfTheNinePatchForm);

void SliderSetValueOfTheSpriteForm(benchmark::State& state) {
    support::useGLContext();
    const auto texture = whiteTexture();
    const eng::RefPtr<QZSlider> slider(QZSlider::create(eng::Sprite::createWithTexture(texture.get()),
                                                        eng::Sprite::createWithTexture(texture.get()),
                                                        eng::Sprite::createWithTexture(texture.get())));
    eng::drainAutoreleasePool();
    countWhileSetting(state, slider.get());
}
BENCHMARK(SliderSetValueOfTheSpriteForm);

} // namespace
