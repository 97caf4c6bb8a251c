#pragma once

#include "engine/core/ref.h"

#include <vector>

namespace eng {

// An ordered list that holds one reference to each element. An index out of range or a null object
// changes nothing, and reads as null.
class Array : public Ref {
public:
    using Elements = std::vector<RefPtr<Ref>>;

    explicit Array(long capacity = 7) : _capacity(capacity > 0 ? capacity : 0) {}
    static Array* create() { return autoreleased(makeRef<Array>()); }

    long count() const { return std::ssize(_elements); }
    // Only a figure: memory is taken as elements come.
    long capacity() const { return _capacity; }
    Elements::const_iterator begin() const { return _elements.begin(); }
    Elements::const_iterator end() const { return _elements.end(); }

    Ref* objectAtIndex(long index) const { return holds(index) ? _elements[index].get() : nullptr; }
    Ref* lastObject() const { return objectAtIndex(count() - 1); }
    Ref* randomObject() const;
    // By identity; -1 if it is not there.
    long indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != -1; }
    bool isEqualToArray(const Array* other) const;

    void addObject(Ref* object) { insertObject(object, count()); }
    void insertObject(Ref* object, long index);
    // A replaced or removed element is always released, whatever the flag says.
    void setObjectAtIndex(long index, Ref* object, bool release = true);
    void exchangeObjectAtIndex(long first, long second);
    void removeObjectAtIndex(long index, bool release = true);
    void removeObject(const Ref* object, bool release = true);
    void removeAllObjects();

    RefPtr<Ref> copy() const override;
    bool isEqual(const Ref& other) const override;

protected:
    // Appends a copy of each element of the source that can be copied.
    void addCopiesOf(const Array& source);

private:
    bool holds(long index) const { return index >= 0 && index < count(); }

    Elements _elements;
    long _capacity;
};

} // namespace eng
