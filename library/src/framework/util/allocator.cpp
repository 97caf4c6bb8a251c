#include "framework/util/allocator.h"

#include "framework/util/logger.h"

#include <cstdlib>

namespace cdf {

CDF_LOAD_FIRST CCountHandler CAllocator::_count("CAllocator malloc");
constinit CSingleton<CAllocator> CAllocator::_alloc;

CAllocator* CAllocator::instance() {
    return _alloc.get();
}

CAllocator* CAllocator::instance(CAllocator* replacement) {
    _alloc.exchange(replacement);
    return instance();
}

void* CAllocator::malloc(std::size_t size) {
    void* block = std::malloc(size);
    if (block) {
        _count.count.increment();
    }
    return block;
}

void* CAllocator::realloc(void* block, std::size_t size) {
    return std::realloc(block, size);
}

void CAllocator::free(void* block) {
    std::free(block);
    _count.count.decrement();
}

void CAllocator::mallopt(int option, int value) {
    if (option == 99) {
        _option99 = value != 0;
    }
}

void CAllocator::mallocstats() {
    CLogger::instance(nullptr)->cclog("no malloc stats");
}

} // namespace cdf
