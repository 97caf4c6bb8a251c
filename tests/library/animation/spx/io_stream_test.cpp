/*
 * Checks the reading of bytes from memory in two layers: a buffer that keeps a position within a
 * block, and a data stream over it that puts big-endian values together. Running out of bytes
 * shows in two ways: plain reads return -1 or a short count, while typed reads and ReadFull throw.
 */
#include "animation/spx/io_stream.h"

#include "tests/support/bytes.h"

#include <gmock/gmock.h>

#include <string>

namespace {

// Keeps the bytes, the buffer and the stream together, because the buffer and the stream are
// opened through pointers to their neighbours here and need them to live as long.
struct Reader {
    explicit Reader(std::string bytes) : data(std::move(bytes)) {
        buffer.Open(data.data(), static_cast<int>(data.size()));
        stream.Open(&buffer);
    }

    // The code thrown, or 0.
    template <class Read>
    int thrownBy(Read read) {
        try {
            read();
        } catch (const IO_Exception& failure) {
            return failure.code;
        }
        return 0;
    }

    std::string data;
    IO_InputBuffer buffer;
    IO_InputDataStream stream;
};

TEST(DataStream, ReadsBigEndianValues) {
    Reader reader(support::bytes("12 34 ff fe 53 50 58 33 80 00 00 01 ff ff ff ff 7f"));
    EXPECT_EQ(reader.stream.ReadShort(), 0x1234);
    // The cast makes the check one of the 16 bits alone, whether the value comes back as 0xfffe or
    // as -2.
    EXPECT_EQ(static_cast<std::int16_t>(reader.stream.ReadShort()), -2);
    EXPECT_EQ(reader.stream.ReadInt(), 0x53505833);
    EXPECT_EQ(reader.stream.ReadInt64(), static_cast<std::int64_t>(0x80000001FFFFFFFFULL));
    EXPECT_EQ(reader.stream.ReadByte(), 0x7f);
    // The values above take 2 + 2 + 4 + 8 + 1 = 17 bytes, which is the whole block.
    EXPECT_EQ(reader.thrownBy([&] { reader.stream.ReadByte(); }), -1);
}

TEST(DataStream, AShortValueConsumesWhatThereIsAndThrows) {
    Reader three(support::bytes("01 02 03"));
    EXPECT_EQ(three.thrownBy([&] { three.stream.ReadInt(); }), -1);
    // The position moves to the end although no value came back, so a caller cannot retry with a
    // smaller read.
    EXPECT_EQ(three.buffer.GetPosition(), 3);

    Reader one(support::bytes("01 02 03"));
    one.stream.ReadShort();
    EXPECT_EQ(one.thrownBy([&] { one.stream.ReadShort(); }), -1);
    EXPECT_EQ(one.buffer.GetPosition(), 3);

    Reader full(support::bytes("01 02 03"));
    char target[4] = {};
    EXPECT_EQ(full.thrownBy([&] { full.stream.ReadFull(target, 4); }), -1);
}

TEST(InputBuffer, ReadsPeeksAndSeeksWithinItsBlock) {
    Reader reader(support::bytes("0a 0b 0c 0d 0e 0f"));
    char target[10] = {};
    EXPECT_EQ(reader.stream.PeekRead(), 0x0a);
    EXPECT_EQ(reader.stream.Read(), 0x0a);
    reader.stream.Skip(1);
    // One byte was read and one skipped, so four of the six remain and the request for ten is cut
    // to four.
    EXPECT_EQ(reader.stream.Read(target, 10), 4);
    EXPECT_EQ(target[3], 0x0f);
    EXPECT_EQ(reader.stream.Read(), -1);
    EXPECT_EQ(reader.stream.Read(target, 10), 0);
    // Seeking stops at the ends of the block: five before the start gives 0, and five past the end
    // gives 6. The second argument selects the start (0), the current position (1) or the end (2).
    EXPECT_EQ(reader.buffer.Seek(-5, 0), 0);
    EXPECT_EQ(reader.buffer.Seek(5, 2), 6);
    EXPECT_EQ(reader.buffer.Seek(-2, 1), 4);
    EXPECT_EQ(*reader.buffer.GetBuffer(), 0x0e);
    EXPECT_EQ(reader.stream.PeekRead(target, 10), 2);
    EXPECT_EQ(reader.buffer.GetPosition(), 4);
}

TEST(InputBuffer, NullBlocksAndSourcesAreRefused) {
    Reader reader(support::bytes("01"));
    EXPECT_FALSE(reader.buffer.Open(nullptr, 4));
    // A refused open leaves the earlier block in place.
    EXPECT_EQ(reader.buffer.GetInputSize(), 1);
    EXPECT_FALSE(reader.stream.Open(nullptr));
    EXPECT_EQ(reader.stream.Read(), 1);

    IO_InputDataStream detached;
    EXPECT_EQ(detached.Read(), -1);
    EXPECT_EQ(detached.GetPosition(), -1);
    EXPECT_THROW(detached.ReadByte(), IO_Exception);
}

} // namespace
