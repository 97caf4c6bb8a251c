#pragma once

#include "framework/util/handle.h"
#include "framework/util/singleton.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace cdf {

// A free list, last in first out, without a limit. T has a default constructor and a reset().
template <class T, class Lock>
class CObjectPool {
public:
    ~CObjectPool() { close(); }

    // Closed at exit but never destroyed, so an object may be returned at any time.
    static CObjectPool* instance() {
        static const struct SCloser {
            ~SCloser() { immortal<CObjectPool>()->close(); }
        } closer;
        return immortal<CObjectPool>();
    }

    // The caller owns the object until it puts it back.
    T* get() {
        {
            std::lock_guard guard(_lock);
            if (!_slots.empty()) {
                T* object = _slots.back().release();
                _slots.pop_back();
                return object;
            }
        }
        _created.fetch_add(1, std::memory_order_relaxed);
        return new T;
    }

    // Resets the object and keeps it; a closed pool deletes it.
    void put(T* object) {
        if (!object) {
            return;
        }
        std::unique_ptr<T> owned(object);
        owned->reset();
        std::lock_guard guard(_lock);
        if (!_closed) {
            _slots.push_back(std::move(owned));
        }
    }

    // Deletes the pooled objects and keeps none from now on.
    void close() {
        std::vector<std::unique_ptr<T>> dropped;
        std::lock_guard guard(_lock);
        _closed = true;
        dropped.swap(_slots);
    }

    std::size_t available() const {
        std::lock_guard guard(_lock);
        return _slots.size();
    }
    // How many objects get() has had to construct, the pool being empty.
    std::size_t created() const { return _created.load(std::memory_order_relaxed); }

private:
    std::vector<std::unique_ptr<T>> _slots;
    mutable Lock _lock;
    bool _closed = false;
    std::atomic<std::size_t> _created = 0;
};

// Owns one object of the process-wide pool of T, or none, and puts it back on every exit.
template <class T, class Lock>
class CAutoPoolObject : public CHandleBase<T> {
public:
    using Pool = CObjectPool<T, Lock>;

    CAutoPoolObject() = default;
    explicit CAutoPoolObject(T* object) { this->_pointer = object; }
    CAutoPoolObject(CAutoPoolObject&& other) noexcept { std::swap(this->_pointer, other._pointer); }
    ~CAutoPoolObject() {
        if (this->_pointer) {
            Pool::instance()->put(this->_pointer);
        }
    }

    CAutoPoolObject& operator=(CAutoPoolObject other) noexcept {
        std::swap(this->_pointer, other._pointer);
        return *this;
    }

    static CAutoPoolObject borrow() { return CAutoPoolObject(Pool::instance()->get()); }
};

} // namespace cdf
