#pragma once

#include <utility>

namespace eng {

// Gives a variable a value until the end of the scope, however the scope is left.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : _variable(variable), _previous(std::exchange(variable, value)) {}
    ScopedValue(const ScopedValue&) = delete;
    ~ScopedValue() { _variable = _previous; }

private:
    T& _variable;
    const T _previous;
};

} // namespace eng
