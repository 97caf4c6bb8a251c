/*
 * Checks that labels which do not change cost no layout, glyph or texture work when they are drawn
 * again. It builds a grid of labels under one root, draws a first frame so that their pending work
 * is done, and notes the counts. The timed frames follow, and the counters report the differences.
 * Last, a few labels change colour, to show that the layout count does react.
 */
#include "bench/support/measure.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/text/font_atlas_cache.h"
#include "tests/support/gl_context.h"
#include "ui/text/qz_label.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace {

constexpr int kLabels = 200;

textStyle styleOf(int index) {
    textStyle style;
    style.fontSize = 20;
    style.labelColor = {255, 255, 255};
    style.lineWidth = 2;
    style.lineColor = {0, 0, 0};
    // Even labels are underlined, and the same ones take the new outline below, so the two
    // features are measured together.
    style.IsUnderLine = index % 2 == 0;
    return style;
}

// Goal: an idle frame lays out, rasterises and uploads nothing: "layouts", "glyphsRasterised" and
// "texturesMade" of the idle frames all 0, while "layoutsAfterChange" is one for each label changed.
// Half of the labels outline with copies of their text, which is one texture each; all shorten to a width.
void IdleFrameOfTwoHundredLabels(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic({960, 640}));
    eng::RefPtr<eng::Node> root(eng::Node::create());
    std::vector<eng::RefPtr<QZLabel>> labels;
    for (int index = 0; index < kLabels; ++index) {
        eng::RefPtr<QZLabel> label(
            QZLabel::create("Label 中文 " + std::to_string(index), {}, styleOf(index)));
        label->setUseNewOutLine(index % 2 == 0);
        label->setShadow(2, {0, 0, 0}, kLabelShadowBoth, 45);
        label->setElipsisWidth(90);
        label->setElipsisEnabled(true);
        const int row = index / 10;
        // Ten columns of 96 points and twenty rows of 32 fill the 960 by 640 projection: label
        // 199, in row 19 and column 9, lands at 912, 624.
        label->setPosition(static_cast<float>(index % 10) * 96 + 48, static_cast<float>(row) * 32 + 16);
        root->addChild(label.get());
        labels.push_back(label);
    }
    const auto frame = [&] {
        root->visit(renderer, eng::AffineTransform::identity(), false);
        renderer.render();
        // Waits for the GPU, so that a frame's time includes its drawing.
        glFinish();
    };
    const auto layouts = [&] {
        long count = 0;
        for (const auto& label : labels) {
            count += label->getLayoutCount();
        }
        return count;
    };
    frame();
    // The size has to stay that of styleOf, or the glyph count would come from an atlas of another
    // size.
    eng::FontAtlas* atlas = eng::FontAtlasCache::getInstance()->getFontAtlas(kDefaultFontFile, 20);
    const long rasterised = atlas->getRasterisedCount();
    const long laidOut = layouts();
    // These pointers are only compared, not followed: a label whose texture has been replaced
    // shows another address.
    std::vector<eng::Texture2D*> textures;
    for (const auto& label : labels) {
        textures.push_back(label->getCurrentLabel()->getTexture());
    }
    for (auto _ : state) {
        frame();
    }
    long made = 0;
    for (std::size_t index = 0; index < labels.size(); ++index) {
        made += labels[index]->getCurrentLabel()->getTexture() != textures[index] ? 1 : 0;
    }
    state.counters["layouts"] = static_cast<double>(layouts() - laidOut);
    state.counters["glyphsRasterised"] = static_cast<double>(atlas->getRasterisedCount() - rasterised);
    state.counters["texturesMade"] = static_cast<double>(made);
    state.counters["drawCalls"] = static_cast<double>(renderer.getDrawnBatches());
    for (int index = 0; index < 10; ++index) {
        labels[index]->setColor({255, 0, 0});
    }
    // Read after the colours are set, so the difference holds just the layouts done by the two
    // frames. The second frame would push it above ten if a label laid itself out again without a
    // new change.
    const long beforeChange = layouts();
    frame();
    frame();
    state.counters["layoutsAfterChange"] = static_cast<double>(layouts() - beforeChange);
    // The vector and the root both hold the labels, so both let go before the font atlases and
    // programs are destroyed.
    labels.clear();
    root = nullptr;
    eng::FontAtlasCache::destroyInstance();
    eng::GLProgramCache::getInstance()->purge();
}

BENCHMARK(IdleFrameOfTwoHundredLabels)->Unit(benchmark::kMillisecond);

} // namespace
