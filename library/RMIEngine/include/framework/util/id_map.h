#pragma once

#include "framework/util/allocator.h"

#include <limits>
#include <map>
#include <utility>

namespace cdf {

// A table that hands out its own keys: 1, 2, 3 and so on, wrapping to 1 and skipping those in use.
template <class Key, class Value, class Lock>
class CIdMap {
public:
    using Map = std::map<Key, Value, std::less<>, CCdfAllocator<std::pair<const Key, Value>>>;

    // The new key, or -1 if every key is in use.
    Key insert(const Value& value) {
        constexpr Key kLargest = std::numeric_limits<Key>::max();
        std::lock_guard guard(_lock);
        if (_entries.size() >= static_cast<std::size_t>(kLargest)) {
            return -1;
        }
        do {
            _lastId = _lastId == kLargest ? 1 : _lastId + 1;
        } while (!_entries.try_emplace(_lastId, value).second);
        return _lastId;
    }

    bool contains(Key key) const {
        std::lock_guard guard(_lock);
        return _entries.contains(key);
    }

    // Takes the entry out; the node is empty if there was none.
    typename Map::node_type extract(Key key) {
        std::lock_guard guard(_lock);
        return _entries.extract(key);
    }

    // Returns the previous entries. The keys handed out go on from the last one.
    Map replace(Map entries) {
        std::lock_guard guard(_lock);
        return std::exchange(_entries, std::move(entries));
    }

private:
    mutable Lock _lock;
    Key _lastId = 0;
    Map _entries;
};

} // namespace cdf
