/*
 * Checks the older stream, which writes plain bytes without flags and reports a bad read by a
 * failure state that stays until clear, not by an exception.
 */
#include "framework/serialize/serialize_stream_old.h"

#include "tests/support/bytes.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

using namespace support;

// Reads its fields in the order in which kEntry holds them. The stale start values show whether a
// failed read empties its target.
struct Entry {
    int number = -1;
    std::string name = "stale";
    std::vector<unsigned char> body{9};
    std::vector<std::string> tags{"stale"};

    explicit Entry(CSerializeStream_old& stream) {
        stream.read(number);
        stream.read(name);
        stream.read(body);
        stream.read(tags);
    }
};

// A size of 300 does not fit into one byte, so it is written as ff and the four bytes 2c010000.
// The two tags at the end are "a" and an empty one.
const std::string kEntry =
    bytes("07000000 03 4dff00 ff2c010000") + std::string(300, 'x') + bytes("02 0161 00");

TEST(SerializeStreamOld, WritesAndReadsThePlainEncodingWithAnyBytes) {
    CSerializeStream_old stream;
    stream.write(7);
    stream.write(bytes("4d ff 00"));
    stream.write(std::vector<unsigned char>(300, 'x'));
    stream.write(std::vector<std::string>{"a", ""});
    stream.write(std::vector<int>{1});
    EXPECT_EQ(toString(stream), kEntry + bytes("01 01000000"));

    const Entry entry(stream);
    EXPECT_FALSE(stream.hasFailed());
    EXPECT_EQ(entry.number, 7);
    EXPECT_EQ(hex(entry.name), "4d ff 00");
    EXPECT_EQ(entry.body, std::vector<unsigned char>(300, 'x'));
    EXPECT_EQ(entry.tags, (std::vector<std::string>{"a", ""}));
}

TEST(SerializeStreamOld, ACutAtAnyByteIsAFailure) {
    for (int length = 0; length < std::ssize(kEntry); ++length) {
        CSerializeStream_old stream(kEntry.data(), length);
        // The tags come last, so a cut hits either them or something before them.
        EXPECT_TRUE(Entry(stream).tags.empty()) << length;
        EXPECT_TRUE(stream.hasFailed()) << length;
    }
}

TEST(SerializeStreamOld, AFailureSticksUntilClear) {
    CSerializeStream_old stream;
    // The leading five bytes are a size of -1. After that failure even the intact entry yields
    // zero and empty values.
    append(stream, bytes("ff ff ff ff ff") + kEntry);
    std::vector<unsigned char> hostile{1};
    stream.read(hostile);
    const Entry after(stream);
    EXPECT_TRUE(hostile.empty() && after.number == 0 && after.name.empty() && after.body.empty());

    stream.clear();
    EXPECT_FALSE(stream.hasFailed());
    stream.append("x", -1);
    EXPECT_TRUE(stream.hasFailed());
    EXPECT_EQ(stream.getDataSize(), 0);
}

} // namespace
} // namespace cdf
