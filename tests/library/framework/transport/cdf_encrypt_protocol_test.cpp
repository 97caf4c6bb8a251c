/*
 * Pins the encrypting protocol's frames byte for byte, then checks that they are read back and
 * that impossible ones are refused. The protocols come from protocolFor as clones, and a
 * RecordingSink keeps what they write and the packets they deliver.
 */
#include "framework/transport/cdf_encrypt_protocol.h"

#include "tests/support/recording_sink.h"

#include <gmock/gmock.h>

#include <numeric>

namespace cdf {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

std::unique_ptr<CProtocol> protocolFor(bool compress, bool encrypt, bool encryptedOnly = false) {
    // The prototype is destroyed when this function returns, so the clone must not depend on it.
    CCdfEncryptProtocol prototype(400'000, 400'000, compress, 10, encrypt, encryptedOnly, "short key",
                                  "a vector of more than 16 characters");
    return std::unique_ptr<CProtocol>(prototype.clone());
}

TEST(EncryptProtocol, WritesItsOwnHeadAndStartsEveryFrameFromTheSameVector) {
    RecordingSink sink;
    const auto protocol = protocolFor(false, true);
    sink.send(*protocol, std::string(20, 'a'));
    sink.send(*protocol, std::string(20, 'a'));
    sink.send(*protocolFor(true, false), std::string(10, 'a'));
    // The length 20 is written low byte first, then 0c for the 12 bytes of padding that fill the
    // data up to 32, two blocks of 16.
    const std::string encrypted =
        bytes("12 14000000 0c 5ec516b9696ae6fa4271d9dde9b0c7b7dbf44ea2ba11227e4151d1ef4f4b6e16");
    EXPECT_THAT(sink.writes,
                ElementsAre(encrypted, encrypted, bytes("11 0a000000 0b000000 789c4b4c84010014e103cb")));

    sink.writes.clear();
    sink.send(*protocol, std::string(300'000, 'a'));
    // 300,000 is a multiple of 16 and gets no padding: with 6 bytes of head it makes 300,006,
    // written in pieces of at most 131,072.
    EXPECT_THAT(sink.writes, ElementsAre(SizeIs(131'072), SizeIs(131'072), SizeIs(37'862)));
}

TEST(EncryptProtocol, ReceivesWhatItSendsInEveryMode) {
    const std::vector<std::string> packets = {"", "tiny", std::string(32, 'b'), std::string(5000, 'c'),
                                              "0123456789"};
    for (int mode = 0; mode < 4; ++mode) {
        // Bit 0 turns on compression and bit 1 encryption, so mode 3 has both.
        const auto protocol = protocolFor(mode & 1, mode & 2);
        RecordingSink sink;
        for (const std::string& packet : packets) {
            sink.send(*protocol, packet);
        }
        for (const char byte : std::accumulate(sink.writes.begin(), sink.writes.end(), std::string())) {
            // Feeding single bytes makes the protocol carry every head and body across calls.
            ASSERT_EQ(sink.feed(*protocol, {byte}), 1);
        }
        EXPECT_EQ(sink.packets, packets) << mode;
    }
}

TEST(EncryptProtocol, RefusesWhatItsPeerCannotHaveSent) {
    // Padding of 0b would make 31 bytes, which is not whole blocks. The last two frames unpack to
    // ten characters but claim 9 and 11.
    const struct {
        bool encrypt, encryptedOnly;
        const char* frame;
    } cases[] = {
        {true, true, "10"},
        {false, false, "12"},
        {true, false, "16"},
        {true, false, "12 ffffffff 01"},
        {true, false, "12 14000000 0b"},
        {false, false, "11 0a000000 ffffff7f"},
        {false, false, "11 0a000000 02000000 0000"},
        {false, false, "11 09000000 0b000000 789c4b4c84010014e103cb"},
        {false, false, "11 0b000000 0b000000 789c4b4c84010014e103cb"},
    };
    for (const auto& [encrypt, encryptedOnly, frame] : cases) {
        RecordingSink sink;
        EXPECT_EQ(sink.feed(*protocolFor(true, encrypt, encryptedOnly), bytes(frame)), -1) << frame;
        EXPECT_THAT(sink.packets, IsEmpty());
    }
}

} // namespace
} // namespace cdf
