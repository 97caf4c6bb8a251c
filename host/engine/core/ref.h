#pragma once

#include "engine/core/export.h"
#include "engine/core/ref_ptr.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace eng {

// The base of reference-counted objects. A new object has one reference, which its maker owns.
// Any thread may retain and release, but the last release of an object that a script has seen, or that
// has been scheduled, must be on the main thread.
class ENG_EXPORT Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { _references.fetch_add(1, std::memory_order_relaxed); }
    void release() {
        if (_references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            destroy();
        }
    }
    // Gives one reference to the autorelease pool. Main thread.
    void autorelease();
    int getReferenceCount() const { return _references.load(std::memory_order_relaxed); }

    // Never reused, unlike the address.
    std::uint64_t getObjectId() const { return _id; }
    int leftCount(int) const { return 0; }

    // A deep copy, or null for a kind of object that cannot be copied.
    virtual RefPtr<Ref> copy() const { return nullptr; }
    // Value objects and arrays compare by content.
    virtual bool isEqual(const Ref& other) const { return this == &other; }

    static long getLiveCount();

private:
    friend class LuaObjects;
    friend class Scheduler;
    friend std::shared_ptr<Ref*> weakSlotOf(Ref* object);

    void destroy();
    void detach();

    std::atomic<int> _references = 1;
    bool _seenByScripts = false;
    bool _scheduled = false;
    bool _watched = false;
    const std::uint64_t _id;
};

// What a script handler gets as one table.
using RefMap = std::map<std::string, RefPtr<Ref>>;

// The object, which the autorelease pool now keeps until the end of the frame.
template <class T>
T* autoreleased(const RefPtr<T>& object) {
    object->retain();
    object->autorelease();
    return object.get();
}

// Releases what has been autoreleased, including what the destructors add. Main thread.
void drainAutoreleasePool();

// The static slot of a singleton of the main thread. It leaves its object alone at exit.
template <class T>
class Singleton {
public:
    T* get() {
        if (!_object) {
            _object = new T;
        }
        return _object;
    }
    // Null if there is none.
    T* existing() const { return _object; }
    void destroy() { RefPtr<T>::adopt(std::exchange(_object, nullptr)); }

private:
    T* _object = nullptr;
};

} // namespace eng
