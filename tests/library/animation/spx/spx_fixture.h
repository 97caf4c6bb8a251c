#pragma once

#include "animation/spx/spx_manager.h"
#include "animation/spx/spx_sprite.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/files/file_utils.h"
#include "engine/script/lua_engine.h"
#include "engine/textures/texture_cache.h"
#include "resources/texture_manager.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/library/animation/spx/hero_file.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace spx_test {

// A package folder with the placeholder image and the hero under Image/Model/hero/.
class SpxFiles : public testing::Test {
protected:
    static constexpr const char* kHero = "Image/Model/hero/hero.sprite";

    void SetUp() override {
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        folder.write("Image/Public/empty.png", fixtures::png(1, 1, 4, std::string("\0\0\0\0", 4)));
        writeHero("Image/Model/hero/");
    }
    // The Lua state, the caches with the answers of their loads and the autorelease pool go first, with
    // the nodes that scripts, loads and the tests hold, so that the cache of files drops every file.
    void TearDown() override {
        eng::LuaEngine::destroyInstance();
        eng::TextureCache::destroyInstance();
        TextureManager::destroyInstance();
        eng::runMainThreadTasks();
        eng::drainAutoreleasePool();
        SPX_Manager::DeleteAll();
        eng::FileUtils::getInstance()->reset();
    }

    void writeHero(const std::string& where, const SpxFile& file = heroFile()) {
        folder.write(where + "hero.png", fixtures::png(4, 2, 4, heroPixels()));
        folder.write(where + "hero.sprite", SpxFileWriter::write(file));
    }

    // Runs the main thread's tasks until `done` holds, for at most ten seconds.
    template <class Predicate>
    static bool pumpUntil(Predicate done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            eng::runMainThreadTasks();
            std::this_thread::yield();
        }
        return done();
    }

    support::TemporaryFolder folder;
};

} // namespace spx_test
