/*
 * Builds a grid of labels that share one font atlas, then times redrawing them without any change.
 * Making the labels is timed separately, and one frame is drawn before the glyph count is noted,
 * so the loop starts with the glyphs in place. The counters afterwards show whether the unchanged
 * frames rasterised or allocated anything.
 */
#include "bench/support/measure.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/text/font_atlas_cache.h"
#include "engine/text/label.h"
#include "tests/support/gl_context.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace {

constexpr int kLabels = 200;

// 200 labels of one font and size, each with a text of its own from the same 26 letters and 10
// Chinese characters.
std::string textOf(int index) {
    static const std::u32string letters = U"abcdefghijklmnopqrstuvwxyz一二三四五六七八九十";
    std::string text;
    for (int place = 0; place < 12; ++place) {
        // Steps of 5 through 36 symbols do not repeat within 12 places. Label 0 takes 0, 5, 10 and
        // so on to 35, then wraps from 40 to 4, which gives "afkpuz五十ejot".
        const char32_t code = letters[(index * 7 + place * 5) % letters.size()];
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else {
            // Three-byte UTF-8, which fits code points from 0x800 to 0xFFFF: 一 is 0x4E00 and
            // becomes E4 B8 80. A letter outside that range and ASCII would need another branch.
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

// Goal: each glyph rasterised once across all labels, one draw call for all of them, and an unchanged
// frame that allocates and rasterises nothing.
void TwoHundredLabelsOfOneFont(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    eng::FileUtils::getInstance()->reset();
    const std::string font = eng::FontAtlasCache::getSystemFontFile();
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic({960, 640}));
    std::vector<eng::RefPtr<eng::Label>> labels;
    const auto frame = [&] {
        for (const auto& label : labels) {
            label->visit(renderer, eng::AffineTransform::identity(), false);
        }
        renderer.render();
        glFinish();
    };
    const double made = bench::secondsOf([&] {
        for (int index = 0; index < kLabels; ++index) {
            labels.emplace_back(eng::Label::create(textOf(index), font, 20));
            // Ten columns of 96 by twenty rows of 32 fill the 960 × 640 projection; label 57 goes
            // to (720, 176), the middle of its cell.
            const int column = index % 10;
            const int row = index / 10;
            labels.back()->setPosition(static_cast<float>(column) * 96 + 48,
                                       static_cast<float>(row) * 32 + 16);
        }
    });
    // A plain pointer to the atlas, used only while the labels and the cache still exist.
    eng::FontAtlas* atlas = labels.front()->getFontAtlas();
    frame();
    const long rasterised = atlas->getRasterisedCount();
    for (auto _ : state) {
        frame();
    }
    state.counters["glyphsRasterised"] = static_cast<double>(rasterised);
    // Only glyphs added since the first frame count here, so 0 means that the loop reused them
    // all.
    state.counters["rasterisedUnchanged"] = static_cast<double>(atlas->getRasterisedCount() - rasterised);
    state.counters["drawCalls"] = static_cast<double>(renderer.getDrawnBatches());
    state.counters["allocationsUnchanged"] = static_cast<double>(bench::allocationsOf(frame));
    state.counters["secondsToMakeAll"] = made;
    // The labels go first, before the atlas cache and the programs they draw with are torn down.
    labels.clear();
    eng::FontAtlasCache::destroyInstance();
    eng::GLProgramCache::getInstance()->purge();
}

BENCHMARK(TwoHundredLabelsOfOneFont)->Unit(benchmark::kMillisecond);

} // namespace
