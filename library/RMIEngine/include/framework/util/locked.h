#pragma once

#include "framework/util/lock.h"

#include <utility>

namespace cdf {

// One value that any thread may read or replace, typically a handle. A replaced value is destroyed
// after the lock has been released.
template <class T>
class CLocked {
public:
    CLocked() = default;
    explicit CLocked(T value) : _value(std::move(value)) {}

    T get() const {
        std::lock_guard guard(_mutex);
        return _value;
    }

    // Returns the previous value.
    T set(T value) {
        std::lock_guard guard(_mutex);
        return std::exchange(_value, std::move(value));
    }

private:
    mutable std::mutex _mutex;
    T _value{};
};

} // namespace cdf
