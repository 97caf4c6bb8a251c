#pragma once

#include "framework/util/object_manager.h"

#include <atomic>
#include <memory>

namespace cdf {

// The one T of the process, made on first use. It is never destroyed, so static destructors and
// threads that outlive main() can still use it.
template <class T>
T* immortal() {
    static T* const object = new T;
    return object;
}

// The static slot of a singleton that can be closed or replaced. It needs no run-time initialisation,
// and leaves its object alone at exit.
template <class T>
class CSingleton {
public:
    // The object, made from the arguments if there is none.
    template <class... Arguments>
    T* get(const Arguments&... arguments) {
        if (T* object = _object.load()) {
            return object;
        }
        std::lock_guard guard(CObjectManager::getSingletonLock());
        if (!_object.load()) {
            _object.store(new T(arguments...));
        }
        return _object.load();
    }

    // Installs the replacement and hands over the previous object, unless the two are the same.
    std::unique_ptr<T> exchange(T* replacement) {
        std::lock_guard guard(CObjectManager::getSingletonLock());
        T* previous = _object.exchange(replacement);
        return std::unique_ptr<T>(previous == replacement ? nullptr : previous);
    }

    // Deletes the object, outside the lock.
    void close() { exchange(nullptr); }

private:
    std::atomic<T*> _object{nullptr};
};

} // namespace cdf
