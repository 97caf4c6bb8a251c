/*
 * Appending and copying go through insertObject, and removal by object through
 * removeObjectAtIndex, so the checks on index and null sit in a few methods. Comparison and
 * copying call the elements' own isEqual and copy, so nested arrays are handled in depth.
 */
#include "engine/core/array.h"

#include "engine/core/nesting.h"

#include <algorithm>
#include <random>

namespace eng {

Ref* Array::randomObject() const {
    static std::minstd_rand generator(std::random_device{}());
    return _elements.empty() ? nullptr : _elements[generator() % _elements.size()].get();
}

long Array::indexOfObject(const Ref* object) const {
    const auto found = std::find(begin(), end(), object);
    return found == end() ? -1 : found - begin();
}

bool Array::isEqualToArray(const Array* other) const {
    const Nesting level;
    return other && std::equal(begin(), end(), other->begin(), other->end(), [](auto& left, auto& right) {
               return left == right.get() || left->isEqual(*right);
           });
}

void Array::insertObject(Ref* object, long index) {
    if (!object || index < 0 || index > count()) {
        return;
    }
    _elements.emplace(begin() + index, object);
    if (count() > _capacity) {
        // The figure at least doubles: the eighth element takes 7 to 14, and from 0 the first
        // gives 1.
        _capacity = std::max(count(), 2 * _capacity);
    }
}

void Array::setObjectAtIndex(long index, Ref* object, bool /*release*/) {
    if (object && holds(index)) {
        _elements[index] = object;
    }
}

void Array::exchangeObjectAtIndex(long first, long second) {
    if (holds(first) && holds(second)) {
        std::swap(_elements[first], _elements[second]);
    }
}

void Array::removeObjectAtIndex(long index, bool /*release*/) {
    if (holds(index)) {
        // Released only once the array is whole again: a destructor may look at it.
        const RefPtr<Ref> removed = std::move(_elements[index]);
        _elements.erase(begin() + index);
    }
}

void Array::removeObject(const Ref* object, bool release) {
    // An absent object gives -1, which holds() rejects; of duplicates only the first goes.
    removeObjectAtIndex(indexOfObject(object), release);
}

void Array::removeAllObjects() {
    // The old elements are released from the temporary, when the array is already empty.
    Elements().swap(_elements);
}

RefPtr<Ref> Array::copy() const {
    const auto result = makeRef<Array>(count());
    result->addCopiesOf(*this);
    return result;
}

bool Array::isEqual(const Ref& other) const {
    return isEqualToArray(dynamic_cast<const Array*>(&other));
}

void Array::addCopiesOf(const Array& source) {
    const Nesting level;
    for (const auto& element : source) {
        // A null copy is dropped by insertObject, so the result can be shorter than the source.
        addObject(element->copy().get());
    }
}

} // namespace eng
