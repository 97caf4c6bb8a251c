/*
 * Checks that rebuilding a rich text again and again does not pile up engine objects, textures or
 * Lua handlers. One rich text with a Lua callback gets new markup, is drawn and has its leftovers
 * drained on every rebuild. The baselines are taken after a first rebuild, so what that one loads
 * for good is not counted as growth.
 */
#include "bench/support/measure.h"
#include "engine/core/ref.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/script/lua_convert.h"
#include "engine/script/lua_engine.h"
#include "engine/text/font_atlas_cache.h"
#include "engine/textures/texture_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "ui/text/qz_rich_text.h"

#include <GLES2/gl2.h>

#include <string>

namespace {

constexpr int kCalls = 1000;

// Tappable runs that wrap, an outline, a picture that taps and a row break.
std::string markupOf(int index) {
    // The index in the first DATA makes each markup differ from the one before it within a pass.
    return "<FONT DATA=\"link" + std::to_string(index) +
           "\" COLOR=\"#ff0000\">a link that wraps over rows</FONT><BR/><FONT STROKEWIDTH=\"2\">outlined"
           "</FONT><IMG DATA=\"picture\" WIDTH=\"20\" HEIGHT=\"20\"/>";
}

// Goal: "objects", "textures" and "handlers", the live objects, textures and handler ids after 1,000
// calls of setText less those after the first, all 0. Each rebuild is drawn.
void ThousandRebuildsOfARichText(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic({960, 640}));
    eng::LuaEngine* engine = eng::LuaEngine::getInstance();
    lua_State* lua = engine->getMainState();
    support::runLua("function onData(map) end");
    lua_getglobal(lua, "onData");
    // Reads the function that the lookup just pushed on top of the stack. The dereference relies
    // on onData having been defined above, and the pop that follows leaves the stack as it was.
    eng::ScriptHandler handler = *eng::Convert<eng::ScriptHandler>::read(lua, -1);
    lua_pop(lua, 1);
    textStyle style;
    style.fontSize = 20;
    style.labelColor = {255, 255, 255};
    eng::RefPtr<QZRichText> rich(QZRichText::create(std::move(handler), markupOf(0), style, {120, 0}));
    const auto rebuild = [&](int index) {
        rich->setText(markupOf(index));
        rich->visit(renderer, eng::AffineTransform::identity(), true);
        renderer.render();
        // Without this drain, autoreleased objects of earlier rebuilds would still be alive when
        // the counts are read.
        eng::drainAutoreleasePool();
    };
    rebuild(0);
    glFinish();
    const long objects = eng::Ref::getLiveCount();
    const long textures = eng::Texture2D::getLiveCount();
    const long handlers = engine->getHandlerCount();
    for (auto _ : state) {
        for (int index = 1; index <= kCalls; ++index) {
            rebuild(index);
        }
        glFinish();
    }
    state.counters["objects"] = static_cast<double>(eng::Ref::getLiveCount() - objects);
    state.counters["textures"] = static_cast<double>(eng::Texture2D::getLiveCount() - textures);
    state.counters["handlers"] = static_cast<double>(engine->getHandlerCount() - handlers);
    state.counters["rows"] = static_cast<double>(rich->getContainer()->getChildrenCount());
    // The rich text goes first, and the drain frees what it left in the pool, before the caches it
    // drew from are destroyed.
    rich = nullptr;
    eng::drainAutoreleasePool();
    eng::TextureCache::destroyInstance();
    eng::FontAtlasCache::destroyInstance();
    eng::GLProgramCache::getInstance()->purge();
}

// The counters are read after both iterations, so they cover 2,000 rebuilds since the baseline.
BENCHMARK(ThousandRebuildsOfARichText)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
