#pragma once

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/script/lua_convert.h"

// How containers cross between Lua and C++.
namespace eng {

// A value object as its value, an array or a dictionary as a table, and any other object as itself.
// Containers that contain themselves give tables that do; what lies too deep is left out.
void pushUnboxed(lua_State* state, Ref* object);
// The map as one table, in the same way; nothing at all if it is empty.
void pushUnlessEmpty(lua_State* state, const RefMap& map);

// The inverse, for a table: a sequence gives an array, any other table a dictionary. Values and keys that
// have no such form are left out. Null if the table contains itself or is nested too deeply.
RefPtr<Array> tableToArray(lua_State* state, int index);
RefPtr<Dictionary> tableToDictionary(lua_State* state, int index);

// An argument may be the object, or a table that is converted to an autoreleased one.
template <class T, auto FromTable>
struct ConvertContainer {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<T*> read(lua_State* state, int index) {
        if (lua_istable(state, index)) {
            const auto converted = FromTable(state, index);
            return converted ? std::optional(autoreleased(converted)) : std::nullopt;
        }
        auto* object = dynamic_cast<T*>(Convert<Ref*>::read(state, index).value_or(nullptr));
        return object ? std::optional(object) : std::nullopt;
    }
    static void push(lua_State* state, Ref* object) { eng::push(state, object); }
};

template <>
struct Convert<Array*> : ConvertContainer<Array, tableToArray> {};
template <>
struct Convert<const Array*> : Convert<Array*> {};
template <>
struct Convert<Dictionary*> : ConvertContainer<Dictionary, tableToDictionary> {};

// Fills the result of a binding that returns a vector or a map. That is a plain table, unless scripts
// define the class `LegacyArray`, with create() and addObject(value), or `LegacyDictionary`, with create()
// and setObject(value, key).
class ContainerResult {
public:
    enum Kind { kVector, kMap };
    // Pushes the container.
    ContainerResult(lua_State* state, Kind kind);

    // Pops a value, which a map has above its key.
    void addTop();

private:
    bool pushLegacyContainer();
    const char* getAdder() const { return _kind == kVector ? "addObject" : "setObject"; }

    lua_State* const _state;
    const Kind _kind;
    const bool _legacy;
    int _count = 0;
};

template <class T>
void pushElement(lua_State* state, const T& element) {
    if constexpr (std::convertible_to<T, RefPtr<Ref>>) {
        pushUnboxed(state, RefPtr<Ref>(element).get());
    } else {
        push(state, element);
    }
}

// Both push a copy, since the functions of a legacy class may change the original.
template <class T>
struct Convert<std::vector<T>> {
    static void push(lua_State* state, const std::vector<T> elements) {
        ContainerResult result(state, ContainerResult::kVector);
        for (const T& element : elements) {
            pushElement(state, element);
            result.addTop();
        }
    }
};

template <class Key, class T>
struct Convert<std::map<Key, T>> {
    static void push(lua_State* state, const std::map<Key, T> entries) {
        ContainerResult result(state, ContainerResult::kMap);
        for (const auto& [key, element] : entries) {
            eng::push(state, key);
            pushElement(state, element);
            result.addTop();
        }
    }
};

} // namespace eng
