/*
 * Checks the stream's encoding with and without marking. Plain values just take their bytes. With
 * marking, each written value also gets a flag bit: a default value sets it and sends no bytes,
 * another leaves it clear. Framing puts the flag section, a size and the flag bytes, ahead of the
 * values; parpareToRead takes it off received data, while prepareToReadBack lets a stream read
 * what it wrote itself. Further tests cover short input, refused text and read-only views.
 */
#include "framework/serialize/serialize_stream.h"

#include "framework/util/date_time.h"
#include "tests/support/bytes.h"
#include "tests/support/failure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cdf {
namespace {

using namespace support;
using Stream = CSerializeStream;

std::string framedHex(Stream& stream) {
    return hex(toString(*CSerializeHelper::frame(stream)));
}

// A flag section among the digits stays ordinary data until parpareToRead is called.
PooledStream streamOf(const char* hexDigits) {
    PooledStream stream = PooledStream::borrow();
    append(*stream, bytes(hexDigits));
    return stream;
}

template <class T>
T readValue(Stream& stream) {
    T value{};
    stream.read(value);
    return value;
}

// Checks the plain bytes and the marked frame of a value, and that each reads back as that value.
template <class T>
void expectEncoding(const T& value, const char* plain, const char* marked) {
    for (const bool marking : {false, true}) {
        // Without marking, the flag section is the single byte 00.
        const std::string expected = marking ? marked : std::string("00 ") + plain;
        Stream out;
        out.setUseBitMark(marking);
        out.write(value);
        EXPECT_EQ(framedHex(out), expected);

        const PooledStream in = streamOf(expected.c_str());
        in->parpareToRead();
        in->setUseBitMark(marking);
        EXPECT_TRUE(readValue<T>(*in) == value) << expected;
        EXPECT_EQ(in->getBytesLeft(), 0) << expected;
    }
}

TEST(SerializeStream, EncodesEveryType) {
    using std::vector;
    // Marked, 0xFE sends no flag byte, since its only flag is clear, hence the 00 in front. The
    // value false below sends one flag byte, 80, and nothing else.
    expectEncoding<unsigned char>(0xFE, "fe", "00 fe");
    expectEncoding(true, "01", "00 01");
    expectEncoding(false, "00", "01 80");
    expectEncoding<short>(-2, "fe ff", "00 fe ff");
    expectEncoding(0, "00 00 00 00", "01 80");
    expectEncoding(0x0102030405060708LL, "08 07 06 05 04 03 02 01", "00 08 07 06 05 04 03 02 01");
    expectEncoding<std::int64_t>(0, "00 00 00 00 00 00 00 00", "01 80");
    expectEncoding(1.5F, "00 00 c0 3f", "00 00 00 c0 3f");
    expectEncoding(-2.0, "00 00 00 00 00 00 00 c0", "00 00 00 00 00 00 00 00 c0");
    expectEncoding<std::string>("", "00", "01 80");
    // The size counts UTF-8 bytes, not characters: 1 for the a and 3 for U+4E2D.
    expectEncoding<std::wstring>(L"a\u4E2D", "04 61 e4 b8 ad", "00 04 61 e4 b8 ad");
    // Dates travel as whole seconds: 258'000 ms are 258, or 02 01 00 00 in little-endian order.
    expectEncoding(CDateTime(258'000, 0), "02 01 00 00", "00 02 01 00 00");
    expectEncoding(vector<unsigned char>{0, 9}, "02 00 09", "00 02 00 09");
    // Elements get no flags of their own, so the false in here keeps its byte. A vector is left
    // out only as a whole, when it is empty.
    expectEncoding(vector<bool>{false, true}, "02 00 01", "00 02 00 01");
    expectEncoding(vector<short>{0, 1}, "02 00 00 01 00", "00 02 00 00 01 00");
    expectEncoding(vector<int>{}, "00", "01 80");
    expectEncoding(vector<std::int64_t>{1}, "01 01 00 00 00 00 00 00 00", "00 01 01 00 00 00 00 00 00 00");
    expectEncoding(vector<float>{1.5F}, "01 00 00 c0 3f", "00 01 00 00 c0 3f");
    expectEncoding(vector<std::string>{"", "a"}, "02 00 01 61", "00 02 00 01 61");
    expectEncoding(vector<std::wstring>{L"\u00E9"}, "01 02 c3 a9", "00 01 02 c3 a9");
    expectEncoding(vector{CDateTime(-5000, 0)}, "01 fb ff ff ff", "00 01 fb ff ff ff");
}

TEST(SerializeStream, SizesTakeOneByteOrFive) {
    Stream stream;
    stream.setUseBitMark(true);
    // 255 itself needs the long form, because a first byte of ff announces four more. The size 0
    // has just its flag, the second bit, which makes the flag byte 40.
    for (const int size : {254, 0, 255, 300, -1}) {
        stream.writeSize(size);
    }
    EXPECT_EQ(framedHex(stream), "01 40 fe ff ff 00 00 00 ff 2c 01 00 00 ff ff ff ff ff");

    stream.prepareToReadBack();
    for (const int expected : {254, 0, 255, 300, -1}) {
        // A start value unlike the expected sizes shows that a size sent as a mere flag is still
        // stored.
        int size = 7;
        stream.readSize(size);
        EXPECT_EQ(size, expected);
    }
}

// The flags come in whole bytes: the bits past the last value count too.
TEST(SerializeStream, CountsTheFlagBitsThatReadsHaveLeft) {
    Stream stream;
    stream.setUseBitMark(true);
    for (int value = 0; value < 10; ++value) {
        stream.write(0);
    }
    stream.prepareToReadBack();
    EXPECT_EQ(stream.getFlagBitsLeft(), 16);
    // Nine reads leave 7 bits: the one of the tenth value and six of padding.
    for (const int left : {15, 14, 13, 12, 11, 10, 9, 8, 7}) {
        readValue<int>(stream);
        EXPECT_EQ(stream.getFlagBitsLeft(), left);
    }
    for (int bit = 0; bit < 7; ++bit) {
        stream.readBitFlag();
    }
    EXPECT_EQ(stream.getFlagBitsLeft(), 0);
    stream.setUseBitMark(false);
    stream.prepareToReadBack();
    EXPECT_EQ(stream.getFlagBitsLeft(), 0) << "marking off";
}

TEST(SerializeStream, MarkingCoversAMixedSequence) {
    Stream out;
    out.setUseBitMark(true);
    out.write(0);
    out.write(5);
    out.write("hi");
    out.write(std::vector<std::string>{""});
    out.write(-0.0F);
    out.write(CException(std::string("a\0b", 3), 0));
    out.write(std::nanf(""));
    out.write(short{0});
    // The nine flags are 1000 1010 1, set for the int 0, -0.0, the exception's code 0 and the
    // short 0. The exception's text ends at its zero byte, so just the a is sent, and -0.0 comes
    // back without its sign.
    const std::string frame = "02 8a 80 05 00 00 00 02 68 69 01 00 01 61 00 00 c0 7f";
    EXPECT_EQ(framedHex(out), frame);
    // Framing must leave the stream as it was, so a second frame is the same.
    EXPECT_EQ(framedHex(out), frame);

    const PooledStream in = streamOf(frame.c_str());
    in->parpareToRead();
    in->setUseBitMark(true);
    EXPECT_EQ(readValue<int>(*in), 0);
    EXPECT_EQ(readValue<int>(*in), 5);
    EXPECT_EQ(readValue<std::string>(*in), "hi");
    EXPECT_EQ(readValue<std::vector<std::string>>(*in).size(), 1U);
    EXPECT_FALSE(std::signbit(readValue<float>(*in)));
    EXPECT_EQ(describe(readValue<CException>(*in)), "0 a");
    EXPECT_TRUE(std::isnan(readValue<float>(*in)));
    EXPECT_EQ(readValue<short>(*in), 0);

    // A reset also switches marking off: the 0 is then written with its four bytes.
    in->reset();
    in->write(0);
    EXPECT_EQ(framedHex(*in), "00 00 00 00 00");
}

TEST(SerializeStream, SendsEveryFullFlagByteButNoEmptyPartialOne) {
    // Only a last, partly filled flag byte may be dropped, and only when it is zero. Nine true
    // values send one full byte 00 and drop the ninth bit, which the reader then takes as clear.
    const struct {
        int count;
        bool value;
        const char* flags;
    } cases[] = {{7, true, ""}, {8, true, "00"}, {9, true, "00"}, {9, false, "ff 80"}};
    for (const auto& [count, value, flags] : cases) {
        Stream stream;
        stream.setUseBitMark(true);
        for (int index = 0; index < count; ++index) {
            stream.write(value);
        }
        stream.prepareToReadBack();
        EXPECT_EQ(hex(toString(stream.getFlagData(), stream.getFlagDataSize())), flags);
        for (int index = 0; index < count; ++index) {
            EXPECT_EQ(readValue<bool>(stream), value);
        }
    }
}

TEST(SerializeStream, AppendUnreadCarriesTheFlagsOfWhatIsLeft) {
    const std::vector<int> values = {0, 1, 0, 0, 2, 0, 3, 4, 5, 0, 6};
    // -1 stands for a source that has only been written.
    for (int consumed = -1; consumed <= std::ssize(values); ++consumed) {
        Stream source;
        source.setUseBitMark(true);
        for (const int value : values) {
            source.write(value);
        }
        if (consumed >= 0) {
            source.prepareToReadBack();
        }
        for (int index = 0; index < consumed; ++index) {
            readValue<int>(source);
        }

        Stream copy;
        // The flags have to move up with the values: after three reads, the bit of the fourth
        // value, a 0, becomes the first one in the copy.
        copy.appendUnread(source);
        copy.prepareToReadBack();
        copy.setUseBitMark(true);
        for (std::size_t index = std::max(consumed, 0); index < values.size(); ++index) {
            EXPECT_EQ(readValue<int>(copy), values[index]) << "after " << consumed;
        }
        EXPECT_EQ(copy.getBytesLeft(), 0);
    }
}

TEST(SerializeStream, ShortReadsNameTheValueAndDoNotConsumeIt) {
    // Huge sizes must not overflow the length check. 0x40000001 ints are 0x100000004 bytes, which
    // in 32 bits would look like the 4 that are there; 0x20000000 doubles would look like 0 bytes.
    const struct {
        const char* input;
        std::function<void(Stream&)> read;
        const char* what;
        // A size that was read counts as consumed, the data it announces does not. Strings in a
        // vector are read one by one, so two empty ones pass before the third fails.
        int bytesLeft;
    } cases[] = {
        {"", readValue<bool>, "read(byte& bt)", 0},
        {"01", readValue<short>, "read(short& sl)", 1},
        {"01 02 03", readValue<int>, "read(int& lv)", 3},
        {"01", readValue<long long>, "read(long64_t& ll)", 1},
        {"01", readValue<float>, "read(float& fl)", 1},
        {"01", readValue<double>, "read(double& fl)", 1},
        {"ff 01", readValue<std::string>, "read(int& lv)", 1},
        {"ff ff ff ff ff 61", readValue<std::string>, "read(std::string& str)", 1},
        {"02 01", readValue<std::vector<bool>>, "read(std::vector<byte>& vectB)", 1},
        {"ff 01 00 00 40 00 00 00 00", readValue<std::vector<int>>, "read(std::vector<int>& vectL)", 4},
        {"ff 00 00 00 20", readValue<std::vector<double>>, "read(std::vector<double>& fV)", 0},
        {"ff ff ff ff 7f 00 00", readValue<std::vector<std::string>>, "read(byte& bt)", 0},
        {"ff ff ff ff ff 00", &Stream::parpareToRead, "parpareToRead()", 1},
    };
    for (const auto& each : cases) {
        const PooledStream stream = streamOf(each.input);
        EXPECT_EQ(failureOf<CSerializeException>([&] { each.read(*stream); }),
                  std::string("10008 CSerializeStream::checkReadLength CSerializeStream::") + each.what +
                      " jni/../../src/framework/serialize/serializestream:867");
        EXPECT_EQ(stream->getBytesLeft(), each.bytesLeft) << each.what;
    }
}

TEST(SerializeStream, ChecksUtf8OnReadingOnly) {
    // A character cut off by the end of the text passes, and so do overlong forms and surrogates.
    for (const char* accepted : {"61", "c3 a9", "e4 b8 ad", "c3", "e4 28", "c0 80", "ed a0 80"}) {
        EXPECT_TRUE(isutf8(bytes(accepted).data(), bytes(accepted).size())) << accepted;
    }
    // Four-byte characters are refused along with broken ones. Unlike a short read, a refused text
    // has been consumed.
    for (const char* refused : {"80", "c3 28", "e4 b8 28", "f0 9f 98 80"}) {
        Stream stream;
        stream.write(bytes(refused));
        EXPECT_EQ(failureOf([&] { readValue<std::string>(stream); }),
                  "10008 CSerializeStream::read(std::string& str) str not utf8");
        EXPECT_EQ(stream.getBytesLeft(), 0);
    }
}

// What the reader would refuse as a string fails at the writer as a conversion, and writes nothing.
TEST(SerializeStream, WritesNoWideTextThatItsReaderRefuses) {
    // Both hold U+1F600, once as a single unit and once as a surrogate pair after an a. UTF-8
    // needs four bytes for it.
    for (const std::wstring& refused : {std::wstring{0x1F600}, std::wstring{L'a', 0xD83D, 0xDE00}}) {
        Stream stream;
        EXPECT_EQ(failureOf([&] { stream.write(refused); }), "10009 cf::CTranscoder::utf16s2utf8s");
        EXPECT_EQ(failureOf([&] {
                      stream.write(std::vector<std::wstring>{L"ok", refused});
                  }),
                  "10009 cf::CTranscoder::utf16s2utf8s");
        EXPECT_EQ(stream.getBytesLeft(), 0);
    }
}

TEST(SerializeStream, ASingleDateBeforeTheEpochReadsAsTheEpoch) {
    // Inside a vector, the same four bytes read back as -5 seconds.
    EXPECT_EQ(readValue<CDateTime>(*streamOf("fb ff ff ff")).getTotalMill(), 0);
}

TEST(SerializeStream, AViewCanBeReadButNotWritten) {
    Stream view("\x01\x61", 2);
    EXPECT_EQ(readValue<std::string>(view), "a");
    EXPECT_EQ(failureOf([&] { view.write(1); }), "10012 ExceptionCodeReadOnly");
}

} // namespace
} // namespace cdf
