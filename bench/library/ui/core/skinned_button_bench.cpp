/*
 * Checks that skinned buttons sharing one texture are batched together. A grid of 200 is drawn in
 * the timed loop and its batch count stored; a tab bar of 20 is then drawn once, untimed, with the
 * same renderer, texture and skin recipe.
 */
#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/render/program_names.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/nine_patch.h"
#include "tests/support/gl_context.h"
#include "ui/core/qz_button.h"
#include "ui/core/qz_tab_bar.h"

#include <vector>

namespace {

using bench::kDesign;

// Goal: "drawCalls" 1 for 200 skinned buttons whose skins share one texture, and for a tab bar of 20.
void TwoHundredSkinnedButtonsOfOneTexture(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    const std::uint8_t texels[64 * 4] = {255};
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels, sizeof texels, eng::PixelFormat::RGBA8888, 8, 8, {8, 8});
    // Each call makes a new patch, since a node can have only one parent; the texture is what they
    // share. The centre of 4 by 4 leaves a border of 2 on each side of the 8 by 8 image.
    const auto skin = [&] {
        eng::NinePatch* patch =
            eng::NinePatch::createWithTexture(texture.get(), {{0, 0}, {8, 8}}, {{2, 2}, {4, 4}});
        patch->setContentSize({40, 20});
        return patch;
    };
    const auto root = eng::makeRef<eng::Node>();
    for (int index = 0; index < 200; ++index) {
        // A pitch of 45 by 25 keeps skins of 40 by 20 apart by 5: button 199 is at (875, 235).
        const int column = index % 20;
        const int row = index / 20;
        QZButton* button = QZButton::create(nullptr, skin());
        button->setPosition(static_cast<float>(column * 45 + 20), static_cast<float>(row * 25 + 10));
        root->addChild(button);
    }
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic(kDesign));
    glViewport(0, 0, 1, 1);
    for (auto _ : state) {
        root->visit(renderer, eng::AffineTransform::identity(), true);
        renderer.render();
        glFinish();
    }
    // Read before the tab bar is drawn, because that uses the same renderer.
    state.counters["drawCalls"] = static_cast<double>(renderer.getDrawnBatches());

    std::vector<eng::Node*> tabs;
    for (int index = 0; index < 20; ++index) {
        tabs.push_back(QZButton::create(nullptr, skin()));
    }
    const eng::RefPtr<QZTabBar> bar(QZTabBar::create(tabs, QZTabBarHorizontal, false));
    bar->setCurrentIndex(3, false);
    bar->visit(renderer, eng::AffineTransform::identity(), true);
    renderer.render();
    state.counters["tabBarDrawCalls"] = static_cast<double>(renderer.getDrawnBatches());
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(TwoHundredSkinnedButtonsOfOneTexture);

} // namespace
