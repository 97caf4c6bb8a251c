/*
 * Checks how records are gathered into one frame, when that frame is sent and how the receiver
 * cuts it apart. Records wait in the protocol until a flush or a limit, and a RecordingSink takes
 * the finished frames and the delivered records.
 */
#include "framework/transport/cdf_group_protocol.h"

#include "tests/support/network.h"
#include "tests/support/recording_sink.h"

#include <gmock/gmock.h>

namespace cdf {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(GroupProtocol, HoldsRecordsUntilTheFlushAndCutsThemApartAgain) {
    CCdfGroupProtocol protocol(1000, nullptr, 0, 0);
    RecordingSink sink;
    const std::string short254(254, 's');
    const std::string long255(255, 'l');
    for (const std::string& record : {std::string(), short254, long255}) {
        EXPECT_EQ(sink.send(protocol, record), 1);
    }
    const std::unique_ptr<CProtocol> clone(protocol.clone());
    // The clone was made while records were waiting, yet it has none of them to write.
    EXPECT_EQ(clone->flush(&sink, nullptr), 1);
    EXPECT_THAT(sink.writes, IsEmpty());

    protocol.flush(&sink, nullptr);
    protocol.flush(&sink, nullptr);
    // The frame's length is 0x204, or 516: 1 for the empty record, 1 + 254, and 5 + 255, since a
    // length of 255 takes ff and four more bytes.
    ASSERT_THAT(sink.writes,
                ElementsAre(bytes("10 04020000 00 fe") + short254 + bytes("ff ff000000") + long255));
    EXPECT_GT(sink.feed(*clone, sink.writes[0]), 0);
    EXPECT_THAT(sink.packets, ElementsAre("", short254, long255));
}

TEST(GroupProtocol, SendsAtEitherLimit) {
    CCdfGroupProtocol protocol(8, nullptr, 3, 5);
    RecordingSink sink;
    // With their length bytes, abc and def fill the 8 bytes. The records a, b and c take just 6
    // but reach the limit of 3, and d stays waiting.
    for (const char* record : {"abc", "def", "a", "b", "c", "d"}) {
        sink.send(protocol, record);
    }
    EXPECT_THAT(sink.writes, ElementsAre(frameOf({"abc", "def"}), frameOf({"a", "b", "c"})));
    EXPECT_FALSE(protocol.isDeadSocket(5));
    EXPECT_TRUE(protocol.isDeadSocket(6));
}

TEST(GroupProtocol, ALargeRecordCostsNoneThatWasAccepted) {
    CCdfGroupProtocol protocol(8, nullptr, 0, 0);
    RecordingSink sink;
    // With its length byte this takes 16, twice the limit, and is accepted; one character more is
    // refused. The waiting "a" goes out first, in a frame of its own.
    const std::string largest(15, 'x');
    EXPECT_EQ(sink.send(protocol, "a"), 1);
    EXPECT_EQ(sink.send(protocol, largest + "x"), 0);
    EXPECT_EQ(sink.send(protocol, largest), 1);
    EXPECT_THAT(sink.writes, ElementsAre(frameOf({"a"}), frameOf({largest})));
}

TEST(GroupProtocol, ARecordSentDuringAFlushTravelsWithTheNext) {
    CCdfGroupProtocol protocol(100, nullptr, 0, 0);
    RecordingSink sink;
    sink.accepts = [&](const std::string&) {
        // Only the first write re-enters the protocol and throws. The inner flush returns 1
        // without writing, and afterwards "b" is still kept while "a" is not sent again.
        if (sink.writes.size() == 1) {
            sink.send(protocol, "b");
            EXPECT_EQ(protocol.flush(&sink, nullptr), 1);
            throw CException();
        }
        return true;
    };
    sink.send(protocol, "a");
    EXPECT_THROW(protocol.flush(&sink, nullptr), CException);
    EXPECT_EQ(sink.writes.size(), 1U);
    protocol.flush(&sink, nullptr);
    EXPECT_THAT(sink.writes, ElementsAre(frameOf({"a"}), frameOf({"b"})));
}

TEST(GroupProtocol, StopsAtADamagedOrRefusedRecord) {
    for (const char* bad : {"02 61", "ff 010000", "ff ffffffff 61", "01 78 01 62", "01 79 01 62"}) {
        CCdfGroupProtocol protocol(100, nullptr, 0, 0);
        RecordingSink sink;
        sink.accepts = [](const std::string& packet) { return packet == "y" ? throw 1 : packet != "x"; };
        const std::string group = bytes("01 61") + bytes(bad);
        // The group's own length is right, so the refusal comes from the record inside it.
        EXPECT_EQ(sink.feed(protocol, '\x10' + littleEndian(group.size()) + group), -1) << bad;
        EXPECT_EQ(sink.packets.front(), "a");
        EXPECT_NE(sink.packets.back(), "b");
    }
}

} // namespace
} // namespace cdf
