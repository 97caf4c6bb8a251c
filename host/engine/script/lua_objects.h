#pragma once

#include "engine/core/ref.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

struct lua_State;

namespace eng {

class Binding;

// The content of the userdata of a native object.
struct ObjectBox {
    // First, where tolua++ expects it. For an engine object it is the Ref*, and null after its death.
    void* pointer;
    const void* mark;
    // The exact type of a plain object; null for an engine object.
    const std::type_info* plainType;
    // For a plain object that Lua owns.
    void (*destroy)(void*);

    Ref* getRef() const { return plainType ? nullptr : static_cast<Ref*>(pointer); }
};

struct LuaClass {
    const std::type_info& type;
    // The name of its table, and its type name in Lua.
    std::string name;
    std::string luaType;
    // Null unless it derives from Ref.
    bool (*isInstance)(const Ref*);
};

// The native classes and objects that one Lua state knows.
//
// An engine object has one userdata from its first push until its death, so fields that scripts set on it
// last. The userdata holds no reference.
class LuaObjects {
public:
    explicit LuaObjects(lua_State* state);
    // Drops what scripts have retained and not released.
    ~LuaObjects();

    // Null unless the value is a native object.
    static ObjectBox* toBox(lua_State* state, int index);
    // The object is about to die.
    static void forget(Ref* object);

    // Pushes nil for null. The class is the most derived one that is registered.
    void push(lua_State* state, Ref* object);
    // With `destroy`, the collector owns the object.
    void pushPlain(lua_State* state, void* object, const std::type_info& type, void (*destroy)(void*));

    void retainForScript(Ref* object);
    // Throws if scripts hold no reference: the release would take someone else's.
    void releaseForScript(Ref* object);

    // Bases come before their subclasses. Leaves the new class table on the stack.
    void addClass(lua_State* state, LuaClass added, const char* baseLuaType);
    // Null if it is not registered.
    const LuaClass* findClass(const std::type_info& type) const;
    // In registration order.
    const std::vector<std::unique_ptr<LuaClass>>& getClasses() const { return _classes; }
    // Keeps it for the life of the state.
    Binding& addBinding(std::unique_ptr<Binding> binding);

    // The entries in the table of userdata.
    long countKnownObjects() const;

private:
    const LuaClass& classOf(const Ref& object);
    static void pushNewBox(lua_State* state, const LuaClass& type, const ObjectBox& content);
    static int cast(lua_State* state);

    // Coroutines with a table from address to userdata. That of the plain objects is weak.
    lua_State* const _engineObjects;
    lua_State* const _plainObjects;
    std::vector<std::unique_ptr<LuaClass>> _classes;
    // By run-time type; it also remembers which class stands in for one that is not registered.
    std::unordered_map<std::type_index, const LuaClass*> _classOfType;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<Ref*, int> _scriptReferences;
};

} // namespace eng
