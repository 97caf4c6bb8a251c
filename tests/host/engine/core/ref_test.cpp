/*
 * Checks that counted objects die in full and without deep recursion, whether released directly or
 * through the autorelease pool, and that the main thread queue survives a failing task. The number
 * of live objects, taken before and after, shows that nothing is left over.
 */
#include "engine/core/ref.h"

#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Holds the next link of a chain.
class Link : public eng::Ref {
public:
    explicit Link(eng::RefPtr<Link> next = nullptr, bool autoreleaseNext = false)
        : _next(std::move(next)), _autoreleaseNext(autoreleaseNext) {}
    // Handing the next link to the pool keeps it alive past this destructor, so it dies in the
    // drain and not here.
    ~Link() override {
        if (_autoreleaseNext && _next) {
            eng::autoreleased(_next);
        }
    }

private:
    eng::RefPtr<Link> _next;
    bool _autoreleaseNext;
};

TEST(Ref, ALongChainOfOwnersDiesWithoutDeepRecursion) {
    const long live = eng::Ref::getLiveCount();
    eng::RefPtr<Link> head;
    // Each link owns the one before it. Plain nested destructors would go a million calls deep and
    // could exhaust the stack.
    for (int link = 0; link < 1'000'000; ++link) {
        head = eng::makeRef<Link>(std::move(head));
    }
    EXPECT_EQ(eng::Ref::getLiveCount(), live + 1'000'000);
    head = nullptr;
    EXPECT_EQ(eng::Ref::getLiveCount(), live);
}

TEST(Ref, OneDrainReleasesWhatDestructorsAutorelease) {
    const long live = eng::Ref::getLiveCount();
    // Draining the outer link puts the middle one in the pool, and that one the inner, so a single
    // drain has to go on until the pool is empty.
    eng::autoreleased(eng::makeRef<Link>(eng::makeRef<Link>(eng::makeRef<Link>(), true), true));
    EXPECT_EQ(eng::Ref::getLiveCount(), live + 3);
    eng::drainAutoreleasePool();
    EXPECT_EQ(eng::Ref::getLiveCount(), live);
}

TEST(MainThreadQueue, ATaskThatFailsLeavesTheRestQueued) {
    std::string order;
    eng::runOnMainThread([&] {
        order += 'a';
        eng::runOnMainThread([&] { order += 'c'; });
    });
    eng::runOnMainThread([&] { throw std::runtime_error("task failed"); });
    eng::runOnMainThread([&] { order += 'b'; });
    // The first task queues c behind b before the second one throws. The failed task is not tried
    // again, so the next run gives b and then c.
    EXPECT_THROW(eng::runMainThreadTasks(), std::runtime_error);
    EXPECT_EQ(order, "a");
    eng::runMainThreadTasks();
    EXPECT_EQ(order, "abc");
}

} // namespace
