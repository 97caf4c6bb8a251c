/*
 * Stores values as raw bytes in the host's own layout, with strings and vectors led by their size.
 * Each read notes the read point, then asks consume to move past the bytes. Once a step has
 * failed, consume refuses, so later reads give zeros or empty containers and one check at the end
 * is enough.
 */
#include "framework/serialize/serialize_stream_old.h"

#include <utility>

namespace cdf {

template <class Container>
void CSerializeStream_old::writeBlock(const Container& values) {
    appendSize(values.size());
    appendBlock(values.data(), values.size() * sizeof(typename Container::value_type));
}

template <class Container>
void CSerializeStream_old::readBytes(Container& bytes) {
    unsigned int size = 0;
    readSize(size);
    // Taken before consume moves the read point. A refused size leaves an empty range, so the
    // container ends up empty.
    const unsigned char* start = getReadPoint();
    bytes.assign(start, consume(size) ? start + size : start);
}

template <class T>
T CSerializeStream_old::readValue() {
    // Zero is what the caller gets when too few bytes remain.
    T value = 0;
    const unsigned char* start = getReadPoint();
    if (consume(sizeof value)) {
        std::memcpy(&value, start, sizeof value);
    }
    return value;
}

bool CSerializeStream_old::consume(std::int64_t count) {
    if (!hasFailed() && !advance(count)) {
        setFailed();
    }
    return !hasFailed();
}

void CSerializeStream_old::write(const std::string& text) {
    writeBlock(text);
}

void CSerializeStream_old::write(const std::vector<unsigned char>& values) {
    writeBlock(values);
}

void CSerializeStream_old::write(const std::vector<int>& values) {
    writeBlock(values);
}

void CSerializeStream_old::write(const std::vector<std::string>& texts) {
    appendSize(texts.size());
    for (const std::string& text : texts) {
        write(text);
    }
}

void CSerializeStream_old::read(unsigned char& value) {
    value = readValue<unsigned char>();
}

void CSerializeStream_old::read(int& value) {
    value = readValue<int>();
}

// Any first byte other than the mark is the size itself, so a byte of 5 means 5; the mark says
// that a full unsigned int follows.
void CSerializeStream_old::readSize(unsigned int& size) {
    const auto first = readValue<unsigned char>();
    size = first == kLongSizeMark ? readValue<unsigned int>() : first;
}

void CSerializeStream_old::readSize(int& size) {
    readSize(reinterpret_cast<unsigned int&>(size));
}

void CSerializeStream_old::read(std::string& text) {
    readBytes(text);
}

void CSerializeStream_old::read(std::vector<unsigned char>& values) {
    readBytes(values);
}

void CSerializeStream_old::read(std::vector<std::string>& texts) {
    unsigned int count = 0;
    readSize(count);
    texts.clear();
    // The failure test ends a huge corrupt count at the first string that cannot be read.
    for (; count > 0 && !hasFailed(); --count) {
        read(texts.emplace_back());
    }
    if (hasFailed()) {
        texts.clear();
    }
}

void CSerializeStream_old::startSeq(int count, int minSize) {
    // Zero counts are never pushed, so endSeq must be told zero for them too.
    if (count != 0) {
        _seqStack.push_back({count, minSize});
    }
}

void CSerializeStream_old::endSeq(int count) {
    if (count != 0 && !_seqStack.empty()) {
        _seqStack.pop_back();
    }
}

void CSerializeStream_old::clear() {
    resertReadIndex();
    _seqStack.clear();
    CBytesBuffer_old::clear();
}

} // namespace cdf
