/*
 * Holds three timer queues to the same behaviour by running each typed test once per queue, under
 * a manual clock. A test arms timers for a shared recorder, moves the clock, makes a pass with
 * expireTimers and compares the tags that fired. Where the queues differ, in the order of equal
 * expiries and the steps of a pass, the test branches on the queue type. The last test covers the
 * buckets of CTimerQueueFastImpl alone.
 */
#include "framework/util/timer_priority_queue_impl.h"
#include "framework/util/timer_queue_fast_impl.h"
#include "framework/util/timer_queue_impl.h"
#include "tests/support/manual_clock.h"

#include <gmock/gmock.h>

#include <random>
#include <thread>

namespace cdf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const void* tag(long number) {
    return reinterpret_cast<const void*>(number);
}

// Notes the tag before calling the reaction, so a timer counts as fired even when its reaction
// throws.
struct Recorder : IEventHandler {
    int handleTimeout(const CDateTime&, const void* arg) override {
        fired.push_back(reinterpret_cast<long>(arg));
        reaction(fired.back());
        return 0;
    }

    std::vector<long> fired;
    std::function<void(long)> reaction = [](long) {};
};

template <class Queue>
class TimerQueue : public testing::Test {
protected:
    int arm(long number, long long delay, long long period = 0) {
        return queue.schedule(recorder, tag(number), CInterval(delay), period);
    }

    // The timers that run in a pass made that much later.
    std::vector<long> passAfter(long long milliseconds) {
        clock.advance(milliseconds);
        steps = queue.expireTimers();
        return std::exchange(recorder->fired, {});
    }

    support::ManualClock clock;
    CHandle<Recorder> recorder = makeHandle<Recorder>();
    Queue queue;
    int steps = 0;
};

using Queues = testing::Types<CTimerQueueFastImpl, CTimerPriorityQueueImpl, CTimerQueueImpl>;
TYPED_TEST_SUITE(TimerQueue, Queues, );

TYPED_TEST(TimerQueue, TimersRunInTimeOrderOnceTheirTimeHasPassed) {
    EXPECT_EQ(this->arm(9, 10, -1), -1);
    EXPECT_EQ(this->queue.calculateTimeout(1000), 1000);
    EXPECT_EQ(this->arm(3, 30), 1);
    this->arm(4, 5'000'000'000);
    this->arm(2, 20);
    this->arm(1, -5);
    EXPECT_EQ(this->queue.calculateTimeout(1000), 0);

    // A timer runs only once its time is past: at 20 the timer due at 20 still waits, and at 31
    // both 2 and 3 run. Timer 4 is far off, so the timeout below is capped at the 1000 passed in.
    EXPECT_THAT(this->passAfter(20), ElementsAre(1));
    EXPECT_THAT(this->passAfter(11), ElementsAre(2, 3));
    EXPECT_EQ(this->queue.calculateTimeout(1000), 1000);
    EXPECT_EQ(this->queue.cancelAll(this->recorder), 1);
}

TYPED_TEST(TimerQueue, EqualExpiriesKeepTheirArmingOrderExceptOnTheHeap) {
    this->arm(1, 10);
    this->arm(2, 10, 500);
    this->queue.schedule(this->recorder, tag(3), CDateTime() + CInterval(10), 0);
    std::vector<long> fired = this->passAfter(11);
    if constexpr (std::same_as<TypeParam, CTimerPriorityQueueImpl>) {
        std::sort(fired.begin(), fired.end());
    }
    EXPECT_THAT(fired, ElementsAre(1, 2, 3));
    // The fast queue takes the three timers of one expiry as a single step; the others count each
    // timer.
    EXPECT_EQ(this->steps, (std::same_as<TypeParam, CTimerQueueFastImpl> ? 1 : 3));
}

TYPED_TEST(TimerQueue, ALatePeriodicTimerRunsOnceAndStaysOnItsGrid) {
    this->arm(1, 0, 100);
    EXPECT_THAT(this->passAfter(1050), ElementsAre(1));
    // Due at 0, 100, 200 and so on, the timer runs once at 1050 and is next due at 1100, 50 later.
    // The second pass falls on a multiple of 100, so the next run is a full period away.
    EXPECT_EQ(this->queue.calculateTimeout(1000), 50);
    // Far too many periods to step through.
    EXPECT_THAT(this->passAfter(1'000'000'000'000'050), ElementsAre(1));
    EXPECT_EQ(this->queue.calculateTimeout(1000), 100);
}

TYPED_TEST(TimerQueue, CallbacksMayThrowCancelAndArm) {
    this->arm(1, 1, 10);
    this->arm(2, 2);
    this->arm(3, 3);
    this->arm(3, 3);
    this->queue.schedule(nullptr, nullptr, CInterval(1), 0);
    this->recorder->reaction = [this](long number) {
        // The cancel ends periodic timer 1 and removes the second timer 3 before it can run. Timer
        // 4 is armed for 4, already past, and joins the running pass; timer 5 is due at exactly 5
        // and waits for the next.
        this->queue.cancel(this->recorder, tag(number));
        if (number == 2) {
            this->arm(4, -1);
            this->arm(5, 0);
        }
        throw number;
    };
    EXPECT_THAT(this->passAfter(5), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(this->passAfter(100), ElementsAre(5));
}

TYPED_TEST(TimerQueue, HoldsAHandlerOnlyWhileItsTimersAreArmed) {
    const int armed = TypeParam::_count.count.get();
    this->arm(1, 10);
    this->arm(1, 20, 5);
    this->arm(2, 30);
    EXPECT_EQ(TypeParam::_count.count.get(), armed + 3);
    EXPECT_EQ(this->queue.cancel(this->recorder, tag(7)), 0);
    EXPECT_EQ(this->queue.cancel(this->recorder, tag(1)), 2);
    EXPECT_THAT(this->passAfter(100), ElementsAre(2));
    // A queue destroyed with a timer armed must let go of the handler, or the reference count
    // below would stay above 1.
    TypeParam().schedule(this->recorder, nullptr, CInterval(1), 1);

    EXPECT_EQ(this->recorder->getRef(), 1);
    EXPECT_EQ(TypeParam::_count.count.get(), armed);
}

TYPED_TEST(TimerQueue, CancelledTimersDoNotPileUp) {
    const int objects = CRefShared::_count.count.get();
    this->arm(1, 1);
    for (int round = 0; round < 20'000; ++round) {
        this->arm(2, 10'000 + round % 3);
        this->queue.cancel(this->recorder, tag(2));
    }
    EXPECT_LE(CRefShared::_count.count.get(), objects + 1001);
    EXPECT_THAT(this->passAfter(20'000), ElementsAre(1));
}

TYPED_TEST(TimerQueue, APurgeInsideAPassLosesNoTimer) {
    constexpr long kTimers = 6000;
    std::mt19937 random(1);
    std::vector<int> endings(kTimers);
    for (long number = 0; number < kTimers; ++number) {
        this->arm(number, random() % 4, number % 2 * 1000);
    }
    this->recorder->reaction = [&](long number) {
        ++endings[number];
        this->queue.cancel(this->recorder, tag(number));
        const long victim = random() % kTimers;
        // cancel returns how many timers it removed, so a victim that has already run or been
        // cancelled adds 0 and each timer ends with exactly 1.
        endings[victim] += this->queue.cancel(this->recorder, tag(victim));
    };
    this->passAfter(10);
    EXPECT_EQ(endings, std::vector(kTimers, 1));
    EXPECT_THAT(this->passAfter(10'000), IsEmpty());
}

TYPED_TEST(TimerQueue, ATimerEitherRunsOrIsCancelledWhenThreadsRace) {
    constexpr int kTimers = 3000;
    std::atomic<bool> done = false;
    int cancelled = 0;
    std::thread other([&] {
        for (int number = 0; number < kTimers; ++number) {
            this->arm(number, -1);
            cancelled += this->queue.cancel(this->recorder, tag(number));
        }
        done = true;
    });
    while (!done) {
        this->queue.expireTimers();
    }
    other.join();
    // A timer that the other thread fails to cancel was taken by a pass here, so the two counts
    // add up to 3000. Both are read after the join, when nothing writes them.
    EXPECT_EQ(cancelled + std::ssize(this->recorder->fired), kTimers);
}

using FastTimerQueue = TimerQueue<CTimerQueueFastImpl>;

TEST_F(FastTimerQueue, EmptiedBucketsStayUntilTheThousandthCancellation) {
    for (int number = 0; number < 999; ++number) {
        arm(1, 10 + number);
    }
    arm(2, 5);
    queue.cancel(recorder, tag(1));
    EXPECT_EQ(queue.calculateTimeout(5000), 5);
    queue.cancel(recorder, tag(2));
    EXPECT_EQ(queue.calculateTimeout(5000), 5000);

    arm(3, 7);
    // The thousandth cancellation above started the count anew, so this single one leaves the
    // empty bucket at 7, which still sets the timeout.
    queue.cancelAll(recorder);
    EXPECT_EQ(queue.calculateTimeout(5000), 7);
}

} // namespace
} // namespace cdf
