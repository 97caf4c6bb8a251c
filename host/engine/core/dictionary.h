#pragma once

#include "engine/core/ref.h"

#include <variant>

namespace eng {

// Objects by string or integer key; it holds one reference to each.
class Dictionary : public Ref {
public:
    using Key = std::variant<int, std::string>;
    using Entries = std::map<Key, RefPtr<Ref>>;
    enum class KeyKind { Undefined, StringKeys, IntegerKeys };

    static Dictionary* create() { return autoreleased(makeRef<Dictionary>()); }

    // The kind of the first key that was set.
    KeyKind getDictionaryType() const { return _keyKind; }
    long count() const { return std::ssize(_entries); }
    Entries::const_iterator begin() const { return _entries.begin(); }
    Entries::const_iterator end() const { return _entries.end(); }

    Ref* objectForKey(const Key& key) const;
    // Ignores a null object.
    void setObject(Ref* object, const Key& key);
    void removeObjectForKey(const Key& key) { _entries.extract(key); }

    RefPtr<Ref> copy() const override;

private:
    Entries _entries;
    KeyKind _keyKind = KeyKind::Undefined;
};

} // namespace eng
