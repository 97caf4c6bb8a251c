#include "framework/util/object_pool.h"

#include <gtest/gtest.h>

#include <thread>

namespace cdf {
namespace {

struct Item : CObjectBase {
    void reset() { value = 0; }
    int value = 0;
};
using Pool = CObjectPool<Item, CLightLock>;
using Holder = CAutoPoolObject<Item, CLightLock>;

TEST(ObjectPool, HandsOutResetObjectsLastInFirstOut) {
    Holder first = Holder::borrow();
    Holder second = Holder::borrow();
    const Item* returned[] = {first.get(), second.get()};
    second->value = 7;
    first = {};
    second = {};

    second = Holder::borrow();
    first = Holder::borrow();
    EXPECT_EQ(first.get(), returned[0]);
    EXPECT_EQ(second.get(), returned[1]);
    EXPECT_EQ(second->value, 0);
}

TEST(ObjectPool, DeletesWhatItDoesNotKeep) {
    const int before = Item::_count.count.get();
    {
        Pool closed;
        closed.put(new Item);
        closed.close();
        closed.put(closed.get());
        EXPECT_EQ(closed.available(), 0U);
        EXPECT_EQ(Item::_count.count.get(), before);

        Pool destroyed;
        destroyed.put(new Item);
        EXPECT_EQ(Item::_count.count.get(), before + 1);
    }
    EXPECT_EQ(Item::_count.count.get(), before);
}

TEST(ObjectPool, NeverGivesOneObjectToTwoThreads) {
    const auto work = [] {
        for (int round = 0; round < 5000; ++round) {
            const Holder item = Holder::borrow();
            ASSERT_EQ(++item->value, 1);
        }
    };
    const std::jthread threads[] = {std::jthread(work), std::jthread(work), std::jthread(work)};
}

} // namespace
} // namespace cdf
