#pragma once

#include "engine/core/export.h"
#include "engine/core/ref.h"

#include <memory>

namespace eng {

// The slot that a destroyed object clears; shared by all weak pointers to that object. Main thread.
ENG_EXPORT std::shared_ptr<Ref*> weakSlotOf(Ref* object);

// Points at an object without keeping it alive, and reads null once the object is destroyed: for an
// object that may own, directly or not, whoever points at it. Main thread.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : _slot(object ? weakSlotOf(object) : nullptr), _object(object) {}

    T* get() const { return _slot && *_slot ? _object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<Ref*> _slot;
    T* _object = nullptr;
};

} // namespace eng
