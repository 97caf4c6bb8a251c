#pragma once

#include "framework/util/byte_store.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <string>

namespace cdf {

static_assert(std::endian::native == std::endian::little, "the streams copy values as they lie in memory");

// What the current and the older stream have in common: a read position in a buffer, and the form of
// a size.
template <class Buffer>
class CStreamBase : public Buffer {
public:
    // A sequence that generated code has opened.
    struct SeqData {
        int count;
        int minSize;
    };

    // A size below this takes one byte; any other takes this byte and four more.
    static constexpr unsigned char kLongSizeMark = 0xFF;

    using Buffer::Buffer;

    const unsigned char* getReadPoint() const { return this->getData() + _readPos; }
    int getBytesLeft() const { return this->getDataSize() - _readPos; }
    // Unchecked: the caller stays within the data.
    void addReadPoint(int count) { _readPos += count; }
    void resertReadIndex() { _readPos = 0; }

    static constexpr int getSizeWidth(unsigned int size) { return size < kLongSizeMark ? 1 : 5; }

    // Generated code calls these; neither format has anything for them to write or check.
    void writeTypeId(const std::string&) {}
    void readTypeId(std::string&) {}
    void checkSeq() {}
    void checkSeq(int) {}
    void checkFixedSeq(int /*count*/, int /*elementSize*/) {}

protected:
    void appendSize(unsigned int size) {
        const unsigned char first = size < kLongSizeMark ? size : kLongSizeMark;
        this->append(&first, 1);
        if (first == kLongSizeMark) {
            this->append(&size, sizeof size);
        }
    }

    // A block that no buffer could hold fails like any other oversized request.
    void appendBlock(const void* bytes, std::size_t count) {
        this->append(bytes, count <= INT_MAX ? static_cast<int>(count) : -1);
    }

    // Consumes that many bytes. False, consuming nothing, if they are not all there.
    bool advance(std::int64_t count) {
        if (count > getBytesLeft()) {
            return false;
        }
        _readPos += static_cast<int>(count);
        return true;
    }

private:
    int _readPos = 0;
};

} // namespace cdf
