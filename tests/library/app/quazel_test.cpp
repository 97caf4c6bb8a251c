#include "app/quazel.h"

#include "app/store_manager.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/network/http_client.h"
#include "engine/render/gl_program.h"
#include "engine/script/lua_engine.h"
#include "framework/messaging/reactor.h"
#include "framework/util/date_time.h"
#include "platform/helper_jni.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// What a start and a restart leave, as one line: the Lua state's serial, whether the settings are open,
// the scheduled callbacks, the view, the projection, the HTTP client and a pending purge.
std::string held() {
    const eng::Director* director = eng::Director::getInstance();
    const eng::LuaEngine* lua = eng::LuaEngine::existing();
    const bool open = !StoreManager::getInstance()->getStr("s_game_bt", "").empty();
    return "lua " + std::to_string(lua ? lua->getSerial() : 0) +
           (open ? ", settings open" : ", settings closed") + ", scheduled " +
           std::to_string(eng::Scheduler::getInstance()->getScheduledCount()) +
           (director->getGLView() ? ", view" : ", no view") +
           (director->getProjection() == eng::Director::Projection::TwoDimensional ? ", 2D"
                                                                                   : ", no projection") +
           (eng::HttpClient::existingInstance() ? ", HTTP client" : "") +
           (director->isPurgePending() ? ", purge pending" : "");
}

std::vector<std::string> timeline;

// The restart drops the app's services at once and leaves the engine and the Lua state to the next pass,
// which starts the game again: a new Lua state, the settings open again, the pump scheduled again on the
// kept view, and the RMI layer's reactor the one of the first start.
TEST(QuazelTest, AStartAndARestartTakeTheirStepsInOrder) {
    const support::TemporaryFolder folder;
    HelperJni::setExternalAssetPath(folder.path());
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    Quazel* app = Quazel::getInstance();
    // Runs after the app's own steps of every purge.
    Quazel::addPurgeStep([] { timeline.push_back("purge steps: " + held()); });

    timeline.push_back("before: " + held());
    app->run();
    timeline.push_back("run: " + held());
    // With no storage to check, as here, no script runs: the state becomes the scripts' as the main
    // script's start makes it.
    eng::LuaEngine::existing()->makeScriptEngine();
    const cdf::CReactor* reactor = cdf::CReactor::instance();
    EXPECT_EQ(StoreManager::getInstance()->getInt("s_game_bt", -1), cdf::CDateTime().getTotalSecond() / 3600);
    app->purgeGame();
    timeline.push_back("purgeGame: " + held());
    eng::Director::getInstance()->mainLoop({});
    timeline.push_back("next pass: " + held());
    eng::Director::getInstance()->mainLoop({});
    timeline.push_back("then: " + held());

    EXPECT_THAT(
        timeline,
        ElementsAre("before: lua 0, settings closed, scheduled 0, no view, no projection",
                    "run: lua 1, settings open, scheduled 1, view, 2D, HTTP client",
                    "purge steps: lua 1, settings closed, scheduled 0, view, 2D, HTTP client, purge pending",
                    "purgeGame: lua 1, settings closed, scheduled 0, view, 2D, HTTP client, purge pending",
                    "next pass: lua 2, settings open, scheduled 1, view, 2D, HTTP client",
                    "then: lua 2, settings open, scheduled 1, view, 2D, HTTP client"));
    EXPECT_EQ(cdf::CReactor::instance(), reactor);
    eng::GLProgramCache::getInstance()->purge();
}

} // namespace
