#pragma once

#include "framework/util/lock.h"

#include <unordered_map>
#include <utility>

namespace cdf {

// A table of handles that any thread may use. A handle that leaves it is released after the lock.
template <class Key, class Handle, class Hash = std::hash<Key>>
class CLockedMap {
public:
    using Map = std::unordered_map<Key, Handle, Hash>;

    // An empty handle if the key is absent.
    Handle find(const Key& key) const {
        std::lock_guard guard(_lock);
        const auto found = _entries.find(key);
        return found == _entries.end() ? Handle() : found->second;
    }

    // False, changing nothing, if the key is present.
    bool insert(const Key& key, const Handle& handle) {
        std::lock_guard guard(_lock);
        return _entries.try_emplace(key, handle).second;
    }

    // Returns the handle that it replaces.
    Handle assign(const Key& key, const Handle& handle) {
        std::lock_guard guard(_lock);
        return std::exchange(_entries[key], handle);
    }

    // Takes the entry out; the node is empty if there was none.
    typename Map::node_type extract(const Key& key) {
        std::lock_guard guard(_lock);
        return _entries.extract(key);
    }

    Map copy() const {
        std::lock_guard guard(_lock);
        return _entries;
    }

    // Returns the previous entries.
    Map replace(Map entries) {
        std::lock_guard guard(_lock);
        return std::exchange(_entries, std::move(entries));
    }

    // Runs under the lock; the function must not change the table.
    template <class Function>
    void forEach(Function&& function) const {
        std::lock_guard guard(_lock);
        for (const auto& entry : _entries) {
            function(entry.second);
        }
    }

private:
    mutable CLightLock _lock;
    Map _entries;
};

} // namespace cdf
