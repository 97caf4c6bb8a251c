#pragma once

#include "engine/script/lua_containers.h"

#include <array>
#include <functional>
#include <tuple>

// One function of the Lua API. All of them share the checked path in binding.cpp; the templates here only
// convert arguments and results. Bindings are declared through module.h.
namespace eng {

// The mistakes for which a binding raises an error. Otherwise it returns nothing, silently.
enum Raises : unsigned int {
    // An argument that is not of exactly its Lua type.
    kForAnyArgument = 0xFFFF,
    kForTooFew = 1 << 16,
    kForTooMany = 1 << 17,
};
// As kForAnyArgument, for one argument; the first after the receiver is 1.
constexpr unsigned int forArgument(int number) {
    return 1U << (number - 1);
}

// Thrown by a bound function for an argument of its type whose value it cannot take: the binding then
// raises its type error for that argument, as it does for a wrong type.
struct ArgumentError {
    // The first after the receiver is 1.
    int argument;
    const char* expected;
};

struct Arguments {
    lua_State* state;
    // The receiver as the class of the binding, or null.
    void* self;
    // The stack index of the first after the receiver.
    int first;
    int count;
    // The arguments, as forArgument gives them, for which nil is a null object or text.
    unsigned int takesNil = 0;
};

// One way to call a binding.
class Overload {
public:
    static constexpr int kDoesNotConvert = -1;

    Overload(int least, std::span<const int> types) : required(least), luaTypes(types) {}
    virtual ~Overload() = default;

    // The count fits. Gives the number of results, or kDoesNotConvert.
    virtual int call(const Arguments& arguments) const = 0;

    const int required;
    const std::span<const int> luaTypes;
};

class Binding {
public:
    enum class Receiver { None, ClassTable, Object, Either };
    // Gives the object in a box as the class of the binding, or null.
    using Cast = void* (*)(const ObjectBox&);

    // Pushes the Lua function.
    void pushFunction(lua_State* state);
    // The binding whose Lua function is at the index; null for any other value.
    static const Binding* of(lua_State* state, int index);

    // As error texts give it.
    std::string name;
    Receiver receiver = Receiver::None;
    const char* luaType = nullptr;
    Cast cast = nullptr;
    unsigned int raises = 0;
    unsigned int takesNil = 0;
    std::vector<std::unique_ptr<const Overload>> overloads;

private:
    static int enter(lua_State* state);
    static int run(lua_State* state);
    void* checkReceiver(lua_State* state, RefPtr<Ref>& held) const;
    void checkArguments(const Arguments& arguments) const;
    void raiseTypeError(lua_State* state, int index, const char* expected) const;
};

namespace detail {

template <class... T>
struct Types {};

// The parameters of anything callable; a member function has its object as the first.
template <class Result, class... Parameters>
Types<Parameters...> parametersOf(const std::function<Result(Parameters...)>&);
template <class Function>
auto parametersOf(const Function& function) -> decltype(parametersOf(std::function(function)));
template <class Result, class Class, class... Parameters>
Types<Class&, Parameters...> parametersOf(Result (Class::*)(Parameters...));
template <class Result, class Class, class... Parameters>
Types<Class&, Parameters...> parametersOf(Result (Class::*)(Parameters...) const);

template <class First, class... Rest>
Types<Rest...> withoutFirst(Types<First, Rest...>);

template <class Result>
int pushResults(lua_State* state, Result&& result) {
    if constexpr (requires { std::tuple_size<std::remove_cvref_t<Result>>::value; }) {
        std::apply([state](const auto&... values) { (push(state, values), ...); }, result);
        return std::tuple_size_v<std::remove_cvref_t<Result>>;
    } else {
        push(state, std::forward<Result>(result));
        return 1;
    }
}

// `Self` is void without a receiver. The defaults are those of the last parameters; nil asks for one too.
template <class Self, class Function, class Defaults, class... Parameters>
class OverloadOf final : public Overload {
public:
    OverloadOf(Function function, Defaults defaults)
        : Overload(kRequired, kLuaTypes), _function(function), _defaults(std::move(defaults)) {}

    int call(const Arguments& arguments) const override {
        return convertAndCall(arguments, std::index_sequence_for<Parameters...>());
    }

private:
    static constexpr int kRequired = sizeof...(Parameters) - std::tuple_size_v<Defaults>;
    static constexpr std::array<int, sizeof...(Parameters)> kLuaTypes{
        Convert<std::remove_cvref_t<Parameters>>::kLuaType...};

    template <int Position, class T>
    bool read(const Arguments& arguments, std::optional<T>& value) const {
        if constexpr (std::is_pointer_v<T>) {
            if (arguments.takesNil & forArgument(Position + 1) &&
                lua_isnil(arguments.state, arguments.first + Position)) {
                value.emplace(nullptr);
                return true;
            }
        }
        if constexpr (Position >= kRequired) {
            if (lua_isnoneornil(arguments.state, arguments.first + Position)) {
                value.emplace(std::get<Position - kRequired>(_defaults));
                return true;
            }
        }
        value = Convert<T>::read(arguments.state, arguments.first + Position);
        return value.has_value();
    }

    template <std::size_t... Positions>
    int convertAndCall(const Arguments& arguments, std::index_sequence<Positions...>) const {
        [[maybe_unused]] std::tuple<std::optional<std::remove_cvref_t<Parameters>>...> values;
        if (!(read<Positions>(arguments, std::get<Positions>(values)) && ...)) {
            return kDoesNotConvert;
        }
        const auto invoke = [&]() -> decltype(auto) {
            if constexpr (std::is_void_v<Self>) {
                return _function(static_cast<Parameters&&>(*std::get<Positions>(values))...);
            } else {
                return std::invoke(_function, *static_cast<Self*>(arguments.self),
                                   static_cast<Parameters&&>(*std::get<Positions>(values))...);
            }
        };
        if constexpr (std::is_void_v<decltype(invoke())>) {
            invoke();
            return 0;
        } else {
            return pushResults(arguments.state, invoke());
        }
    }

    const Function _function;
    const Defaults _defaults;
};

template <class Self, class Function, class... Parameters, class... Defaults>
std::unique_ptr<const Overload> overloadWith(Types<Parameters...>, Function function, Defaults... defaults) {
    return std::make_unique<OverloadOf<Self, Function, std::tuple<Defaults...>, Parameters...>>(
        function, std::tuple(defaults...));
}

template <class Self, class Function, class... Defaults>
std::unique_ptr<const Overload> makeOverload(Function function, Defaults... defaults) {
    using All = decltype(parametersOf(function));
    if constexpr (std::is_void_v<Self>) {
        return overloadWith<Self>(All(), function, defaults...);
    } else {
        return overloadWith<Self>(decltype(withoutFirst(All()))(), function, defaults...);
    }
}

} // namespace detail
} // namespace eng
