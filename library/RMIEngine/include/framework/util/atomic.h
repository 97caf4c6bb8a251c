#pragma once

#include <atomic>

namespace cdf {

// A sequentially consistent 32-bit integer that wraps at its ends.
class CAtomic {
public:
    int get() const { return _value.load(); }
    void set(int value) { _value.store(value); }

    // Both return the new value.
    int increment() { return ++_value; }
    int decrement() { return --_value; }

private:
    std::atomic<int> _value{0};
};

} // namespace cdf
