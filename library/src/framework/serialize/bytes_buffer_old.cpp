#include "framework/serialize/bytes_buffer_old.h"

#include <cstdlib>

namespace cdf {

CBytesBuffer_old::CBytesBuffer_old(int capacity) {
    setCapacity(capacity);
}

CBytesBuffer_old::~CBytesBuffer_old() {
    releaseMemory();
}

void CBytesBuffer_old::clear() {
    _failed = false;
    CByteStore::clear();
}

void* CBytesBuffer_old::reallocate(void* block, std::size_t size) {
    return std::realloc(block, size);
}

void CBytesBuffer_old::deallocate(void* block) {
    std::free(block);
}

} // namespace cdf
