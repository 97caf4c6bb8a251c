#include "framework/util/count_handler.h"

#include "framework/util/object_manager.h"
#include "framework/util/ref_shared.h"
#include "tests/support/recording_sink.h"

#include <gmock/gmock.h>

namespace cdf {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// This file comes before the framework in link order, so this is built before its ordinary statics.
const CRefShared loadTimeObject;
const std::string counterNameAtLoadTime = CRefShared::_count.name;

std::vector<std::string> printAll() {
    support::RecordingSink sink;
    CObjectManager::print(&sink);
    return sink.writes;
}

TEST(CountHandler, ExistsBeforeOrdinaryStaticObjects) {
    EXPECT_EQ(counterNameAtLoadTime, "CRefShared");
    EXPECT_GE(CRefShared::_count.count.get(), 1);
}

TEST(CountHandler, IsPrintedWhileItIsRegistered) {
    {
        CCountHandler counter("Widgets");
        CObjectManager::registCountHandler(&counter);
        counter.count.set(3);
        EXPECT_EQ(printAll().back(), "Object:Widgets count:3 countEx:0");
    }
    EXPECT_THAT(printAll(), Not(Contains(HasSubstr("Widgets"))));
    EXPECT_THAT(printAll(), Contains(HasSubstr("Object:CAllocator malloc count:")));
}

} // namespace
} // namespace cdf
