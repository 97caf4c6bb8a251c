#pragma once

#include "framework/util/byte_store.h"

namespace cdf {

// The byte buffer of the older stream: on the platform's allocator, and without exceptions.
class CBytesBuffer_old : public CByteStore {
public:
    explicit CBytesBuffer_old(int capacity = kDefaultCapacity);
    // A read-only view; the bytes must outlive it.
    CBytesBuffer_old(const void* data, int length) : CByteStore(data, length) {}
    ~CBytesBuffer_old() override;

    void swap(CBytesBuffer_old& other) { swapContents(other); }
    void clear() override;

    // True from the first operation that could not be done until clear().
    bool hasFailed() const { return _failed; }

protected:
    void setFailed() { _failed = true; }

private:
    void* reallocate(void* block, std::size_t size) final;
    void deallocate(void* block) final;
    void fail(EFailure) final { setFailed(); }

    bool _failed = false;
};

} // namespace cdf
