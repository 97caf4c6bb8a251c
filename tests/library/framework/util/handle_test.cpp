#include "framework/util/handle.h"

#include "tests/support/failure.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

struct Link : CRefShared {
    explicit Link(int& counter) : deletions(counter) {}
    ~Link() override { ++deletions; }

    int& deletions;
    CHandle<Link> next;
};

TEST(Handle, TheLastReleaseDeletesUnlessTheObjectIsMarked) {
    int deletions = 0;
    auto first = makeHandle<Link>(deletions);
    CHandle<CRefShared> second = first;
    first = first.get();
    EXPECT_EQ(first->getRef(), 2);
    first.reset();
    EXPECT_EQ(deletions, 0);
    second = nullptr;
    EXPECT_EQ(deletions, 1);

    Link marked(deletions);
    marked.setNoDelete(true);
    marked.incRef();
    const Link copy(marked);
    EXPECT_EQ(copy.getRef(), 0);
    EXPECT_EQ(marked.decRef(), 0);
    EXPECT_EQ(deletions, 1);
}

TEST(Handle, CanBeAssignedAHandleThatItsOwnObjectHolds) {
    int deletions = 0;
    auto head = makeHandle<Link>(deletions);
    head->next = makeHandle<Link>(deletions);
    head = head->next;
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(head->getRef(), 1);
}

TEST(Handle, UsingAnEmptyOneThrows) {
    static_assert(!std::derived_from<CException, std::exception>);
    const CHandle<Link> empty;
    EXPECT_EQ(support::failureOf<CNullHandleException>([&] { empty->getRef(); }),
              "10002 CNullHandleException src/framework/util/handle(28)");
    EXPECT_THROW(*empty, CNullHandleException);
}

} // namespace
} // namespace cdf
