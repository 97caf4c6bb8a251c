// The hand-over of results from other threads to the main thread, without a JVM, so that it also runs
// under the thread sanitizer.
#include "engine/core/main_thread_queue.h"
#include "platform/users/user_system_android.h"
#include "platform/users/user_system_manager.h"
#include "tests/support/java_vm.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(UserSystemHandover, ResultsFromManyThreadsArriveOnTheMainThreadInTheOrderOfEachThread) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    eng::runMainThreadTasks();
    UserSystemManager::getInstance();
    // Per thread, the next number it expects; a result out of order or off the main thread is counted.
    support::runLua(R"(
        next, wrong, count = {}, 0, 0
        UserSystemManager:getInstance():registerExtraApiCallBack(function(result)
            local thread, number = result.c2lua_json:match("^(%d+) (%d+) 😀$")
            thread, number = tonumber(thread), tonumber(number)
            if number ~= (next[thread] or 0) then wrong = wrong + 1 end
            next[thread] = number + 1
            count = count + 1
        end)
    )");

    std::atomic<int> running = kThreads;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread, &running] {
            for (int number = 0; number < kEach; ++number) {
                UserSystemAndroid::post(UserSystemAndroid::kExtra, 0,
                                        std::to_string(thread) + ' ' + std::to_string(number) + " 😀");
            }
            --running;
        });
    }
    while (running > 0) {
        eng::runMainThreadTasks();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    eng::runMainThreadTasks();
    EXPECT_EQ(support::runLua("return count .. ' ' .. wrong"), std::to_string(kThreads * kEach) + " 0");
}

// No Java side at all, as before the app has loaded the library: every request does nothing.
TEST(UserSystemHandover, WithoutTheJavaSideEveryRequestDoesNothing) {
    if (support::hasJava()) {
        GTEST_SKIP() << "this process has a JVM already";
    }
    eng::runMainThreadTasks();
    EXPECT_EQ(support::runLua(R"(
        local users = UserSystemManager:getInstance()
        local role = QZRoleInfo:create("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "", "t", 0, "", 0)
        local item = QZItemInfo:create("p1", "Gems", "o1", 6, 60, "", "", "", "")
        users:purchase(QZProduct:create(function() end, role, item), 1)
        users:login() users:logout() users:userCenter() users:extraAPI(1, "x") users:gameEnd()
        users:setUpdateAddress("http://up") users:update() users:switchAccount() users:changeAccount()
        return tostring(users:hasUserCenter()) .. " " .. tostring(users:getSupportedPayType()) .. " " ..
            tostring(users:isLogined())
    )"),
              "false nil false");
}

} // namespace
