#pragma once

#include "engine/script/binding.h"

// Declares the Lua API, one line to a function.
//
//     module.type<Counter, Ref>("Counter")
//         .constructor()
//         .function("create", &Counter::create)
//         .method("add", &Counter::add, 1);
//
// Conversions follow from the types. Values behind the function are the defaults of its last parameters,
// and a tuple gives several results. A method may also be a lambda that takes the object first.
namespace eng {

// Picks one of several functions of the same name: withParameters<int, bool>(&Counter::set).
template <class... Parameters>
struct WithParameters {
    template <class Result, class Class>
    constexpr auto operator()(Result (Class::*member)(Parameters...)) const {
        return member;
    }
    template <class Result>
    constexpr auto operator()(Result (*function)(Parameters...)) const {
        return function;
    }
};
template <class... Parameters>
inline constexpr WithParameters<Parameters...> withParameters;

// Adds functions to one Lua table. A later function of the same name replaces the earlier one.
class TableBuilder {
public:
    // For a class table, or with null for the globals. Binding names start with the prefix.
    TableBuilder(lua_State* state, const LuaClass* type, std::string prefix);

protected:
    void add(const char* name, Binding::Receiver receiver, Binding::Cast cast,
             std::unique_ptr<const Overload> overload);

    // The function added last.
    Binding* _last = nullptr;

private:
    lua_State* const _state;
    const LuaClass* const _type;
    const std::string _prefix;
};

template <class T>
class ClassBuilder : TableBuilder {
public:
    using TableBuilder::TableBuilder;

    // `new`: a default-constructed object, without init(). It is autoreleased, or owned by the collector.
    ClassBuilder& constructor() {
        return function("new", [] {
            if constexpr (std::derived_from<T, Ref>) {
                return autoreleased(makeRef<T>());
            } else {
                return std::make_unique<T>();
            }
        });
    }

    // Called on the class table.
    template <class Function, class... Defaults>
    ClassBuilder& function(const char* name, Function called, Defaults... defaults) {
        add(name, Binding::Receiver::ClassTable, nullptr, detail::makeOverload<void>(called, defaults...));
        return *this;
    }

    // Needs no object, and may be called on one as well as on the class table.
    template <class Function, class... Defaults>
    ClassBuilder& shared(const char* name, Function called, Defaults... defaults) {
        add(name, Binding::Receiver::Either, &cast, detail::makeOverload<void>(called, defaults...));
        return *this;
    }

    // Called on an object.
    template <class Function, class... Defaults>
    ClassBuilder& method(const char* name, Function called, Defaults... defaults) {
        add(name, Binding::Receiver::Object, &cast, detail::makeOverload<T>(called, defaults...));
        return *this;
    }

    // Another form of the last function or method, tried if the earlier ones do not fit.
    template <class Function, class... Defaults>
    ClassBuilder& orFunction(Function called, Defaults... defaults) {
        _last->overloads.push_back(detail::makeOverload<void>(called, defaults...));
        return *this;
    }
    template <class Function, class... Defaults>
    ClassBuilder& orMethod(Function called, Defaults... defaults) {
        _last->overloads.push_back(detail::makeOverload<T>(called, defaults...));
        return *this;
    }

    // For the last function or method: a combination of Raises.
    ClassBuilder& raises(unsigned int mistakes) {
        _last->raises = mistakes;
        return *this;
    }
    // For the last function or method: the arguments, a combination of forArgument, where nil is a null
    // object or text.
    ClassBuilder& takesNil(unsigned int arguments) {
        _last->takesNil = arguments;
        return *this;
    }
    // For the last function or method: its errors name it so, not by its binding's name.
    ClassBuilder& namedInErrors(const char* name) {
        _last->name = name;
        return *this;
    }

private:
    static void* cast(const ObjectBox& box) { return objectIn<T>(box); }
};

// One module of the API, while it is being registered.
class Module : TableBuilder {
public:
    // The names of its bindings are "lua_", `name`, the class and the function, joined by underscores.
    // Its classes are globals, or fields of the global table `table`, whose name their types then carry.
    Module(lua_State* state, const std::string& name, const char* table = nullptr);

    // `luaType` is for a type name that differs from the name of the table. `baseLuaType` names the
    // registered class that a class without a native base counts as, and inherits from; it is ignored
    // for a class with one.
    template <class T, class Base = void>
    ClassBuilder<T> type(const char* name, const char* luaType = nullptr, const char* baseLuaType = nullptr) {
        static_assert(std::is_void_v<Base> || std::derived_from<T, Base>);
        addClass({typeid(T), name, luaType ? luaType : _typePrefix + name, isInstanceOf<T>()}, typeid(Base),
                 baseLuaType);
        return extend<T>();
    }

    // Names a base that has no class table; it only counts in type checks.
    template <class Base>
    void baseType(const char* luaType) {
        _baseTypes[typeid(Base)] = luaType;
    }

    // A type of userdata without a class table. Its methods are those of its objects only.
    template <class T, class Base = void>
    ClassBuilder<T> opaqueType(const char* luaType) {
        static_assert(std::is_void_v<Base> || std::derived_from<T, Base>);
        addClass({typeid(T), "", luaType, isInstanceOf<T>()}, typeid(Base));
        return extend<T>();
    }

    // Adds to a class that any module has registered; if none has, nothing is added.
    template <class T>
    ClassBuilder<T> extend() {
        static const LuaClass missing{typeid(T), "", "", nullptr};
        const LuaClass* known = LuaEngine::existing()->getObjects().findClass(typeid(T));
        const std::string& name = !known ? missing.name : known->name.empty() ? known->luaType : known->name;
        return {_state, known ? known : &missing, _namePrefix + name + '_'};
    }

    // A global function, whose binding name is its own. `mistakes` is a combination of Raises.
    template <class Function, class... Defaults>
    void global(const char* name, unsigned int mistakes, Function called, Defaults... defaults) {
        add(name, Binding::Receiver::None, nullptr, detail::makeOverload<void>(called, defaults...));
        _last->raises = mistakes;
    }

private:
    // Null unless it derives from Ref.
    template <class T>
    static bool (*isInstanceOf())(const Ref*) {
        if constexpr (std::derived_from<T, Ref>) {
            return [](const Ref* object) { return dynamic_cast<const T*>(object) != nullptr; };
        } else {
            return nullptr;
        }
    }

    void addClass(LuaClass added, const std::type_info& base, const char* baseLuaType = nullptr);

    lua_State* const _state;
    const char* const _table;
    const std::string _namePrefix;
    const std::string _typePrefix;
    std::unordered_map<std::type_index, const char*> _baseTypes;
};

} // namespace eng
