// The hand-over of results from other threads to the main thread, without a JVM, so that it also runs
// under the thread sanitizer.
#include "engine/core/main_thread_queue.h"
#include "platform/users/user_system_android.h"
#include "platform/users/user_system_manager.h"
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

} // namespace
