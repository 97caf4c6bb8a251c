// Reads hostile particle files. A file that does not load gives null; one that loads runs through odd
// steps of time, stops and resets, and is drawn, and never holds more particles than it allows.

#include "engine/effects/particle_system.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/textures/texture_cache.h"
#include "require.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <fstream>
#include <limits>

namespace {

// Made at the first call, so the one-time setup and every run's write share one folder.
const support::TemporaryFolder& folder() {
    static const support::TemporaryFolder made;
    return made;
}

// All steps go to the same system in this order, so each one meets the state the step before it
// left, and the NaN comes last, right before the stop.
constexpr float kSteps[] = {0, 1.0F / 60, 0.25F, 3, -1, 1e30F, std::numeric_limits<float>::quiet_NaN()};

void play(eng::ParticleSystem& system, eng::Renderer& renderer) {
    // The limit is read once before any step, so the count is held to the value the file gave.
    const int most = system.getSettings().maxParticles;
    system.setPosition({16, 16});
    for (const float step : kSteps) {
        system.update(step);
        require(system.getParticleCount() <= most, "no more particles live than the file allows");
        system.visit(renderer, {}, true);
        renderer.render();
    }
    system.stopSystem();
    system.update(1);
    system.resetSystem();
    // Counted straight after the reset, before the next update has a chance to emit again.
    require(system.getParticleCount() == 0, "a reset leaves no particle");
    system.update(0.5F);
    system.visit(renderer, {}, true);
    renderer.render();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // Set up on the first input and kept for all later ones. The GL context comes first, since
    // shaders can be compiled only with a current context.
    static eng::Renderer* const renderer = [] {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        eng::FileUtils::getInstance()->setPackagePath(folder().path());
        // A picture that a file may name.
        std::ofstream(folder().path() + "dot.png", std::ios::binary) << "not a picture";
        auto* made = new eng::Renderer();
        made->setProjection(eng::Renderer::orthographic({32, 32}));
        return made;
    }();
    const std::string path = "input.json";
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before it is loaded.
    std::ofstream(folder().path() + path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Each input is written under the same name, so paths remembered from the run before are
    // dropped.
    eng::FileUtils::getInstance()->removeAllFullPathCache();
    {
        // The block ends this reference before the clean-up below.
        const eng::RefPtr<eng::ParticleSystem> system(eng::ParticleSystem::create(path));
        if (system) {
            play(*system, *renderer);
        }
    }
    // The pool is drained before the textures are purged: an object still waiting in it could hold
    // a texture, which would then count as used.
    eng::drainAutoreleasePool();
    eng::TextureCache::getInstance()->removeUnusedTextures();
    return 0;
}
