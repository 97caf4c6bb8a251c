#include "framework/util/bytes_buffer.h"

#include "framework/util/allocator.h"
#include "tests/support/bytes.h"
#include "tests/support/failure.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace cdf {
namespace {

using namespace support;

constexpr const char* kOutOfMemory = "10001 ExceptionOutOffMemery";

TEST(BytesBuffer, GrowsByHalf) {
    const struct {
        int capacity, appended, expected;
    } cases[] = {{0, 0, 2048},       {0, 5000, 6912}, {2048, 2048, 2048},
                 {2048, 2049, 3072}, {1, 5, 6},       {-7, 1, 2048}};
    for (const auto& [capacity, appended, expected] : cases) {
        CBytesBuffer buffer(capacity);
        append(buffer, std::string(appended, 'x'));
        EXPECT_EQ(buffer.getCapacity(), expected) << capacity << " + " << appended;
        EXPECT_EQ(toString(buffer), std::string(appended, 'x'));
    }
}

TEST(BytesBuffer, PopsFromTheFrontAndFreesOnlyLargeMemory) {
    const int blocks = CAllocator::_count.count.get();
    CBytesBuffer kept(102400);
    CBytesBuffer freed(102401);
    append(freed, "abc");
    EXPECT_EQ(freed.append("def", 3), 3);
    freed.popData(-1);
    freed.popData(2);
    EXPECT_EQ(toString(freed), "cdef");

    freed.popData(4);
    kept.clear();
    EXPECT_EQ(kept.getCapacity(), 102400);
    EXPECT_EQ(freed.getCapacity(), 0);
    EXPECT_EQ(CAllocator::_count.count.get(), blocks + 1);
}

TEST(BytesBuffer, RefusesNegativeAndOversizedRequests) {
    CBytesBuffer buffer;
    append(buffer, "abc");
    EXPECT_EQ(failureOf([&] { buffer.append("x", -1); }), kOutOfMemory);
    EXPECT_EQ(failureOf([&] { buffer.checkOverflow(INT_MAX); }), kOutOfMemory);
    EXPECT_EQ(failureOf([&] { buffer.resize((1UL << 32) + 5); }), kOutOfMemory);
    EXPECT_EQ(failureOf([&] { buffer.resize(-1); }), kOutOfMemory);
    EXPECT_EQ(toString(buffer), "abc");
}

TEST(BytesBuffer, KeepsItsBytesWhenTheAllocatorFails) {
    struct Exhausted : CAllocator {
        void* malloc(std::size_t) override { return nullptr; }
        void* realloc(void*, std::size_t size) override {
            requested = size;
            return nullptr;
        }
        std::size_t requested = 0;
    };
    CBytesBuffer buffer(4);
    append(buffer, "abc");
    auto* exhausted = new Exhausted;
    CAllocator::instance(exhausted);

    EXPECT_EQ(CBytesBuffer(64).getCapacity(), 0);
    EXPECT_EQ(failureOf([&] { buffer.checkOverflow(INT_MAX - 3); }), kOutOfMemory);
    EXPECT_EQ(exhausted->requested, std::size_t{INT_MAX});
    EXPECT_EQ(toString(buffer), "abc");
    CAllocator::instance(new CAllocator);
}

TEST(BytesBuffer, AReadOnlyViewRefusesEveryChange) {
    CBytesBuffer view("abc", 3);
    CBytesBuffer other;
    const std::function<void()> changes[] = {
        [&] { view.append("", 0); }, [&] { view.resize(1); },   [&] { view.reset(); },
        [&] { view.popData(1); },    [&] { view.swap(other); }, [&] { other.swap(view); },
    };
    for (const auto& change : changes) {
        EXPECT_EQ(failureOf(change), "10012 ExceptionCodeReadOnly");
        EXPECT_EQ(toString(view), "abc");
    }
}

TEST(BytesBuffer, ReadsAWholeFileOrNothing) {
    const TemporaryFolder folder;
    const std::string content = std::string(9000, '\0') + "end";
    const std::string path = folder.write("whole", content);
    CBytesBuffer buffer;
    buffer.readFile(path.c_str());
    EXPECT_EQ(toString(buffer), content);

    std::remove(path.c_str());
    buffer.readFile(path.c_str());
    EXPECT_EQ(buffer.getDataSize(), 0);
}

} // namespace
} // namespace cdf
