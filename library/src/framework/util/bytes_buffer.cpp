#include "framework/util/bytes_buffer.h"

#include "framework/util/allocator.h"

namespace cdf {

CBytesBuffer::CBytesBuffer(int capacity) {
    setCapacity(capacity);
}

CBytesBuffer::~CBytesBuffer() {
    releaseMemory();
}

void* CBytesBuffer::reallocate(void* block, std::size_t size) {
    CAllocator* allocator = CAllocator::instance();
    return block ? allocator->realloc(block, size) : allocator->malloc(size);
}

void CBytesBuffer::deallocate(void* block) {
    CAllocator::instance()->free(block);
}

void CBytesBuffer::fail(EFailure failure) {
    if (failure == EFailure::ReadOnly) {
        throw CException("ExceptionCodeReadOnly", ExceptionCodeReadOnly);
    }
    throw CException("ExceptionOutOffMemery", ExceptionCodeOutOfMemory);
}

} // namespace cdf
