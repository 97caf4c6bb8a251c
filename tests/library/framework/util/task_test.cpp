/*
 * Runs tasks on real threads and checks how CTask and CThreadManager start, close and join them.
 * The first tests go through the manager that a task gets by default, while the last builds its
 * own. The start and end hooks are static members, so a test that sets them must clear them again.
 * Results are read after a wait, a join or the task's destruction, when the threads have finished
 * writing.
 */
#include "framework/util/task.h"

#include "framework/util/thread_manager.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

// The counters are atomic because activate(3) lets three threads write them at once.
struct CountingTask : CTask {
    using CTask::CTask;

    int svc() override { return ++runs; }
    void onClose() override { ++closes; }

    std::atomic<int> runs = 0;
    std::atomic<int> closes = 0;
};

TEST(Task, RunsOnAsManyThreadsAsAskedBetweenTheHooks) {
    static std::atomic<int> hooks;
    hooks = 0;
    CThreadManager::threadStart = [](CTask*) { hooks += 1; };
    CThreadManager::threadEnd = [](CTask*) { hooks += 10; };
    CountingTask task;
    // A count of -1 starts nothing: the totals below come from the three threads alone, and the
    // hooks give 3 * 1 + 3 * 10 = 33.
    task.activate(-1);
    task.activate(3);
    EXPECT_EQ(task.wait(), 0);
    CThreadManager::threadStart = CThreadManager::threadEnd = nullptr;

    EXPECT_EQ(task.runs, 3);
    EXPECT_EQ(task.closes, 3);
    EXPECT_EQ(hooks, 33);
    EXPECT_EQ(task.getRunningCount(), 0);
}

TEST(Task, TheDestructorJoinsAThreadThatHasLeftTheCount) {
    // Touches nothing of the task once it has said that it is closing.
    static std::atomic<bool> closing, closed;
    static std::thread::id id;
    closing = closed = false;
    struct SlowToClose : CTask {
        void onClose() override {
            id = std::this_thread::get_id();
            closing = true;
            closing.notify_all();
            for (int turn = 0; turn < 1000; ++turn) {
                std::this_thread::yield();
            }
            closed = true;
        }
    };
    {
        SlowToClose task;
        task.activate(1);
        closing.wait(false);
    }
    EXPECT_TRUE(closed);
    // The destructor has already joined this thread, so a second join by id fails.
    EXPECT_EQ(CThreadManager::instance()->join(id, nullptr), -1);
}

TEST(Task, MayDeleteItselfOnCloseAndOutliveTheManager) {
    struct SelfOwned : CTask {
        void onClose() override { delete this; }
    };
    CountingTask survivor;
    (new SelfOwned)->activate(1);
    EXPECT_EQ(CThreadManager::instance()->wait(), 0);
    CThreadManager::cleanup();

    survivor.activate(1);
    survivor.wait();
    EXPECT_EQ(survivor.closes, 1);
}

TEST(ThreadManager, JoinsByIdAndReportsWhatItCannotJoin) {
    CThreadManager manager;
    std::thread::id id;
    int result = 0;
    int status = 7;
    manager.spawn([](void* target) { *static_cast<int*>(target) = 5; }, &result, &id, nullptr);
    EXPECT_EQ(manager.join(std::this_thread::get_id(), &status), -1);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(manager.join(id, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result, 5);

    CountingTask task(&manager);
    manager.appendThread(new CThreadDescriptor({}, nullptr));
    EXPECT_EQ(task.wait(), 0);
    EXPECT_EQ(manager.wait(), -1);
}

} // namespace
} // namespace cdf
