// Reads hostile bytes through both streams and the transcoder. The input also chooses the reads.

#include "framework/serialize/serialize_stream.h"
#include "framework/serialize/serialize_stream_old.h"
#include "framework/util/date_time.h"
#include "framework/util/transcoder.h"
#include "require.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace cdf;
using std::vector;

// Builds a table with one reader per type and picks by remainder, so any byte is a valid choice.
// With the 21 types of readCurrent, 24 gives index 3, an int; with the five of readOlder it gives
// 4, a vector of strings. Reordering a type list changes what a saved input does.
template <class Stream, class... Types>
void readOneOf(Stream& stream, unsigned char choice) {
    using Reader = void (*)(Stream&);
    static constexpr Reader kReaders[] = {[](Stream& from) {
        Types value{};
        from.read(value);
    }...};
    kReaders[choice % sizeof...(Types)](stream);
    require(stream.getBytesLeft() >= 0, "a read stays within the data");
}

void readCurrent(const std::string& data, const std::string& choices, bool framed) {
    CSerializeStream stream(data.data(), data.size());
    try {
        if (framed) {
            stream.parpareToRead();
            stream.setUseBitMark(true);
        }
        // Passing the char as unsigned char keeps the index from going negative: the byte 0xFF
        // becomes 255, and 255 % 21 is 3.
        for (const char choice : choices) {
            readOneOf<CSerializeStream, unsigned char, bool, short, int, long long, float, double,
                      std::string, std::wstring, CException, CDateTime, vector<unsigned char>, vector<bool>,
                      vector<short>, vector<int>, vector<long long>, vector<float>, vector<double>,
                      vector<std::string>, vector<std::wstring>, vector<CDateTime>>(stream, choice);
        }
        // Reached only if no read threw; the first failure skips the remaining choices and this
        // step.
        CSerializeStream().appendUnread(stream);
    } catch (const CException& failure) {
        // Only these two codes may come out of a read. An exception of another kind is not caught
        // here and ends the run.
        require(failure.code == ExceptionCodeSerialize || failure.code == ExceptionCodeLang,
                "a failed read has its code");
    }
}

void readOlder(const std::string& data, const std::string& choices) {
    CSerializeStream_old stream(data.data(), data.size());
    for (const char choice : choices) {
        // State from before the read, for the two checks after it. This stream is judged by its
        // failure flag, not by exceptions.
        const bool hadFailed = stream.hasFailed();
        const int left = stream.getBytesLeft();
        readOneOf<CSerializeStream_old, unsigned char, int, std::string, vector<unsigned char>,
                  vector<std::string>>(stream, choice);
        // With no bytes left the count cannot fall further, so such a read has to fail. This also
        // rules out a read that succeeds without moving on.
        require(stream.hasFailed() || stream.getBytesLeft() < left, "a read consumes or fails");
        require(!hadFailed || (stream.hasFailed() && stream.getBytesLeft() == left), "a failure sticks");
    }
}

void transcode(const std::string& data) {
    std::wstring wide;
    // The way back is checked only for data that converts; other data may be refused with an
    // exception.
    if (ignoreExceptions([&] { wide = utf82utf16(data); })) {
        require(utf82utf16(utf162utf8(wide)) == wide, "what was converted converts back");
    }
    // The same bytes are now taken as raw wide characters, valid or not. The division drops a
    // partial one: where wchar_t has 4 bytes, 10 bytes give 2 characters. They are copied because
    // the data need not be aligned for wchar_t.
    wide.assign(data.size() / sizeof(wchar_t), 0);
    std::memcpy(wide.data(), data.data(), wide.size() * sizeof(wchar_t));
    try {
        utf162utf8(wide);
    } catch (const CLangException&) {
    }
    // What the stream writes, it reads back.
    CSerializeStream stream;
    if (ignoreExceptions([&] { stream.write(wide); })) {
        std::wstring back;
        stream.read(back);
        // Compared with the text after a trip through UTF-8, not with wide itself, which may hold
        // values that the conversion does not keep.
        require(back == utf82utf16(utf162utf8(wide)), "a written wide text reads back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    FuzzedDataProvider provider(input, size);
    const bool framed = provider.ConsumeBool();
    // Taken from the front, at most 32 characters; a backslash followed by anything but a second
    // backslash ends it early. The rest is the data that all three parts share.
    const std::string choices = provider.ConsumeRandomLengthString(32);
    const std::string data = provider.ConsumeRemainingBytesAsString();
    readCurrent(data, choices, framed);
    readOlder(data, choices);
    transcode(data);
    return 0;
}
