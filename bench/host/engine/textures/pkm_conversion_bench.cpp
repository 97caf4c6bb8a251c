#include "bench/support/measure.h"
#include "engine/core/main_thread_queue.h"
#include "engine/files/file_utils.h"
#include "engine/images/image.h"
#include "engine/render/gl_program.h"
#include "engine/scene/sprite.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 2048;
constexpr int kSprites = 200;
constexpr int kIdleFrames = 120;
constexpr double kFrameBudget = 0.050;
// A conversion that has not ended by then is reported as an error.
constexpr auto kLongest = std::chrono::seconds(60);

double seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// A small scene of sprites of one image file, drawn frame after frame on the main thread, which also runs
// the main-thread queue as the director's frame does.
class Frames {
public:
    explicit Frames(const std::string& imageFile) {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        _texture = eng::TextureCache::getInstance()->addImage(imageFile);
        _root = eng::makeRef<eng::Node>();
        for (int index = 0; index < kSprites && _texture; ++index) {
            const int row = index / 20;
            auto sprite = eng::makeRef<eng::Sprite>();
            sprite->initWithTexture(_texture.get());
            sprite->setPosition(static_cast<float>(index % 20) * 3, static_cast<float>(row) * 6);
            _root->addChild(sprite.get());
        }
        _renderer.setProjection(eng::Renderer::orthographic({64, 64}));
        glViewport(0, 0, 64, 64);
    }
    ~Frames() {
        eng::TextureCache::destroyInstance();
        eng::GLProgramCache::getInstance()->purge();
    }
    bool drawsSomething() const { return static_cast<bool>(_texture); }

    // Draws frames until `done` holds; the longest time from the start of one frame to the next.
    template <class Predicate>
    Clock::duration runUntil(Predicate done) {
        Clock::duration longest{};
        Clock::time_point last = Clock::now();
        const Clock::time_point end = last + kLongest;
        while (!done() && last < end) {
            eng::runMainThreadTasks();
            _root->setRotation(static_cast<float>(++_count % 360));
            _root->visit(_renderer, eng::AffineTransform::identity(), false);
            _renderer.render();
            glFinish();
            const Clock::time_point now = Clock::now();
            longest = std::max(longest, now - last);
            last = now;
        }
        return longest;
    }
    long count() const { return _count; }

private:
    eng::RefPtr<eng::Texture2D> _texture;
    eng::RefPtr<eng::Node> _root;
    eng::Renderer _renderer;
    long _count = 0;
};

// Goal: no frame delayed by 50 ms while the texture cache converts a 2048 × 2048 JPEG image to ETC1 on
// its thread. "gapOfBudget" is the longest gap between frames meanwhile over 50 ms (below 1 meets the
// goal), "idleGapOfBudget" the same without a conversion; "conversionOfBudget" is the conversion's time,
// from saveToNewFormat() to the image's return to the main thread, over 50 ms, and "frames" the frames
// drawn meanwhile.
void PkmConversionBesideFrames(benchmark::State& state) {
    const support::TemporaryFolder folder;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setPackagePath(folder.path());
    std::string rgb(std::size_t{kSide} * kSide * 3, '\0');
    for (std::size_t index = 0; index < rgb.size(); ++index) {
        rgb[index] = static_cast<char>((index / 3 % kSide) ^ (index / 3 / kSide) ^ (index % 3 * 85));
    }
    folder.write("Image/bg.jpg", fixtures::jpeg(kSide, kSide, rgb));
    folder.write("Image/tile.png", fixtures::png(8, 8, 4, std::string(std::size_t{8} * 8 * 4, '\x7f')));
    const std::string copy = folder.path() + "Image/bg__.pkm";
    const auto image = eng::makeRef<eng::Image>();
    if (!image->initWithImageFile("Image/bg.jpg") || image->getWidth() != kSide) {
        return state.SkipWithError("the image does not decode");
    }
    Frames frames("Image/tile.png");
    if (!frames.drawsSomething()) {
        return state.SkipWithError("the scene's image does not load");
    }
    double idle = 0;
    double during = 0;
    double conversion = 0;
    long drawn = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        std::filesystem::remove(copy);
        idle = std::max(idle, seconds(frames.runUntil([&, start = frames.count()] {
                            return frames.count() - start >= kIdleFrames;
                        })));
        const long before = frames.count();
        const Clock::time_point start = Clock::now();
        image->retain();
        eng::TextureCache::saveToNewFormat(image.get());
        during = std::max(during, seconds(frames.runUntil([&] { return image->getReferenceCount() == 1; })));
        conversion = std::max(conversion, seconds(Clock::now() - start));
        drawn = frames.count() - before;
        if (image->getReferenceCount() != 1 || !std::filesystem::exists(copy)) {
            return state.SkipWithError("the conversion did not end with its file");
        }
    }
    files->reset();
    state.counters["gapOfBudget"] = during / kFrameBudget;
    state.counters["idleGapOfBudget"] = idle / kFrameBudget;
    state.counters["conversionOfBudget"] = conversion / kFrameBudget;
    state.counters["frames"] = static_cast<double>(drawn);
}
BENCHMARK(PkmConversionBesideFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
