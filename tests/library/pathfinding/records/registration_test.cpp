// Names no record type, so nothing here makes the linker keep them: the registrations must come from
// the library's own load.
#include "framework/messaging/message_manager.h"
#include "framework/serialize/serialize_stream.h"
#include "tests/support/bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace support;

TEST(MapRecordRegistration, BothMessageTypesAreKnownAtStart) {
    struct Case {
        int type;
        const char* emptyBody;
    };
    for (const auto& [type, emptyBody] :
         {Case{1001, "00 00 00 00 00 00 00 00 00 00 00 00 00 00"}, Case{1002, "00 00 00"}}) {
        const auto prototype = cdf::CMessageManager::instance()->findMessage(type);
        ASSERT_TRUE(prototype) << type;
        EXPECT_EQ(prototype->getType(), type);
        const auto message = cdf::CMessageManager::instance()->createMessage(type);
        ASSERT_TRUE(message);
        EXPECT_NE(message, prototype);
        cdf::CSerializeStream out;
        message->__write(out);
        EXPECT_EQ(hex(toString(out)), emptyBody);
    }
}

} // namespace
