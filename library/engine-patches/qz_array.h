#pragma once

#include "engine/core/array.h"

// The array that scripts build, such as the data list of a list widget. All results are autoreleased.
class QZArray : public eng::Array {
public:
    using Array::Array;

    static QZArray* create() { return eng::autoreleased(eng::makeRef<QZArray>()); }
    static QZArray* createWithCapacity(int capacity) {
        return eng::autoreleased(eng::makeRef<QZArray>(capacity));
    }
    static QZArray* createWithObject(eng::Ref* object);
    // Both copy the elements, and leave out those that cannot be copied.
    static QZArray* createWithArray(const eng::Array* source);
    QZArray* clone() const { return createWithArray(this); }

    eng::RefPtr<eng::Ref> copy() const override { return clone(); }
};
