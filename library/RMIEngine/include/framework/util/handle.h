#pragma once

#include "framework/util/exception.h"
#include "framework/util/ref_shared.h"

#include <concepts>
#include <utility>

namespace cdf {

// Throws the CNullHandleException of an empty handle.
[[noreturn]] void throwNullHandle();

// Checked access to a pointer that may be null.
template <class T>
class CHandleBase {
public:
    T* operator->() const {
        if (!_pointer) {
            throwNullHandle();
        }
        return _pointer;
    }
    T& operator*() const { return *operator->(); }

    T* get() const { return _pointer; }
    explicit operator bool() const { return _pointer != nullptr; }

protected:
    T* _pointer = nullptr;
};

// Holds one reference to an object that has incRef() and decRef().
template <class T>
class CHandle : public CHandleBase<T> {
public:
    CHandle() = default;
    CHandle(T* pointer) {
        this->_pointer = pointer;
        if (pointer) {
            pointer->incRef();
        }
    }
    CHandle(const CHandle& other) : CHandle(other.get()) {}
    CHandle(CHandle&& other) noexcept { std::swap(this->_pointer, other._pointer); }
    template <std::derived_from<T> Derived>
    CHandle(const CHandle<Derived>& other) : CHandle(other.get()) {}
    ~CHandle() { reset(); }

    // The new reference is taken before the old one goes, so the old object may own the new one.
    CHandle& operator=(CHandle other) noexcept {
        std::swap(this->_pointer, other._pointer);
        return *this;
    }

    void reset() {
        if (T* pointer = std::exchange(this->_pointer, nullptr)) {
            pointer->decRef();
        }
    }

    // Empty if the object is no T.
    template <class Other>
    static CHandle dynamicCast(const CHandle<Other>& other) {
        return dynamic_cast<T*>(other.get());
    }

    template <class Other>
    bool operator==(const CHandle<Other>& other) const {
        return this->get() == other.get();
    }
};

template <class T, class... Arguments>
CHandle<T> makeHandle(Arguments&&... arguments) {
    return new T(std::forward<Arguments>(arguments)...);
}

} // namespace cdf
