#pragma once

#include "engine/core/ref.h"

namespace eng {

// A plain value as an object, for arrays and maps. A script handler gets the value itself.
template <class T>
class Value : public Ref {
public:
    explicit Value(T value = {}) : _value(std::move(value)) {}

    static Value* create(T value) { return autoreleased(makeRef<Value>(std::move(value))); }
    const T& getValue() const { return _value; }

    RefPtr<Ref> copy() const override { return makeRef<Value>(_value); }
    bool isEqual(const Ref& other) const override {
        const auto* value = dynamic_cast<const Value*>(&other);
        return value && value->_value == _value;
    }

protected:
    T _value;
};

using Integer = Value<int>;
using Float = Value<float>;
using Double = Value<double>;
using Bool = Value<bool>;
using String = Value<std::string>;

} // namespace eng
