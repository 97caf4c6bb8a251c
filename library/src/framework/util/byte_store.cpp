#include "framework/util/byte_store.h"

#include "framework/util/scoped_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace cdf {

CByteStore::CByteStore(const void* data, int length)
    : _data(static_cast<unsigned char*>(const_cast<void*>(data))), _capacity(std::max(length, 0)),
      _size(_capacity), _readOnly(true) {}

void CByteStore::resize(std::size_t size) {
    if (!checkWritable()) {
        return;
    }
    if (size > INT_MAX) {
        fail(EFailure::OutOfMemory);
        return;
    }
    const int newSize = static_cast<int>(size);
    if (newSize < _capacity || checkOverflow(newSize - _size)) {
        _size = newSize;
    }
}

bool CByteStore::checkOverflow(int count) {
    if (!checkWritable()) {
        return false;
    }
    const std::int64_t need = std::int64_t{_size} + count;
    if (count >= 0 && need <= INT_MAX) {
        if (need < _capacity) {
            return true;
        }
        std::int64_t capacity = _capacity > 0 ? _capacity : kDefaultCapacity;
        while (capacity < need) {
            capacity += std::max<std::int64_t>(capacity / 2, 1);
        }
        if (setCapacity(static_cast<int>(std::min<std::int64_t>(capacity, INT_MAX)))) {
            return true;
        }
    }
    fail(EFailure::OutOfMemory);
    return false;
}

void CByteStore::popData(int count) {
    if (!checkWritable() || count <= 0) {
        return;
    }
    if (count >= _size) {
        clear();
        return;
    }
    _size -= count;
    std::memmove(_data, _data + count, _size);
}

void CByteStore::clear() {
    if (!checkWritable()) {
        return;
    }
    _size = 0;
    if (_capacity > kKeptCapacity) {
        releaseMemory();
    }
}

void CByteStore::readFile(const char* path) {
    clear();
    const ScopedFile file(std::fopen(path, "rb"));
    if (!file) {
        return;
    }
    unsigned char chunk[4096];
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get())) {
        append(chunk, static_cast<int>(count));
    }
}

bool CByteStore::setCapacity(int capacity) {
    void* block = capacity > 0 ? reallocate(_data, capacity) : nullptr;
    if (block) {
        _data = static_cast<unsigned char*>(block);
        _capacity = capacity;
    }
    return block != nullptr;
}

void CByteStore::releaseMemory() {
    if (_data && !_readOnly) {
        deallocate(std::exchange(_data, nullptr));
        _capacity = 0;
    }
}

void CByteStore::swapContents(CByteStore& other) {
    if (checkWritable() && other.checkWritable()) {
        std::swap(_data, other._data);
        std::swap(_capacity, other._capacity);
        std::swap(_size, other._size);
    }
}

bool CByteStore::checkWritable() {
    if (_readOnly) {
        fail(EFailure::ReadOnly);
    }
    return !_readOnly;
}

} // namespace cdf
