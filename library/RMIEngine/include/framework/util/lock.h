#pragma once

#include <mutex>

namespace cdf {

// Re-entrant. Always taken through std::lock_guard or std::unique_lock.
class CLightLock {
public:
    void lock() { _mutex.lock(); }
    void unlock() { _mutex.unlock(); }

private:
    std::recursive_mutex _mutex;
};

// Stands in for CLightLock in a container that one thread owns.
class CNullLock {
public:
    void lock() {}
    void unlock() {}
};

} // namespace cdf
