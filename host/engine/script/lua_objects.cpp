#include "engine/script/lua_objects.h"

#include "engine/script/binding.h"
#include "engine/script/lua_engine.h"

#include <tolua++.h>

#include <algorithm>

namespace eng {
namespace {

constexpr int kTable = 1;
constexpr char kBoxMark = 0;

// Pushes the userdata that the table of `thread` has for the address; false, pushing nothing, without one.
bool pushKnown(lua_State* state, lua_State* thread, void* address) {
    const StackGuard guard(thread);
    lua_pushlightuserdata(thread, address);
    lua_rawget(thread, kTable);
    if (lua_isnil(thread, -1)) {
        return false;
    }
    lua_xmove(thread, state, 1);
    return true;
}

void rememberTop(lua_State* state, lua_State* thread, void* address) {
    lua_pushvalue(state, -1);
    lua_pushlightuserdata(thread, address);
    lua_xmove(state, thread, 1);
    lua_rawset(thread, kTable);
}

// A script can call it by hand, as a field of the class table.
int collectPlain(lua_State* state) {
    if (ObjectBox* box = LuaObjects::toBox(state, 1); box && box->destroy) {
        std::exchange(box->destroy, nullptr)(std::exchange(box->pointer, nullptr));
    }
    return 0;
}

// The assignment of the metatable of a class. The binding library's own handles an object's fields, but
// for a class table it asks the base's metatable again and again, with no end: a script could not add a
// function to a class that has a base. So a class table is set directly, unless it has a setter for
// the key. The binding library's event is the upvalue.
int assignToClass(lua_State* state) {
    if (lua_istable(state, 1)) {
        pushRawField(state, 1, ".set");
        const bool hasSetter = lua_istable(state, -1) &&
                               (lua_pushvalue(state, 2), lua_rawget(state, -2), lua_iscfunction(state, -1));
        lua_settop(state, 3);
        if (!hasSetter) {
            lua_rawset(state, 1);
            return 0;
        }
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 0);
    return 0;
}

// tolua.setpeer(object, table or nil). tolua++'s own reads the top of the stack, whatever the count, and
// crashes on a peer that is not a table.
int setPeer(lua_State* state) {
    luaL_checktype(state, 1, LUA_TUSERDATA);
    if (lua_isnoneornil(state, 2)) {
        lua_settop(state, 1);
        lua_pushvalue(state, TOLUA_NOPEER);
    } else {
        luaL_checktype(state, 2, LUA_TTABLE);
        lua_settop(state, 2);
    }
    lua_setfenv(state, 1);
    return 0;
}

} // namespace

LuaObjects::LuaObjects(lua_State* state)
    : _engineObjects(newTableThread(state)), _plainObjects(newTableThread(state)) {
    lua_newtable(_plainObjects);
    lua_pushliteral(_plainObjects, "v");
    lua_setfield(_plainObjects, -2, "__mode");
    lua_setmetatable(_plainObjects, kTable);

    // tolua++'s own versions would make second userdata of an object, or free it.
    const StackGuard guard(state);
    lua_getglobal(state, "tolua");
    lua_pushcfunction(state, cast);
    lua_setfield(state, -2, "cast");
    lua_pushcfunction(state, setPeer);
    lua_setfield(state, -2, "setpeer");
    for (const char* name : {"takeownership", "releaseownership", "inherit"}) {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
}

LuaObjects::~LuaObjects() {
    for (auto [object, count] : _scriptReferences) {
        for (; count > 0; --count) {
            object->release();
        }
    }
}

ObjectBox* LuaObjects::toBox(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TUSERDATA || lua_objlen(state, index) != sizeof(ObjectBox)) {
        return nullptr;
    }
    auto* box = static_cast<ObjectBox*>(lua_touserdata(state, index));
    return box->mark == &kBoxMark ? box : nullptr;
}

void LuaObjects::forget(Ref* object) {
    if (!LuaEngine::existing()) {
        return;
    }
    lua_State* thread = LuaEngine::existing()->getObjects()._engineObjects;
    const StackGuard guard(thread);
    lua_pushlightuserdata(thread, object);
    lua_pushvalue(thread, -1);
    lua_rawget(thread, kTable);
    if (ObjectBox* box = toBox(thread, -1)) {
        box->pointer = nullptr;
        lua_pop(thread, 1);
        lua_pushnil(thread);
        lua_rawset(thread, kTable);
    }
}

void LuaObjects::push(lua_State* state, Ref* object) {
    if (!object || object->getReferenceCount() == 0) {
        lua_pushnil(state);
    } else if (!pushKnown(state, _engineObjects, object)) {
        // Making the userdata may run a finaliser that releases the object.
        const RefPtr<Ref> held = object;
        pushNewBox(state, classOf(*object), {object, &kBoxMark, nullptr, nullptr});
        rememberTop(state, _engineObjects, object);
        object->_seenByScripts = true;
    }
}

void LuaObjects::pushPlain(lua_State* state, void* object, const std::type_info& type,
                           void (*destroy)(void*)) {
    const LuaClass* known = findClass(type);
    if (!object || !known) {
        lua_pushnil(state);
        return;
    }
    if (!destroy && pushKnown(state, _plainObjects, object)) {
        if (const ObjectBox* box = toBox(state, -1); box->pointer == object && *box->plainType == type) {
            return;
        }
        lua_pop(state, 1);
    }
    pushNewBox(state, *known, {object, &kBoxMark, &type, destroy});
    rememberTop(state, _plainObjects, object);
}

void LuaObjects::pushNewBox(lua_State* state, const LuaClass& type, const ObjectBox& content) {
    new (lua_newuserdata(state, sizeof(ObjectBox))) ObjectBox(content);
    luaL_getmetatable(state, type.luaType.c_str());
    lua_setmetatable(state, -2);
    lua_pushvalue(state, TOLUA_NOPEER);
    lua_setfenv(state, -2);
}

void LuaObjects::retainForScript(Ref* object) {
    ++_scriptReferences[object];
    object->retain();
}

void LuaObjects::releaseForScript(Ref* object) {
    const auto entry = _scriptReferences.find(object);
    if (entry == _scriptReferences.end()) {
        throw std::logic_error("release without a retain");
    }
    if (--entry->second == 0) {
        _scriptReferences.erase(entry);
    }
    object->release();
}

void LuaObjects::addClass(lua_State* state, LuaClass added, const char* baseLuaType) {
    const LuaClass& type = *_classes.emplace_back(std::make_unique<LuaClass>(std::move(added)));
    _classOfType[type.type] = &type;
    if (*baseLuaType) {
        tolua_usertype(state, baseLuaType);
    }
    tolua_usertype(state, type.luaType.c_str());
    tolua_cclass(state, type.name.c_str(), type.luaType.c_str(), baseLuaType, nullptr);

    luaL_getmetatable(state, type.luaType.c_str());
    lua_pushliteral(state, "__gc");
    if (type.isInstance) {
        lua_pushnil(state);
    } else {
        lua_pushcfunction(state, collectPlain);
    }
    lua_rawset(state, -3);
    lua_pushliteral(state, "__newindex");
    pushRawField(state, -2, "__newindex");
    lua_pushcclosure(state, assignToClass, 1);
    lua_rawset(state, -3);
}

const LuaClass* LuaObjects::findClass(const std::type_info& type) const {
    const auto entry = _classOfType.find(type);
    return entry != _classOfType.end() && entry->second->type == type ? entry->second : nullptr;
}

const LuaClass& LuaObjects::classOf(const Ref& object) {
    const LuaClass*& known = _classOfType[typeid(object)];
    for (auto type = _classes.rbegin(); !known; ++type) {
        if ((*type)->isInstance && (*type)->isInstance(&object)) {
            known = type->get();
        }
    }
    return *known;
}

Binding& LuaObjects::addBinding(std::unique_ptr<Binding> binding) {
    return *_bindings.emplace_back(std::move(binding));
}

long LuaObjects::countKnownObjects() const {
    long count = 0;
    for (lua_pushnil(_engineObjects); lua_next(_engineObjects, kTable); lua_pop(_engineObjects, 1)) {
        ++count;
    }
    return count;
}

// An object has its dynamic type already, so this only checks. The name may lack the engine's prefix.
int LuaObjects::cast(lua_State* state) {
    const std::string_view name = luaL_checkstring(state, 2);
    const ObjectBox* box = toBox(state, 1);
    const auto matches = [&](const auto& type) {
        tolua_Error ignored;
        return (type->luaType == name || type->name == name) &&
               tolua_isusertype(state, 1, type->luaType.c_str(), 0, &ignored);
    };
    const bool fits =
        box && box->pointer && std::ranges::any_of(LuaEngine::existing()->getObjects()._classes, matches);
    fits ? lua_pushvalue(state, 1) : lua_pushnil(state);
    return 1;
}

} // namespace eng
