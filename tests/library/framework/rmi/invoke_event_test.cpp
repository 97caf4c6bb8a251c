/*
 * Checks the event on which a synchronous caller waits for its reply: it holds one message id at a
 * time, and a notify that comes before the wait is kept for it. A pool hands such events out
 * again, oldest first.
 */
#include "framework/rmi/invoke_event.h"

#include "tests/support/manual_clock.h"

#include <gtest/gtest.h>

namespace cde {
namespace {

TEST(InvokeEvent, ServesOneCallAtATimeAndLosesNoNotify) {
    const support::ManualClock standingStill;
    CInvokeEvent event;
    EXPECT_TRUE(event.setMessageId(5));
    EXPECT_FALSE(event.setMessageId(6));
    EXPECT_EQ(event.notify(6), -1);
    EXPECT_EQ(event.wait(CInvokeEvent::kNoTimeLimit, 6), -1);
    EXPECT_EQ(event.notify(5), 0);
    EXPECT_EQ(event.wait(CInvokeEvent::kNoTimeLimit, 5), 0);

    EXPECT_TRUE(event.setMessageId(6));
    const auto start = std::chrono::steady_clock::now();
    // Nobody notifies here, so 0 also means that the time ran out. The limit runs on real time,
    // since the manual clock stands still.
    EXPECT_EQ(event.wait(2, 6), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2));
    EXPECT_TRUE(event.setMessageId(7));
}

TEST(InvokeEvent, ThePoolIsFirstInFirstOut) {
    CInvokeEventManager pool;
    const auto first = pool.getInvokeEvent();
    const auto second = pool.getInvokeEvent();
    pool.pushInvokeEvent(first);
    pool.pushInvokeEvent(second);
    EXPECT_EQ(pool.getInvokeEvent(), first);
    EXPECT_EQ(pool.getInvokeEvent(), second);
}

} // namespace
} // namespace cde
