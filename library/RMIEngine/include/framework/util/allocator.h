#pragma once

#include "framework/util/count_handler.h"
#include "framework/util/singleton.h"

#include <array>
#include <cstddef>
#include <new>

namespace cdf {

// The replaceable allocator behind the framework's buffers and tables. It counts its live blocks.
class CAllocator {
public:
    using MallocInfo = std::array<int, 10>;

    virtual ~CAllocator() = default;

    static CAllocator* instance();
    // Takes ownership and deletes the previous allocator, whose blocks the new one must be able to free.
    static CAllocator* instance(CAllocator* replacement);

    virtual void* malloc(std::size_t size);
    virtual void* realloc(void* block, std::size_t size);
    // Counts one block less even for null.
    virtual void free(void* block);
    virtual void gc() {}
    // Option 99 announces a burst of short-lived allocations. Other options are ignored.
    virtual void mallopt(int option, int value);
    virtual MallocInfo mallocinfo() { return {}; }
    virtual void mallocstats();

    static CCountHandler _count;

protected:
    std::atomic<bool> _option99{false};

private:
    static CSingleton<CAllocator> _alloc;
};

// Lets a standard container allocate through CAllocator.
template <class T>
class CCdfAllocator {
public:
    using value_type = T;

    CCdfAllocator() = default;
    template <class Other>
    CCdfAllocator(const CCdfAllocator<Other>&) {}

    T* allocate(std::size_t count) {
        void* block = CAllocator::instance()->malloc(count * sizeof(T));
        if (!block) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) { CAllocator::instance()->free(block); }

    bool operator==(const CCdfAllocator&) const = default;
};

} // namespace cdf
