#pragma once

#include <concepts>
#include <utility>

namespace eng {

// Holds one reference to a Ref.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {
        if (object) {
            object->retain();
        }
    }
    template <std::derived_from<T> Derived>
    RefPtr(const RefPtr<Derived>& other) : RefPtr(other.get()) {}
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() {
        if (_object) {
            _object->release();
        }
    }

    // Takes over a reference that the caller owns.
    static RefPtr adopt(T* object) {
        RefPtr pointer;
        pointer._object = object;
        return pointer;
    }

    // The old object is released last, so it may own the new one, and its destructor sees the new value.
    RefPtr& operator=(RefPtr replacement) noexcept {
        std::swap(_object, replacement._object);
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const T* object) const { return _object == object; }

private:
    T* _object = nullptr;
};

template <class T, class... Arguments>
RefPtr<T> makeRef(Arguments&&... arguments) {
    return RefPtr<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

} // namespace eng
