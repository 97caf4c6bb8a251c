/*
 * Measures how much rebuilding a text field does when many insertions arrive between two drawings.
 * Each iteration makes a new field, attaches it to the IME, draws it, dispatches the insertions,
 * draws it again and takes the growth of the field's own counters.
 */
#include "bench/support/measure.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "ui/text/qz_text_input.h"

#include <GLES2/gl2.h>

namespace {

// Goal: "refreshes" 1 and "labelLayouts" 1: a hundred characters typed within one frame rebuild the
// field's display once, when it is drawn, and lay its text label out once.
void HundredInsertionsInOneFrame(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic({960, 640}));
    long refreshes = 0;
    long layouts = 0;
    for (auto _ : state) {
        const eng::RefPtr<QZTextInput> field(
            QZTextInput::create("Chat", support::plainSkin({300, 40}), nullptr, nullptr, 10, 10, 5, 5));
        field->ImeDelegate::attachWithIME();
        const auto frame = [&] {
            field->visit(renderer, eng::AffineTransform::identity(), true);
            renderer.render();
            glFinish();
        };
        // The new field's first drawing happens before the counters are read, so its cost stays
        // out of the result.
        frame();
        const long refreshesBefore = field->getRefreshCount();
        const long layoutsBefore = field->getLabel()->getLayoutCount();
        for (int index = 0; index < 100; ++index) {
            // Even indices insert a character of three UTF-8 bytes and odd ones the single byte
            // "a"; the length is in bytes, so the hundred insertions make 50 * 3 + 50 * 1 = 200
            // bytes.
            eng::dispatchInsertText(index % 2 ? "a" : "\xE4\xB8\xAD", index % 2 ? 1 : 3);
        }
        frame();
        // Assigned, not added up: the reported counters are those of the last iteration.
        refreshes = field->getRefreshCount() - refreshesBefore;
        layouts = field->getLabel()->getLayoutCount() - layoutsBefore;
        field->ImeDelegate::detachWithIME();
    }
    state.counters["refreshes"] = static_cast<double>(refreshes);
    state.counters["labelLayouts"] = static_cast<double>(layouts);
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(HundredInsertionsInOneFrame)->Iterations(3);

} // namespace
