#include "framework/util/singleton.h"

#include "framework/util/count_handler.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace cdf {
namespace {

TEST(Singleton, ThreadsThatRaceForItMakeOneObject) {
    const int before = CObjectBase::_count.count.get();
    CSingleton<CObjectBase> slot;
    for (int round = 0; round < 50; ++round) {
        std::latch start(2);
        CObjectBase* theirs = nullptr;
        std::thread other([&] {
            start.arrive_and_wait();
            theirs = slot.get();
        });
        start.arrive_and_wait();
        CObjectBase* ours = slot.get();
        other.join();
        ASSERT_EQ(ours, theirs);
        slot.close();
    }
    EXPECT_EQ(CObjectBase::_count.count.get(), before);
}

} // namespace
} // namespace cdf
