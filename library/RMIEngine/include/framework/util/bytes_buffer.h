#pragma once

#include "framework/util/byte_store.h"
#include "framework/util/object_pool.h"

namespace cdf {

// A byte buffer on CAllocator. A change to a read-only buffer throws code 10012; a request that is
// negative or cannot be met throws 10001.
class CBytesBuffer : public CByteStore {
public:
    // If the memory cannot be had, the buffer starts without any.
    explicit CBytesBuffer(int capacity = kDefaultCapacity);
    // A read-only view; the bytes must outlive it.
    CBytesBuffer(const void* data, int length) : CByteStore(data, length) {}
    ~CBytesBuffer() override;

    void swap(CBytesBuffer& other) { swapContents(other); }

private:
    void* reallocate(void* block, std::size_t size) final;
    void deallocate(void* block) final;
    void fail(EFailure failure) final;
};

using PooledBuffer = CAutoPoolObject<CBytesBuffer, CLightLock>;

} // namespace cdf
