#include "animation/spx/spx_frame_node.h"
#include "animation/spx/spx_manager.h"
#include "animation/spx/spx_sprite.h"
#include "bench/support/measure.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/library/animation/spx/hero_file.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <set>
#include <vector>

namespace {

constexpr const char* kHero = "Image/Model/hero/hero.sprite";
constexpr const char* kMage = "Image/Model/mage/hero.sprite";

// The hero and a copy of it in the package folder, with a GL context for their textures.
const support::TemporaryFolder& files() {
    static const support::TemporaryFolder* const folder = [] {
        support::useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        auto* made = new support::TemporaryFolder;
        made->write("Image/Public/empty.png", fixtures::png(1, 1, 4, std::string("\0\0\0\0", 4)));
        for (const char* where : {"Image/Model/hero/", "Image/Model/mage/"}) {
            made->write(std::string(where) + "hero.png", fixtures::png(4, 2, 4, spx_test::heroPixels()));
            made->write(std::string(where) + "hero.sprite", SpxFileWriter::write(spx_test::heroFile()));
        }
        eng::FileUtils::getInstance()->setPackagePath(made->path());
        return made;
    }();
    return *folder;
}

// 1,000 nodes of one file. Goal: one read ("reads" 1) and one texture for each bitmap
// ("texturesPerBitmap" 1).
void ThousandNodesOfOneFile(benchmark::State& state) {
    files();
    std::size_t reads = 0;
    double texturesPerBitmap = 0;
    for (auto _ : state) {
        const std::size_t before = eng::TextureCache::getInstance()->getTextureCount();
        std::vector<eng::RefPtr<SPX_Sprite>> nodes;
        std::set<const SPX_Data*> data;
        for (int index = 0; index < 1'000; ++index) {
            nodes.emplace_back(SPX_Manager::CreateSpriteBySprite(kHero, false));
            data.insert(nodes.back()->getData());
        }
        reads = data.size();
        const std::size_t made = eng::TextureCache::getInstance()->getTextureCount() - before;
        texturesPerBitmap = static_cast<double>(made) / static_cast<double>((*data.begin())->bitmaps.size());
        nodes.clear();
        eng::drainAutoreleasePool();
        SPX_Manager::DeleteAll();
        eng::TextureCache::getInstance()->removeUnusedTextures();
    }
    state.counters["reads"] = static_cast<double>(reads);
    state.counters["texturesPerBitmap"] = texturesPerBitmap;
}

// 500 nodes playing a frame of 8 tiles cut from one image. Goal: fewer than 10 draw calls a frame
// ("drawCalls").
void FiveHundredPlayingNodes(benchmark::State& state) {
    files();
    auto root = eng::makeRef<eng::Node>();
    for (int index = 0; index < 500; ++index) {
        SPX_Sprite* node = SPX_Manager::CreateSpriteBySprite(kHero, false);
        node->SetAction("row");
        node->setPosition({static_cast<float>(index % 32), static_cast<float>(index % 64)});
        root->addChild(node);
    }
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic({64, 64}));
    long drawCalls = 0;
    for (auto _ : state) {
        for (const auto& child : root->getChildren()) {
            static_cast<SPX_Sprite*>(child.get())->NextFrame();
        }
        root->visit(renderer, {}, true);
        renderer.render();
        drawCalls = renderer.getDrawnBatches();
    }
    state.counters["drawCalls"] = static_cast<double>(drawCalls);
}

// Nodes that wait for a file whose textures have come, served in one walk.
void serveWaiting(int count) {
    SPX_Data* mage = SPX_Manager::findData(kMage);
    mage->loaded = false;
    std::vector<eng::RefPtr<SPX_Sprite>> nodes;
    for (int index = 0; index < count; ++index) {
        nodes.emplace_back(SPX_Manager::CreateSprite(kHero));
        nodes.back()->setSource(kMage, true, false);
    }
    mage->loaded = true;
    SPX_Manager::CreateDataByAsync();
    benchmark::DoNotOptimize(nodes.back()->getData());
    nodes.clear();
    eng::drainAutoreleasePool();
}

// 2,000 nodes waiting for a file against 200. Goal: "ratio" at most 12, so the walk is not quadratic.
void TenTimesTheWaitingNodes(benchmark::State& state) {
    files();
    // The data of both files, cached once: the mage's stays unloaded until the walk.
    const eng::RefPtr<SPX_Sprite> keeper(SPX_Manager::CreateSpriteBySprite(kHero, false));
    const eng::RefPtr<SPX_Sprite> mage(SPX_Manager::CreateSpriteBySprite(kMage, false));
    bench::compare(
        state, [] { serveWaiting(2'000); }, [] { serveWaiting(200); });
}

// One node over 10,000 frames of an action whose largest frame has 8 tiles. Goal: at most 8 sprites made
// ("spritesMade"), and no rebuild when a frame is drawn again unchanged ("idleRebuilds" 0).
void TenThousandFrames(benchmark::State& state) {
    files();
    long made = 0;
    long idle = 0;
    for (auto _ : state) {
        const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
        node->SetAction("row");
        SPX_FrameNode* frames = node->getFrameNode();
        idle = 0;
        for (int frame = 0; frame < 10'000; ++frame) {
            node->NextFrame();
            node->Render();
            const long rebuilds = frames->getRebuilds();
            node->Render();
            idle += frames->getRebuilds() - rebuilds;
        }
        made = frames->getSpritesMade();
        eng::drainAutoreleasePool();
    }
    state.counters["spritesMade"] = static_cast<double>(made);
    state.counters["idleRebuilds"] = static_cast<double>(idle);
}

BENCHMARK(ThousandNodesOfOneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(FiveHundredPlayingNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(TenTimesTheWaitingNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(TenThousandFrames)->Unit(benchmark::kMillisecond);

} // namespace
