#include "engine/script/lua_containers.h"

#include "engine/core/nesting.h"
#include "engine/core/values.h"

namespace eng {
namespace {

// What one level of a conversion may push.
constexpr int kSlotsPerLevel = 6;

template <class... Values>
bool pushIfValue(lua_State* state, const Ref& object) {
    return ((typeid(object) == typeid(Values) &&
             (push(state, static_cast<const Values&>(object).getValue()), true)) ||
            ...);
}

// Converts each container once, however often it occurs, so the work is linear in what exists.
class Unboxer {
public:
    explicit Unboxer(lua_State* state) : _state(state), _base(lua_gettop(state) + 1) { lua_pushnil(state); }
    // Leaves only the result, which is at the top.
    void finish() { lua_replace(_state, _base); }

    void pushObject(Ref* object, int depth) {
        luaL_checkstack(_state, kSlotsPerLevel, nullptr);
        if (object && pushIfValue<Integer, Float, Double, Bool, String>(_state, *object)) {
            return;
        }
        const auto* array = dynamic_cast<Array*>(object);
        const auto* dictionary = dynamic_cast<Dictionary*>(object);
        if (!array && !dictionary) {
            push(_state, object);
        } else if (depth == Nesting::kMaxDepth) {
            lua_pushnil(_state);
        } else if (pushNewTableFor(object)) {
            // Copies: any allocation may run a finaliser, which may change the container.
            array ? fill(Array::Elements(array->begin(), array->end()), depth + 1)
                  : fill(Dictionary::Entries(dictionary->begin(), dictionary->end()), depth + 1);
        }
    }

    template <class Key>
    void fill(const std::map<Key, RefPtr<Ref>>& entries, int depth) {
        for (const auto& [key, object] : entries) {
            pushKey(key);
            pushObject(object.get(), depth);
            lua_rawset(_state, -3);
        }
    }

private:
    void fill(const Array::Elements& elements, int depth) {
        for (int position = 0; const auto& object : elements) {
            pushObject(object.get(), depth);
            lua_rawseti(_state, -2, ++position);
        }
    }

    void pushKey(const std::string& key) { push(_state, key); }
    void pushKey(const Dictionary::Key& key) {
        std::visit([this](const auto& held) { push(_state, held); }, key);
    }

    // False if the container has its table already, which it then pushes.
    bool pushNewTableFor(Ref* container) {
        if (lua_isnil(_state, _base)) {
            lua_newtable(_state);
            lua_replace(_state, _base);
        }
        lua_pushlightuserdata(_state, container);
        lua_rawget(_state, _base);
        if (!lua_isnil(_state, -1)) {
            return false;
        }
        lua_pop(_state, 1);
        lua_newtable(_state);
        lua_pushlightuserdata(_state, container);
        lua_pushvalue(_state, -2);
        lua_rawset(_state, _base);
        return true;
    }

    lua_State* const _state;
    // Holds the table from container to table, or nil until one is needed.
    const int _base;
};

// Converts each table once; the same table gives the same object.
class Boxer {
public:
    explicit Boxer(lua_State* state) : _state(state) {}

    RefPtr<Array> toArray(int table, int depth) {
        const auto array = makeRef<Array>();
        const int length = static_cast<int>(lua_objlen(_state, table));
        for (int position = 1; position <= length && !_failed; ++position) {
            const StackGuard guard(_state);
            lua_rawgeti(_state, table, position);
            // A table with holes may have a length far above its number of entries.
            if (lua_isnil(_state, -1)) {
                break;
            }
            array->addObject(boxTop(depth).get());
        }
        return _failed ? nullptr : array;
    }

    RefPtr<Dictionary> toDictionary(int table, int depth) {
        const auto dictionary = makeRef<Dictionary>();
        const StackGuard guard(_state);
        for (lua_pushnil(_state); !_failed && lua_next(_state, table); lua_pop(_state, 1)) {
            if (const auto key = readKey(-2)) {
                dictionary->setObject(boxTop(depth).get(), *key);
            }
        }
        return _failed ? nullptr : dictionary;
    }

private:
    std::optional<Dictionary::Key> readKey(int index) {
        if (lua_type(_state, index) == LUA_TSTRING) {
            return *Convert<std::string>::read(_state, index);
        }
        const auto number = Convert<int>::read(_state, index);
        return number && *number == lua_tonumber(_state, index) ? std::optional<Dictionary::Key>(*number)
                                                                : std::nullopt;
    }

    RefPtr<Ref> boxTop(int depth) {
        switch (lua_type(_state, -1)) {
        case LUA_TBOOLEAN:
            return makeRef<Bool>(lua_toboolean(_state, -1));
        case LUA_TNUMBER:
            return makeRef<Double>(lua_tonumber(_state, -1));
        case LUA_TSTRING:
            return makeRef<String>(*Convert<std::string>::read(_state, -1));
        case LUA_TTABLE:
            return boxTable(lua_gettop(_state), depth + 1);
        default:
            return Convert<Ref*>::read(_state, -1).value_or(nullptr);
        }
    }

    RefPtr<Ref> boxTable(int table, int depth) {
        // A table that contains itself is met again before it is entered here, down to the limit.
        RefPtr<Ref>& boxed = _tables[lua_topointer(_state, table)];
        if (!boxed && (depth == Nesting::kMaxDepth || !lua_checkstack(_state, kSlotsPerLevel))) {
            _failed = true;
        } else if (!boxed) {
            boxed = isSequence(table) ? RefPtr<Ref>(toArray(table, depth)) : toDictionary(table, depth);
        }
        return boxed;
    }

    bool isSequence(int table) {
        const StackGuard guard(_state);
        std::size_t count = 0;
        for (lua_pushnil(_state); lua_next(_state, table); lua_pop(_state, 1)) {
            if (lua_type(_state, -2) != LUA_TNUMBER) {
                return false;
            }
            ++count;
        }
        return count == lua_objlen(_state, table);
    }

    lua_State* const _state;
    std::map<const void*, RefPtr<Ref>> _tables;
    bool _failed = false;
};

} // namespace

void pushUnboxed(lua_State* state, Ref* object) {
    Unboxer unboxer(state);
    unboxer.pushObject(object, 0);
    unboxer.finish();
}

void pushUnlessEmpty(lua_State* state, const RefMap& map) {
    if (!map.empty()) {
        Unboxer unboxer(state);
        lua_createtable(state, 0, static_cast<int>(map.size()));
        unboxer.fill(map, 0);
        unboxer.finish();
    }
}

RefPtr<Array> tableToArray(lua_State* state, int index) {
    return Boxer(state).toArray(absoluteIndex(state, index), 0);
}

RefPtr<Dictionary> tableToDictionary(lua_State* state, int index) {
    return Boxer(state).toDictionary(absoluteIndex(state, index), 0);
}

ContainerResult::ContainerResult(lua_State* state, Kind kind)
    : _state(state), _kind(kind), _legacy(pushLegacyContainer()) {
    if (!_legacy) {
        lua_newtable(state);
    }
}

bool ContainerResult::pushLegacyContainer() {
    const int top = lua_gettop(_state);
    const auto hasFunction = [this](const char* name) {
        return lua_istable(_state, -1) && (lua_getfield(_state, -1, name), lua_isfunction(_state, -1));
    };
    pushRawField(_state, LUA_GLOBALSINDEX, _kind == kVector ? "LegacyArray" : "LegacyDictionary");
    bool made = hasFunction("create");
    if (made) {
        lua_insert(_state, -2);
        lua_call(_state, 1, 1);
        made = hasFunction(getAdder());
    }
    lua_settop(_state, made ? top + 1 : top);
    return made;
}

void ContainerResult::addTop() {
    const int count = _kind == kVector ? 1 : 2;
    const int container = lua_gettop(_state) - count;
    if (_legacy) {
        lua_getfield(_state, container, getAdder());
        lua_pushvalue(_state, container);
        for (int index = container + count; index > container; --index) {
            lua_pushvalue(_state, index);
        }
        lua_call(_state, count + 1, 0);
        lua_settop(_state, container);
    } else if (_kind == kVector) {
        lua_rawseti(_state, container, ++_count);
    } else {
        lua_rawset(_state, container);
    }
}

} // namespace eng
