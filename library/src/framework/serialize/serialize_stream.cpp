#include "framework/serialize/serialize_stream.h"

#include "framework/util/date_time.h"
#include "framework/util/transcoder.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace cdf {
namespace {

static_assert(sizeof(long) == sizeof(long long), "long travels as 64 bits");

template <class T>
constexpr const char* shortReadText() {
    if constexpr (std::is_floating_point_v<T>) {
        return sizeof(T) == 4 ? "CSerializeStream::read(float& fl)" : "CSerializeStream::read(double& fl)";
    }
    switch (sizeof(T)) {
    case 1:
        return "CSerializeStream::read(byte& bt)";
    case 2:
        return "CSerializeStream::read(short& sl)";
    case 4:
        return "CSerializeStream::read(int& lv)";
    default:
        return "CSerializeStream::read(long64_t& ll)";
    }
}

constexpr const char* kLongVectorText = "CSerializeStream::read(std::vector<long64_t>& llV)";

[[noreturn]] void throwShortRead(const char* what) {
    // Peers and scripts see this text, so it does not follow the real file and line.
    throw CSerializeException((std::string("CSerializeStream::checkReadLength ") + what +
                               " jni/../../src/framework/serialize/serializestream:867")
                                  .c_str());
}

template <class From, class Convert>
auto convertAll(const std::vector<From>& values, Convert convert) {
    std::vector<std::invoke_result_t<Convert, const From&>> converted;
    converted.reserve(values.size());
    for (const From& value : values) {
        converted.push_back(convert(value));
    }
    return converted;
}

// A wide text as the string reader takes it back: characters past the Basic Multilingual Plane, whole or
// as surrogate pairs, need 4-byte sequences, which that reader refuses, so they fail here as a conversion.
std::string toWireText(const std::wstring& text) {
    std::string utf8 = utf162utf8(text);
    if (!isutf8(utf8.data(), static_cast<int>(utf8.size()))) {
        throw CLangException("cf::CTranscoder::utf16s2utf8s");
    }
    return utf8;
}

int toWireSeconds(const CDateTime& time) {
    return static_cast<int>(time.getTotalSecond());
}

CDateTime fromWireSeconds(int seconds) {
    return {seconds * 1000LL, 0};
}

} // namespace

bool isutf8(const char* text, int length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int position = 0; position < length;) {
        const unsigned char lead = bytes[position++];
        if (lead < 0x80) {
            continue;
        }
        if (lead < 0xC0 || lead >= 0xF0) {
            return false;
        }
        int following = lead < 0xE0 ? 1 : 2;
        if (following > length - position) {
            return true;
        }
        for (; following > 0; --following) {
            if ((bytes[position++] & 0xC0) != 0x80) {
                return false;
            }
        }
    }
    return true;
}

void CSerializeStream::clear() {
    resertReadIndex();
    _flags.clear();
    rewindFlags();
    _readingFlags = false;
    _useBitMark = false;
    CBytesBuffer::clear();
}

void CSerializeStream::checkReadLength(std::int64_t count, const char* what, const char*, int) const {
    if (count < 0 || count > getBytesLeft()) {
        throwShortRead(what);
    }
}

const unsigned char* CSerializeStream::take(std::int64_t count, const char* what) {
    const unsigned char* start = getReadPoint();
    if (!advance(count)) {
        throwShortRead(what);
    }
    return start;
}

void CSerializeStream::markBitFlag(bool bit) {
    if (_useBitMark) {
        recordFlag(bit);
    }
}

void CSerializeStream::recordFlag(bool bit) {
    if (bit) {
        _flagByte |= _flagMask;
    }
    _flagMask >>= 1;
    if (_flagMask == 0) {
        _flags.append(&_flagByte, 1);
        _flagByte = 0;
        _flagMask = kFirstFlag;
    }
}

// True if the flag bit stands for the value, which then has no data.
bool CSerializeStream::markIfZero(bool isZero) {
    markBitFlag(isZero);
    return _useBitMark && isZero;
}

bool CSerializeStream::readBitFlag() {
    if (!_useBitMark || _flagIndex >= getFlagDataSize()) {
        return false;
    }
    const bool bit = (_flagByte & _flagMask) != 0;
    _flagMask >>= 1;
    if (_flagMask == 0) {
        _flagMask = kFirstFlag;
        if (++_flagIndex < getFlagDataSize()) {
            _flagByte = getFlagData()[_flagIndex];
        }
    }
    return bit;
}

int CSerializeStream::getFlagBitsLeft() const {
    // As readBitFlag() takes them.
    if (!_useBitMark || _flagIndex >= getFlagDataSize()) {
        return 0;
    }
    return (getFlagDataSize() - _flagIndex) * 8 - std::countl_zero(_flagMask);
}

void CSerializeStream::rewindFlags() {
    _readingFlags = true;
    _flagIndex = 0;
    _flagByte = getFlagDataSize() > 0 ? getFlagData()[0] : 0;
    _flagMask = kFirstFlag;
}

void CSerializeStream::perpareAppendTo() {
    if (_readingFlags) {
        return;
    }
    // A partial byte without a set bit is not sent: a reader takes missing bits as 0.
    if (_flagByte != 0) {
        _flags.append(&_flagByte, 1);
        _flagByte = 0;
    }
    _flagMask = kFirstFlag;
}

void CSerializeStream::parpareToRead() {
    unsigned int count = 0;
    readSize(count);
    const unsigned char* flags = take(count, "CSerializeStream::parpareToRead()");
    _flags.append(flags, static_cast<int>(count));
    rewindFlags();
}

void CSerializeStream::prepareToReadBack() {
    perpareAppendTo();
    rewindFlags();
}

void CSerializeStream::appendUnread(const CSerializeStream& source) {
    const auto recordFrom = [this](unsigned char mask, unsigned char bits) {
        for (; mask != 0; mask >>= 1) {
            recordFlag((bits & mask) != 0);
        }
    };
    unsigned char firstMask = source._readingFlags ? source._flagMask : kFirstFlag;
    for (int index = source._flagIndex; index < source.getFlagDataSize(); ++index) {
        recordFrom(std::exchange(firstMask, kFirstFlag), source.getFlagData()[index]);
    }
    if (!source._readingFlags && source._flagByte != 0) {
        recordFrom(kFirstFlag, source._flagByte);
    }
    append(source.getReadPoint(), source.getBytesLeft());
}

template <class T>
void CSerializeStream::writeScalar(T value) {
    if (!markIfZero(value == 0)) {
        append(&value, sizeof value);
    }
}

template <class Container>
void CSerializeStream::writeBlock(const Container& values) {
    writeSize(static_cast<unsigned int>(values.size()));
    if (!values.empty()) {
        appendBlock(values.data(), values.size() * sizeof(typename Container::value_type));
    }
}

template <class T>
T CSerializeStream::readPlain() {
    T value;
    std::memcpy(&value, take(sizeof value, shortReadText<T>()), sizeof value);
    return value;
}

template <class T>
T CSerializeStream::readScalar() {
    return readBitFlag() ? T{} : readPlain<T>();
}

template <class Container>
void CSerializeStream::readBlock(Container& values, const char* what) {
    unsigned int count = 0;
    readSize(count);
    const std::size_t size = count * sizeof(typename Container::value_type);
    const unsigned char* bytes = take(static_cast<std::int64_t>(size), what);
    values.resize(count);
    if (count > 0) {
        std::memcpy(values.data(), bytes, size);
    }
}

// clang-format off
void CSerializeStream::write(unsigned char value) { writeScalar(value); }
void CSerializeStream::write(bool value) { writeScalar<unsigned char>(value); }
void CSerializeStream::write(short value) { writeScalar(value); }
void CSerializeStream::write(int value) { writeScalar(value); }
void CSerializeStream::write(long value) { writeScalar(value); }
void CSerializeStream::write(long long value) { writeScalar(value); }
void CSerializeStream::write(float value) { writeScalar(value); }
void CSerializeStream::write(double value) { writeScalar(value); }
void CSerializeStream::write(const std::string& text) { writeBlock(text); }
void CSerializeStream::write(const std::wstring& text) { write(toWireText(text)); }
void CSerializeStream::write(const CDateTime& time) { write(toWireSeconds(time)); }
void CSerializeStream::write(const std::vector<unsigned char>& values) { writeBlock(values); }
void CSerializeStream::write(const std::vector<short>& values) { writeBlock(values); }
void CSerializeStream::write(const std::vector<int>& values) { writeBlock(values); }
void CSerializeStream::write(const std::vector<long>& values) { writeBlock(values); }
void CSerializeStream::write(const std::vector<long long>& values) { writeBlock(values); }
void CSerializeStream::write(const std::vector<float>& values) { writeBlock(values); }
void CSerializeStream::write(const std::vector<double>& values) { writeBlock(values); }
void CSerializeStream::write(const std::vector<std::wstring>& texts) { write(convertAll(texts, toWireText)); }
void CSerializeStream::write(const std::vector<CDateTime>& times) { write(convertAll(times, toWireSeconds)); }

void CSerializeStream::read(unsigned char& value) { value = readScalar<unsigned char>(); }
void CSerializeStream::read(bool& value) { value = readScalar<unsigned char>() != 0; }
void CSerializeStream::read(short& value) { value = readScalar<short>(); }
void CSerializeStream::read(int& value) { value = readScalar<int>(); }
void CSerializeStream::read(long& value) { value = readScalar<long>(); }
void CSerializeStream::read(long long& value) { value = readScalar<long long>(); }
void CSerializeStream::read(float& value) { value = readScalar<float>(); }
void CSerializeStream::read(double& value) { value = readScalar<double>(); }
void CSerializeStream::read(CDateTime& time) { time = fromWireSeconds(std::max(readScalar<int>(), 0)); }
// clang-format on

void CSerializeStream::writeSize(unsigned int size) {
    if (!markIfZero(size == 0)) {
        appendSize(size);
    }
}

void CSerializeStream::write(const CException& exception) {
    write(exception.message.c_str());
    write(exception.code);
}

void CSerializeStream::write(const std::vector<bool>& values) {
    write(std::vector<unsigned char>(values.begin(), values.end()));
}

void CSerializeStream::write(const std::vector<std::string>& texts) {
    writeSize(static_cast<unsigned int>(texts.size()));
    const bool marking = std::exchange(_useBitMark, false);
    for (const std::string& text : texts) {
        write(text);
    }
    _useBitMark = marking;
}

void CSerializeStream::readSize(unsigned int& size) {
    const auto first = readScalar<unsigned char>();
    size = first == kLongSizeMark ? readPlain<unsigned int>() : first;
}

void CSerializeStream::read(std::string& text) {
    readBlock(text, "CSerializeStream::read(std::string& str)");
    if (!isutf8(text.data(), static_cast<int>(text.size()))) {
        throw CSerializeException("CSerializeStream::read(std::string& str) str not utf8");
    }
}

void CSerializeStream::read(std::wstring& text) {
    std::string utf8;
    read(utf8);
    text = utf82utf16(utf8);
}

void CSerializeStream::read(CException& exception) {
    read(exception.message);
    read(exception.code);
}

void CSerializeStream::read(std::vector<unsigned char>& values) {
    readBlock(values, "CSerializeStream::read(std::vector<byte>& vectB)");
}

void CSerializeStream::read(std::vector<bool>& values) {
    std::vector<unsigned char> bytes;
    read(bytes);
    values.assign(bytes.begin(), bytes.end());
}

void CSerializeStream::read(std::vector<short>& values) {
    readBlock(values, "CSerializeStream::read(std::vector<short>& shtV)");
}

void CSerializeStream::read(std::vector<int>& values) {
    readBlock(values, "CSerializeStream::read(std::vector<int>& vectL)");
}

void CSerializeStream::read(std::vector<long>& values) {
    readBlock(values, kLongVectorText);
}

void CSerializeStream::read(std::vector<long long>& values) {
    readBlock(values, kLongVectorText);
}

void CSerializeStream::read(std::vector<float>& values) {
    readBlock(values, "CSerializeStream::read(std::vector<float>& fV)");
}

void CSerializeStream::read(std::vector<double>& values) {
    readBlock(values, "CSerializeStream::read(std::vector<double>& fV)");
}

void CSerializeStream::read(std::vector<std::string>& texts) {
    unsigned int count = 0;
    readSize(count);
    const bool marking = std::exchange(_useBitMark, false);
    // No reserve: the count is untrusted, while each element that is read costs at least one byte.
    texts.clear();
    for (; count > 0; --count) {
        std::string text;
        read(text);
        texts.push_back(std::move(text));
    }
    _useBitMark = marking;
}

void CSerializeStream::read(std::vector<std::wstring>& texts) {
    std::vector<std::string> utf8;
    read(utf8);
    texts = convertAll(utf8, utf82utf16);
}

void CSerializeStream::read(std::vector<CDateTime>& times) {
    std::vector<int> seconds;
    read(seconds);
    times = convertAll(seconds, fromWireSeconds);
}

void CSerializeHelper::appendTo(CSerializeStream& source, CSerializeStream& target) {
    source.perpareAppendTo();
    target.writeSize(source.getFlagDataSize());
    target.append(source.getFlagData(), source.getFlagDataSize());
    target.append(source.getData(), source.getDataSize());
}

PooledStream CSerializeHelper::frame(CSerializeStream& source) {
    PooledStream framed = PooledStream::borrow();
    appendTo(source, *framed);
    return framed;
}

} // namespace cdf
