#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/script/lua_engine.h"
#include "engine/script/lua_objects.h"
#include "engine/script/lua_stack.h"

#include <limits>
#include <optional>

// How values cross between Lua and C++.
namespace eng {

// A specialisation offers whichever of these make sense:
//   kLuaType                        the Lua type that the value has when nothing is coerced
//   read(state, index) -> optional  nothing if the value does not convert; the stack stays as it is
//   push(state, value)              pushes exactly one value
// Numbers and strings coerce as they do in Lua. Nothing else does: nil is no boolean, text or object.
template <class T>
struct Convert;

template <class T>
void push(lua_State* state, T&& value) {
    Convert<std::remove_cvref_t<T>>::push(state, std::forward<T>(value));
}

// Sets a field of the table at the top.
template <class T>
void setField(lua_State* state, const char* name, const T& value) {
    push(state, value);
    lua_setfield(state, -2, name);
}

template <>
struct Convert<bool> {
    static constexpr int kLuaType = LUA_TBOOLEAN;
    static std::optional<bool> read(lua_State* state, int index) {
        return lua_isboolean(state, index) ? std::optional<bool>(lua_toboolean(state, index)) : std::nullopt;
    }
    static void push(lua_State* state, bool value) { lua_pushboolean(state, value); }
};

// An integer takes the whole part of a number that it can hold; NaN it cannot.
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct Convert<T> {
    static constexpr int kLuaType = LUA_TNUMBER;
    static std::optional<T> read(lua_State* state, int index) {
        int isNumber = 0;
        const double number = lua_tonumberx(state, index, &isNumber);
        return isNumber && fits(number) ? std::optional(static_cast<T>(number)) : std::nullopt;
    }
    static void push(lua_State* state, T value) { lua_pushnumber(state, static_cast<double>(value)); }

    static bool fits(double number) {
        using Limits = std::numeric_limits<T>;
        return !Limits::is_integer || (number - static_cast<double>(Limits::min()) > -1 &&
                                       number < static_cast<double>(Limits::max()) + 1);
    }
};

template <class T>
requires std::is_enum_v<T>
struct Convert<T> : Convert<std::underlying_type_t<T>> {
    using Number = std::underlying_type_t<T>;
    static std::optional<T> read(lua_State* state, int index) {
        const auto number = Convert<Number>::read(state, index);
        return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
    }
    static void push(lua_State* state, T value) { Convert<Number>::push(state, static_cast<Number>(value)); }
};

// A view or pointer that has been read lasts as long as the value stays on the stack.
template <class T>
requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct Convert<T> {
    static constexpr int kLuaType = LUA_TSTRING;
    static std::optional<T> read(lua_State* state, int index) {
        std::size_t size = 0;
        const char* text = lua_tolstring(state, index, &size);
        return text ? std::optional<T>(std::in_place, text, size) : std::nullopt;
    }
    static void push(lua_State* state, std::string_view text) {
        lua_pushlstring(state, text.empty() ? "" : text.data(), text.size());
    }
};

template <>
struct Convert<const char*> {
    static constexpr int kLuaType = LUA_TSTRING;
    static std::optional<const char*> read(lua_State* state, int index) {
        const char* text = lua_tostring(state, index);
        return text ? std::optional(text) : std::nullopt;
    }
    // Nil for null.
    static void push(lua_State* state, const char* text) { lua_pushstring(state, text); }
};

// As a result: nil if it is empty.
template <class T>
struct Convert<std::optional<T>> {
    static void push(lua_State* state, const std::optional<T>& value) {
        value ? eng::push(state, *value) : lua_pushnil(state);
    }
};

template <>
struct Convert<ScriptHandler> {
    static constexpr int kLuaType = LUA_TFUNCTION;
    static std::optional<ScriptHandler> read(lua_State* state, int index);
};

// In all four tables a missing number reads as 0.
template <>
struct Convert<Vec3> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<Vec3> read(lua_State* state, int index);
    static void push(lua_State* state, const Vec3& vector);
};

template <>
struct Convert<Point> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<Point> read(lua_State* state, int index);
    static void push(lua_State* state, const Point& point);
};

template <>
struct Convert<Size> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<Size> read(lua_State* state, int index);
    static void push(lua_State* state, const Size& size);
};

// Channels of 0 to 255, r, g and b; a missing one reads as 0.
template <>
struct Convert<Color3B> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<Color3B> read(lua_State* state, int index);
    static void push(lua_State* state, const Color3B& color);
};

// The same with a, the opacity.
template <>
struct Convert<Color4B> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<Color4B> read(lua_State* state, int index);
    static void push(lua_State* state, const Color4B& color);
};

// It has x, y, width and height, and the same again under `origin` and `size`, which are read first.
template <>
struct Convert<Rect> {
    static constexpr int kLuaType = LUA_TTABLE;
    static std::optional<Rect> read(lua_State* state, int index);
    static void push(lua_State* state, const Rect& rect);
};

// The live object in the box as a T, or null. An engine object may be asked for any of its bases.
template <class T>
T* objectIn(const ObjectBox& box) {
    if (!box.plainType) {
        return dynamic_cast<T*>(box.getRef());
    }
    return *box.plainType == typeid(T) ? static_cast<T*>(box.pointer) : nullptr;
}

// An object that Lua does not own. A destroyed one does not convert.
template <class T>
requires std::is_class_v<T>
struct Convert<T*> {
    static constexpr int kLuaType = LUA_TUSERDATA;
    static std::optional<T*> read(lua_State* state, int index) {
        const ObjectBox* box = LuaObjects::toBox(state, index);
        T* object = box ? objectIn<T>(*box) : nullptr;
        return object ? std::optional(object) : std::nullopt;
    }
    static void push(lua_State* state, T* pushed) {
        auto* object = const_cast<std::remove_const_t<T>*>(pushed);
        LuaObjects& objects = LuaEngine::existing()->getObjects();
        if constexpr (std::is_polymorphic_v<T>) {
            if (Ref* counted = dynamic_cast<Ref*>(object)) {
                return objects.push(state, counted);
            }
        }
        objects.pushPlain(state, object, typeid(T), nullptr);
    }
};

template <class T>
struct Convert<RefPtr<T>> {
    static void push(lua_State* state, const RefPtr<T>& object) { eng::push(state, object.get()); }
};

// As a result: a plain object that the collector owns from now on.
template <class T>
struct Convert<std::unique_ptr<T>> {
    static void push(lua_State* state, std::unique_ptr<T> object) {
        LuaEngine::existing()->getObjects().pushPlain(state, object.release(), typeid(T),
                                                      [](void* owned) { delete static_cast<T*>(owned); });
    }
};

} // namespace eng
