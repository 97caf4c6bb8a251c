// Answers from other threads reach the handlers on the main thread, each one, in the order of each
// thread's calls. No JVM is needed: the natives only copy their values and hand them to these.
#include "engine/core/main_thread_queue.h"
#include "engine/script/lua_engine.h"
#include "platform/services/qz_camera_manager.h"
#include "platform/services/qz_push_notification_center.h"
#include "platform/services/qz_social_manager.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using support::runLua;

// The test's own thread plays the main thread: the workers do nothing but notify, and the handlers
// run inside runMainThreadTasks below. Four threads with 500 rounds each must give 2000 shares,
// 2000 pushes and 2000 captures.
TEST(Handover, AnswersFromFourThreadsEachRunTheirHandlerOnceInTheirThreadsOrder) {
    // At most ten, because the script's pattern reads the thread number as a single digit.
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // The path "/2 📷 17" gives thread "2" and index 17, which must follow a stored 16. A thread's
    // first index must be 0, as (nil or -1) + 1 is 0. A skipped, repeated or swapped index raises
    // outOfOrder. The counters are globals because later scripts read them.
    ASSERT_EQ(runLua(R"(
        shares, pushes, captures, offMain, outOfOrder = 0, 0, 0, 0, 0
        local last = {}
        QZSocialManager:getInstance():registerSharedCallBackScriptFunc(function() shares = shares + 1 end)
        QZPushNotificationCenter:getInstance():registerNotificationHandle(function(t)
            if t.flag then pushes = pushes + 1 end
        end)
        QZCameraManager:getInstance():registerCapturedHandler(function(t)
            local thread, index = t.fullpath:match("^/(%d) \xF0\x9F\x93\xB7 (%d+)$")
            index = tonumber(index)
            if not t.capOK or index ~= (last[thread] or -1) + 1 then outOfOrder = outOfOrder + 1 end
            last[thread] = index
            captures = captures + 1
        end))"),
              "nil");

    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread] {
            for (int index = 0; index < kEach; ++index) {
                QZSocialManager::notifyShareEnded();
                QZPushNotificationCenter::notifyOpened();
                QZCameraManager::notifyCaptured(true, "/" + std::to_string(thread) + " \xF0\x9F\x93\xB7 " +
                                                          std::to_string(index));
            }
        });
    }
    // The frames go on meanwhile.
    while (runLua("return captures") != std::to_string(kThreads * kEach)) {
        // The handlers run in here, so without this call captures would stay at 0 and the loop
        // would not end.
        eng::runMainThreadTasks();
        std::this_thread::yield();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The loop watches captures alone; this run takes whatever is still queued once no thread can
    // add more.
    eng::runMainThreadTasks();
    EXPECT_EQ(runLua("return shares .. ' ' .. pushes .. ' ' .. outOfOrder"),
              std::to_string(kThreads * kEach) + " " + std::to_string(kThreads * kEach) + " 0");
}

TEST(Handover, AnswersBeforeAnyScriptEngineReachNoHandler) {
    eng::LuaEngine::destroyInstance();
    QZCameraManager::getInstance()->registerCapturedHandler({});
    QZSocialManager::notifyShareEnded();
    QZPushNotificationCenter::notifyOpened();
    QZCameraManager::notifyCaptured(false, "");
    eng::runMainThreadTasks();
    EXPECT_EQ(eng::LuaEngine::existing(), nullptr);
    EXPECT_EQ(QZCameraManager::getInstance()->getCaptureHandler(), 0);
}

} // namespace
