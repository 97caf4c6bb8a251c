/*
 * Checks that the records in front of calls and replies, and the small key records, have the
 * expected bytes, field by field, and read back as equal.
 */
#include "framework/rmi/wire_types.h"

#include "framework/serialize/serialize_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/failure.h"

#include <gtest/gtest.h>

namespace Engine::RMI {
namespace {

using namespace support;

template <class Record>
void expectEncoding(const Record& record, const char* expected) {
    cdf::CSerializeStream stream;
    record.__write(stream);
    EXPECT_EQ(hex(toString(stream)), expected);
    Record received;
    received.__read(stream);
    EXPECT_TRUE(received == record);
}

TEST(WireTypes, RecordsTravelFieldByField) {
    expectEncoding(SRMICall{7, CallModelAsync, -2}, "07 00 00 00 01 fe ff");
    expectEncoding(SRMIReturn{7, DispatchException}, "07 00 00 00 02");
    expectEncoding(SRMIInfo{"a", "b"}, "01 61 01 62");
    expectEncoding(SIdentity{"a"}, "01 61");
    expectEncoding(SSessionKey{"k"}, "01 6b");
    // Command ids compare as signed numbers: unsigned, -1 would be 65535 and the larger one.
    EXPECT_TRUE(SRMICall{.commandId = -1} < SRMICall{.commandId = 0x7FFF});
}

TEST(WireTypes, AnEnumerationOutOfRangeIsStoredAndRefused) {
    cdf::CSerializeStream in("\xFF", 1);
    ERMICallModel model{};
    EXPECT_EQ(failureOf([&] { __read(in, model); }), "10008 ExceptionCodeSerialize");
    // The refused value has already been stored, so it stays in the variable after the exception.
    EXPECT_EQ(static_cast<int>(model), 255);
}

} // namespace
} // namespace Engine::RMI
