/*
 * Stores and finds reference-counted objects by key, and copies them deeply.
 */
#include "engine/core/dictionary.h"

#include "engine/core/nesting.h"

namespace eng {

Ref* Dictionary::objectForKey(const Key& key) const {
    const auto entry = _entries.find(key);
    return entry == end() ? nullptr : entry->second.get();
}

void Dictionary::setObject(Ref* object, const Key& key) {
    if (!object) {
        return;
    }
    if (_keyKind == KeyKind::Undefined) {
        // Later keys of the other kind are still stored, but do not change this.
        _keyKind = std::holds_alternative<int>(key) ? KeyKind::IntegerKeys : KeyKind::StringKeys;
    }
    _entries[key] = object;
}

RefPtr<Ref> Dictionary::copy() const {
    const Nesting level;
    const auto result = makeRef<Dictionary>();
    for (const auto& [key, object] : _entries) {
        // The temporary copy lives until setObject() has stored it; a null copy leaves its key
        // out.
        result->setObject(object->copy().get(), key);
    }
    return result;
}

} // namespace eng
