#pragma once

#include "engine/core/ref.h"

#include <initializer_list>
#include <string_view>
#include <variant>

namespace eng {

// An argument of a call into Lua. It borrows its text or object.
using ScriptValue = std::variant<bool, int, double, std::string_view, Ref*>;

// Owns the id of a Lua function. Ids are never reused, so a handler that has outlived its Lua state is
// harmless: it calls nothing and releases nothing. Main thread.
//
// A call is protected, and gives the function's result as a number: 0 for anything but a number or a
// boolean, and after an error. The function may replace the handler, or destroy the handler's owner.
class ScriptHandler {
public:
    ScriptHandler() = default;
    explicit ScriptHandler(int id) : _id(id) {}
    ScriptHandler(ScriptHandler&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    ScriptHandler& operator=(ScriptHandler other) noexcept {
        std::swap(_id, other._id);
        return *this;
    }
    ~ScriptHandler();

    // 0 for none.
    int getId() const { return _id; }
    // False for none, and for a handler of an earlier Lua state.
    explicit operator bool() const;
    bool hasSameFunction(const ScriptHandler& other) const;
    // Another handler, of an id of its own, for the same function; none for none.
    ScriptHandler copy() const;

    int call(std::initializer_list<ScriptValue> arguments = {}) const;
    // An empty map passes no argument at all.
    int callWithTable(const RefMap& map) const;

private:
    int _id = 0;
};

} // namespace eng
