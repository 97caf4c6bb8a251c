#include "framework/util/cdf_event.h"

#include <gtest/gtest.h>

#include <future>

namespace cdf {
namespace {

TEST(CdfEvent, AWaitEndsByItsTimeOutOrByANotify) {
    CCdfEvent event;
    EXPECT_EQ(event.wait(0), 0);
    EXPECT_EQ(event.wait(-5), 0);

    const auto waiter = std::async(std::launch::async, [&] { return event.wait() + event.wait(3'600'000); });
    // A notify that comes before the wait is lost, so it is repeated.
    while (waiter.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        event.notify();
    }
}

} // namespace
} // namespace cdf
