/*
 * Exercises the plain frame protocol and the gateway variant, which puts a text head before its
 * first frame, both sending and receiving. The tests give a protocol small limits and a
 * RecordingSink, then compare the frames written or the packets delivered. A send gives 1 or 0,
 * while a feed gives -1 on refusal.
 */
#include "framework/transport/cdf_protocol.h"

#include "framework/transport/tgw_cdf_protocol.h"
#include "tests/support/recording_sink.h"

#include <gmock/gmock.h>

namespace cdf {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(FrameProtocol, FramesPacketsUpToItsLimit) {
    CCdfProtocol protocol(3, 3, false, 0, false);
    RecordingSink sink;
    EXPECT_EQ(sink.send(protocol, "abc"), 1);
    EXPECT_EQ(sink.send(protocol, ""), 1);
    EXPECT_EQ(sink.send(protocol, "abcd"), 0);
    EXPECT_THAT(sink.writes, ElementsAre(bytes("10 03000000 616263"), bytes("10 00000000")));

    sink.accepts = [](const std::string&) { return false; };
    EXPECT_EQ(sink.send(protocol, "abc"), 0);
}

TEST(FrameProtocol, CutsTheSameFramesFromChunksOfAnySize) {
    // The frame marked 20 arrives as an empty packet. The last one promises 2 bytes but has 1, so
    // it is taken in and not delivered.
    const std::string stream = bytes("10 03000000 616263  20 00000000  10 01000000 64  10 02000000 65");
    for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
        CCdfProtocol protocol(3, 3, false, 0, false);
        RecordingSink sink;
        for (std::size_t offset = 0; offset < stream.size(); offset += chunk) {
            const std::string piece = stream.substr(offset, chunk);
            EXPECT_EQ(sink.feed(protocol, piece), std::ssize(piece));
            // A reset between chunks must not lose a frame that is half read.
            protocol.reset();
        }
        EXPECT_THAT(sink.packets, ElementsAre("abc", "", "d")) << chunk;
    }
}

TEST(FrameProtocol, RefusesABadFrameAsSoonAsItShows) {
    // A wrong mark or length is refused before the body arrives: 4 is past the limit of 3, so the
    // head alone fails. The last frame is well formed, but the sink refuses "x".
    for (const char* bad : {"00", "11", "12", "10 04000000", "10 ffffffff", "10 01000000 78"}) {
        CCdfProtocol protocol(3, 3, false, 0, false);
        RecordingSink sink;
        sink.accepts = [](const std::string& packet) { return packet != "x"; };
        EXPECT_EQ(sink.feed(protocol, bytes("10 01000000 61") + bytes(bad)), -1) << bad;
        EXPECT_EQ(sink.packets.front(), "a");
    }
}

TEST(FrameProtocol, CompressesFromTheThresholdOn) {
    CCdfProtocol protocol(100, 100, true, 10, false);
    RecordingSink sink;
    sink.send(protocol, std::string(9, 'a'));
    // Ten bytes pack into 11 and are sent packed all the same, with the packed length ahead of the
    // plain one.
    sink.send(protocol, std::string(10, 'a'));
    EXPECT_THAT(sink.writes, ElementsAre(bytes("10 09000000") + std::string(9, 'a'),
                                         bytes("11 0b000000 0a000000 789c4b4c84010014e103cb")));
}

TEST(GatewayProtocol, EachCloneSendsTheHeadOnceWithItsFirstFrame) {
    CTGWCdfProtocol prototype(true, true, 3, 3, false, 0);
    // Must come before the cloning, as each clone takes its head from the prototype.
    prototype.makeTGWProtocolHead("host:9000");
    for (int connection = 0; connection < 2; ++connection) {
        const std::unique_ptr<CProtocol> protocol(prototype.clone());
        RecordingSink sink;
        // Too long for the limit of 3, this is dropped without using up the head, which goes out
        // with "a".
        sink.send(*protocol, "too long");
        sink.send(*protocol, "a");
        sink.send(*protocol, "b");
        EXPECT_THAT(sink.writes,
                    ElementsAre("tgw_l7_forward\r\nHost: host:9000\r\n\r\n" + bytes("10 01000000 61"),
                                bytes("10 01000000 62")));
    }
}

TEST(GatewayProtocol, SkipsAReceivedHeadOfBoundedLength) {
    // The packet repeats the bytes that end the head, so the search must stop at the first match.
    // Some cuts fall inside that ending too.
    const std::string stream = "gate\r\nHost: h\r\n\r\n" + bytes("10 04000000 0d0a0d0a");
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        CTGWCdfProtocol protocol(false, false, 30, 30, false, 0);
        RecordingSink sink;
        EXPECT_GT(sink.feed(protocol, stream.substr(0, cut)), 0);
        EXPECT_GT(sink.feed(protocol, stream.substr(cut)), 0);
        EXPECT_THAT(sink.packets, ElementsAre("\r\n\r\n")) << cut;
    }

    CTGWCdfProtocol protocol(false, false, 30, 30, false, 0);
    RecordingSink sink;
    // With no end of the head in sight, 30 bytes are still taken and the 31st is refused.
    EXPECT_EQ(sink.feed(protocol, std::string(30, 'x')), 30);
    EXPECT_EQ(sink.feed(protocol, "x"), -1);
    EXPECT_THAT(sink.packets, IsEmpty());
}

} // namespace
} // namespace cdf
