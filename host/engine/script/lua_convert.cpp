#include "engine/script/lua_convert.h"

namespace eng {
namespace {

std::optional<float> readNumberField(lua_State* state, int table, const char* name) {
    const StackGuard guard(state);
    return pushRawField(state, table, name) == LUA_TNIL ? 0.0F : Convert<float>::read(state, -1);
}

template <class Pair>
std::optional<Pair> readPair(lua_State* state, int index, const char* firstName, const char* secondName) {
    if (!lua_istable(state, index)) {
        return std::nullopt;
    }
    const auto first = readNumberField(state, index, firstName);
    const auto second = readNumberField(state, index, secondName);
    return first && second ? std::optional(Pair{*first, *second}) : std::nullopt;
}

// From the table under that name if there is one, or else from the outer table.
template <class Part>
std::optional<Part> readPart(lua_State* state, int table, const char* name) {
    const StackGuard guard(state);
    return Convert<Part>::read(state, pushRawField(state, table, name) == LUA_TTABLE ? -1 : table);
}

} // namespace

std::optional<ScriptHandler> Convert<ScriptHandler>::read(lua_State* state, int index) {
    if (!lua_isfunction(state, index)) {
        return std::nullopt;
    }
    return ScriptHandler(LuaEngine::existing()->addScriptHandler(state, index));
}

std::optional<Vec3> Convert<Vec3>::read(lua_State* state, int index) {
    const auto pair = readPair<Point>(state, index, "x", "y");
    const auto z = pair ? readNumberField(state, index, "z") : std::nullopt;
    return z ? std::optional(Vec3{pair->x, pair->y, *z}) : std::nullopt;
}

void Convert<Vec3>::push(lua_State* state, const Vec3& vector) {
    lua_createtable(state, 0, 3);
    setField(state, "x", vector.x);
    setField(state, "y", vector.y);
    setField(state, "z", vector.z);
}

std::optional<Point> Convert<Point>::read(lua_State* state, int index) {
    return readPair<Point>(state, index, "x", "y");
}

void Convert<Point>::push(lua_State* state, const Point& point) {
    lua_createtable(state, 0, 2);
    setField(state, "x", point.x);
    setField(state, "y", point.y);
}

std::optional<Size> Convert<Size>::read(lua_State* state, int index) {
    return readPair<Size>(state, index, "width", "height");
}

void Convert<Size>::push(lua_State* state, const Size& size) {
    lua_createtable(state, 0, 2);
    setField(state, "width", size.width);
    setField(state, "height", size.height);
}

std::optional<Color3B> Convert<Color3B>::read(lua_State* state, int index) {
    if (!lua_istable(state, index)) {
        return std::nullopt;
    }
    Color3B color;
    for (auto [name, channel] :
         {std::pair{"r", &color.r}, std::pair{"g", &color.g}, std::pair{"b", &color.b}}) {
        const auto value = readNumberField(state, index, name);
        if (!value || !(*value >= 0 && *value < 256)) {
            return std::nullopt;
        }
        *channel = static_cast<std::uint8_t>(*value);
    }
    return color;
}

void Convert<Color3B>::push(lua_State* state, const Color3B& color) {
    lua_createtable(state, 0, 3);
    setField(state, "r", color.r);
    setField(state, "g", color.g);
    setField(state, "b", color.b);
}

std::optional<Color4B> Convert<Color4B>::read(lua_State* state, int index) {
    const auto rgb = Convert<Color3B>::read(state, index);
    const auto alpha = rgb ? readNumberField(state, index, "a") : std::nullopt;
    if (!alpha || !(*alpha >= 0 && *alpha < 256)) {
        return std::nullopt;
    }
    return Color4B{rgb->r, rgb->g, rgb->b, static_cast<std::uint8_t>(*alpha)};
}

void Convert<Color4B>::push(lua_State* state, const Color4B& color) {
    lua_createtable(state, 0, 4);
    setField(state, "r", color.r);
    setField(state, "g", color.g);
    setField(state, "b", color.b);
    setField(state, "a", color.a);
}

std::optional<Rect> Convert<Rect>::read(lua_State* state, int index) {
    if (!lua_istable(state, index)) {
        return std::nullopt;
    }
    const auto origin = readPart<Point>(state, absoluteIndex(state, index), "origin");
    const auto size = readPart<Size>(state, absoluteIndex(state, index), "size");
    return origin && size ? std::optional(Rect{*origin, *size}) : std::nullopt;
}

void Convert<Rect>::push(lua_State* state, const Rect& rect) {
    eng::push(state, rect.origin);
    setField(state, "width", rect.size.width);
    setField(state, "height", rect.size.height);
    setField(state, "origin", rect.origin);
    setField(state, "size", rect.size);
}

} // namespace eng
