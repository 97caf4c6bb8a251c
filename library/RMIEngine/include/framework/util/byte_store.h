#pragma once

#include <cstddef>
#include <cstring>

namespace cdf {

// What the current and the older byte buffer have in common: fewer than 2^31 growable bytes, or a
// read-only view of foreign ones. The two differ in where memory comes from and how they fail.
class CByteStore {
public:
    static constexpr int kDefaultCapacity = 2048;
    // clear() keeps this much memory for reuse and frees more.
    static constexpr int kKeptCapacity = 102400;

    CByteStore(const CByteStore&) = delete;
    CByteStore& operator=(const CByteStore&) = delete;
    virtual ~CByteStore() = default;

    const unsigned char* getData() const { return _data; }
    unsigned char* getData() { return _data; }
    int getDataSize() const { return _size; }
    int getCapacity() const { return _capacity; }

    // Returns the offset of the new bytes, which must not lie in this buffer.
    int append(const void* bytes, int count) {
        const int offset = _size;
        const bool fits = count >= 0 && count < _capacity - _size;
        if ((fits || checkOverflow(count)) && count > 0) {
            std::memcpy(_data + _size, bytes, count);
            _size += count;
        }
        return offset;
    }

    // New bytes are not initialised.
    void resize(std::size_t size);
    // Makes room for that many more bytes.
    bool checkOverflow(int count);
    // Removes bytes from the front.
    void popData(int count);
    virtual void clear();
    void reset() { clear(); }
    // A file that cannot be opened leaves the buffer empty.
    void readFile(const char* path);

protected:
    enum class EFailure { ReadOnly, OutOfMemory };

    CByteStore() = default;
    CByteStore(const void* data, int length);

    // Null on failure, leaving the block as it was. The block is null for a first allocation.
    virtual void* reallocate(void* block, std::size_t size) = 0;
    virtual void deallocate(void* block) = 0;
    // Either throws or returns; the buffer is unchanged in both cases.
    virtual void fail(EFailure failure) = 0;

    // For the constructor and the destructor of the class that implements the three above.
    bool setCapacity(int capacity);
    void releaseMemory();

    void swapContents(CByteStore& other);

private:
    bool checkWritable();

    unsigned char* _data = nullptr;
    int _capacity = 0;
    int _size = 0;
    bool _readOnly = false;
};

} // namespace cdf
