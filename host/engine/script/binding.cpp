/*
 * Carries a Lua call to a C++ function. pushFunction makes a closure that holds its Binding as a
 * bare pointer, so the Binding must outlive every Lua copy of the function. A call passes through
 * enter, which turns C++ exceptions into Lua errors, and then run, which checks the receiver,
 * checks the arguments if raises is set, and tries the overloads in order until one converts its
 * arguments.
 */
#include "engine/script/binding.h"

#include "engine/core/hooks.h"

#include <tolua++.h>

#include <optional>

namespace eng {

void Binding::pushFunction(lua_State* state) {
    lua_pushlightuserdata(state, this);
    lua_pushcclosure(state, enter, 1);
}

const Binding* Binding::of(lua_State* state, int index) {
    // All bindings share the one C function enter, so this comparison tells a binding from any
    // other value before upvalue 1 is read as a Binding.
    if (lua_tocfunction(state, index) != enter) {
        return nullptr;
    }
    lua_getupvalue(state, index, 1);
    const auto* binding = static_cast<const Binding*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return binding;
}

// The one place where a C++ exception becomes a Lua error. Lua's own errors pass through.
int Binding::enter(lua_State* state) {
    // Copied out of the handler, since the exception and its text are gone by the time luaL_error
    // runs.
    std::string message;
    try {
        const auto inside = LuaEngine::existing()->enterBinding(state);
        return hooks.translateExceptions ? hooks.translateExceptions(run, state) : run(state);
    } catch (const std::exception& exception) {
        message = exception.what();
    }
    return luaL_error(state, "%s", message.c_str());
}

int Binding::run(lua_State* state) {
    const auto& binding = *static_cast<const Binding*>(lua_touserdata(state, lua_upvalueindex(1)));
    // The call may make a script drop the receiver.
    RefPtr<Ref> held;
    // Stack index 1 holds the receiver if there is one: object, 3, 4 gives first 2 and count 3 - 2
    // + 1 = 2.
    const int first = binding.receiver == Receiver::None ? 1 : 2;
    const Arguments arguments{state, binding.checkReceiver(state, held), first, lua_gettop(state) - first + 1,
                              binding.takesNil};
    if (binding.raises != 0) {
        binding.checkArguments(arguments);
    }
    for (const auto& overload : binding.overloads) {
        if (arguments.count >= overload->required && arguments.count <= std::ssize(overload->luaTypes)) {
            std::optional<ArgumentError> refused;
            int results = Overload::kDoesNotConvert;
            try {
                results = overload->call(arguments);
            } catch (const ArgumentError& error) {
                refused = error;
            }
            // Raised after the catch block has ended; argument 1 after a receiver becomes index 2
            // + 1 - 1 = 2.
            if (refused) {
                binding.raiseTypeError(state, arguments.first + refused->argument - 1, refused->expected);
            }
            if (results != Overload::kDoesNotConvert) {
                return results;
            }
        }
    }
    return 0;
}

void* Binding::checkReceiver(lua_State* state, RefPtr<Ref>& held) const {
    tolua_Error ignored;
    if (receiver == Receiver::None) {
        return nullptr;
    }
    if (receiver == Receiver::ClassTable || (receiver == Receiver::Either && lua_istable(state, 1))) {
        if (!lua_istable(state, 1) || !tolua_isusertable(state, 1, luaType, 0, &ignored)) {
            raiseTypeError(state, 1, luaType);
        }
        return nullptr;
    }
    const ObjectBox* box = LuaObjects::toBox(state, 1);
    if (void* self = box ? cast(*box) : nullptr) {
        held = box->getRef();
        return self;
    }
    // A box of the right class with a null pointer gets its own error text instead of the type
    // error.
    if (box && !box->pointer && tolua_isusertype(state, 1, luaType, 0, &ignored)) {
        luaL_error(state, "invalid 'cobj' in function '%s'", name.c_str());
    }
    raiseTypeError(state, 1, luaType);
    return nullptr;
}

void Binding::checkArguments(const Arguments& arguments) const {
    const Overload& overload = *overloads.front();
    const int most = static_cast<int>(overload.luaTypes.size());
    if (arguments.count > most) {
        if (raises & kForTooMany) {
            raiseTypeError(arguments.state, arguments.first + most, "[no object]");
        }
        return;
    }
    if (arguments.count < overload.required && !(raises & kForTooFew)) {
        return;
    }
    // Runs over the declared parameters, not those given: a missing required one has type none,
    // which matches no expected type and raises if its bit is set.
    for (int position = 0; position < most; ++position) {
        const int index = arguments.first + position;
        const int expected = overload.luaTypes[position];
        const bool takesDefault = position >= overload.required && lua_isnoneornil(arguments.state, index);
        const bool takesNull = takesNil & forArgument(position + 1) && lua_isnil(arguments.state, index);
        // Types must match exactly: the string "5" is no number here, though Lua would convert it.
        if (raises & forArgument(position + 1) && !takesDefault && !takesNull &&
            lua_type(arguments.state, index) != expected) {
            raiseTypeError(arguments.state, index, lua_typename(arguments.state, expected));
        }
    }
}

void Binding::raiseTypeError(lua_State* state, int index, const char* expected) const {
    tolua_Error error{index, 0, expected};
    tolua_error(state, ("#ferror in function '" + name + "'.").c_str(), &error);
}

} // namespace eng
