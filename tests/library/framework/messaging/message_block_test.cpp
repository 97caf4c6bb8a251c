#include "framework/messaging/message_block.h"

#include "framework/messaging/message_manager.h"
#include "tests/support/bytes.h"
#include "tests/support/failure.h"
#include "tests/support/rmi_peers.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

using namespace support;

void readRecord(CMessageBlock& block, const std::string& record) {
    CSerializeStream in;
    append(in, record);
    in.parpareToRead();
    in.addReadPoint(1);
    block.__read(in);
    EXPECT_EQ(in.getBytesLeft(), 0);
}

TEST(MessageBlock, TravelsAsAPlainHeadAndAMarkedBody) {
    CMessageBlock block(300, new PairMessage(0, "hi"), {{1, -2, 0, 4}});
    block._head.channelId = 9;
    block._message->_messageEx = makeHandle<IMessageEx>();
    block._message->_messageEx->extra2 = 7;
    block.initOS();
    const std::string record =
        bytes("01 48  04  ff2c010000 00 01 01feff0004000000  e9030000 026869 01 07000000");
    EXPECT_EQ(hex(toString(*block._os)), hex(record));

    CMessageManager& registry = *CMessageManager::instance();
    EXPECT_TRUE(registry.regist(new PairMessage));
    EXPECT_FALSE(registry.regist(new PairMessage(5)));
    EXPECT_EQ(CHandle<PairMessage>::dynamicCast(registry.createMessage(1001))->number, 0);
    CMessageBlock received;
    readRecord(received, record);
    block._head.channelId = 0;
    EXPECT_EQ(received._head, block._head);
    EXPECT_EQ(CHandle<PairMessage>::dynamicCast(received._message)->text, "hi");
    EXPECT_EQ(received._message->_messageEx->extra2, 7);
    EXPECT_NE(received._message, registry.findMessage(1001));

    EXPECT_TRUE(registry.unRegist(1001));
    EXPECT_FALSE(registry.unRegist(1001));
    EXPECT_EQ(failureOf([&] { readRecord(received, record); }), "10011 exception mq message type not find");
    EXPECT_FALSE(received._message);
}

TEST(MessageBlock, WithoutAMessageTheBodyIsOneBit) {
    CMessageBlock block(5, nullptr);
    block.initOS();
    EXPECT_EQ(hex(toString(*block._os)), "01 80 04 05 00 00");
    readRecord(block, toString(*block._os));
    EXPECT_FALSE(block._message);
}

TEST(MessageBlock, AHostileAddressCountReservesNothing) {
    for (const char* count : {"02", "ff 01000020", "ff ffffffff"}) {
        CMessageBlock block;
        EXPECT_THROW(readRecord(block, bytes("00 04 05") + bytes(count) + std::string(15, 0)),
                     CSerializeException);
        EXPECT_EQ(block._head.sources.capacity(), 0U);
    }
}

TEST(HandlerId, HashesWithWrapAround) {
    EXPECT_EQ(handler_id_hash()({1, -1, 1, 0x01000001}), 361U);
}

} // namespace
} // namespace cdf
