/*
 * Checks the downloader singleton from C++ and through its Lua binding, both sides acting on one
 * instance. Scripts run by runLua share one Lua state, so a global set in one run is read in a
 * later one. The singleton outlives a test, which is why a test counts handlers anew or calls
 * clean before it looks at the share.
 */
#include "resources/http_downloader.h"

#include "engine/script/lua_engine.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

namespace {

using support::runLua;
using testing::HasSubstr;

TEST(HttpDownloaderTest, TasksAreTakenAndNothingIsEverDownloaded) {
    // The four results are joined in call order: both ways of adding tasks and init(1, 2) give
    // false, while init() gives true.
    EXPECT_EQ(runLua("called = false\n"
                     "local downloader = HttpDownloader:getInstance()\n"
                     "assert(downloader == HttpDownloader:getInstance())\n"
                     "downloader:registHandler(function() called = true end)\n"
                     "local results = {downloader:addTask('http://localhost/a', 'a', 'md5', 'name'),\n"
                     "  downloader:addTasks({'http://localhost/a'}, {'a'}, {'md5'}, {'name'}),\n"
                     "  downloader:init(1, 2), downloader:init()}\n"
                     "downloader:setStop(true)\n"
                     "downloader:testCrash()\n"
                     "return tostring(results[1]) .. tostring(results[2]) .. tostring(results[3]) .. "
                     "  tostring(results[4])"),
              "falsefalsefalsetrue");
    EXPECT_TRUE(HttpDownloader::getInstance()->isStopRequested());
    EXPECT_EQ(runLua("return called"), "false");
    // A number is refused as a handler, and runLua hands back the error text.
    EXPECT_THAT(runLua("HttpDownloader:getInstance():registHandler(7)"), HasSubstr("registHandler"));
}

TEST(HttpDownloaderTest, RegisteringAgainReleasesTheFormerHandler) {
    runLua("HttpDownloader:getInstance():registHandler(function() end)");
    // Counted after the first registration, so a former handler that stayed held would raise the
    // count by one.
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    const int first = HttpDownloader::getInstance()->getResultHandler().getId();
    runLua("HttpDownloader:getInstance():registHandler(function() end)");
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers);
    EXPECT_NE(HttpDownloader::getInstance()->getResultHandler().getId(), first);
}

TEST(HttpDownloaderTest, TheShareObjectLivesFromInitToClean) {
    HttpDownloader* downloader = HttpDownloader::getInstance();
    // Drops a share that an earlier test may have left in the singleton.
    downloader->clean();
    EXPECT_EQ(downloader->getShare(), nullptr) << "clean without init does nothing";
    ASSERT_TRUE(downloader->init());
    void* share = downloader->getShare();
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(downloader->init());
    EXPECT_EQ(downloader->getShare(), share) << "a second init makes no second share";
    EXPECT_EQ(runLua("HttpDownloader:getInstance():clean()"), "nil");
    EXPECT_EQ(downloader->getShare(), nullptr);
    EXPECT_EQ(runLua("return HttpDownloader:getInstance():init()"), "true");
    EXPECT_NE(downloader->getShare(), nullptr);
    downloader->clean();
}

} // namespace
