/*
 * Compares the live Lua state with the table that the API file returns, in three parts: classes,
 * functions and globals. Each test passes a part's name to faultsIn, which loads the kCheck script
 * and calls it with the API, the registered classes and bindingOf. The script gathers one text for
 * each fault instead of stopping at the first. bindingOf tells it what Lua alone cannot see, the
 * name and type a native function was bound with. An empty result means that the state and the API
 * agree.
 */
#include "engine/script/binding.h"
#include "engine/script/lua_objects.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <string>

// Checks the live state against lua_api.lua, the API that scripts rely on.
namespace {

// For a function of the binding layer: the name that its errors give, and the Lua type it is bound for
// (nil for a global). Nothing for any other value.
int bindingOf(lua_State* state) {
    const eng::Binding* binding = eng::Binding::of(state, 1);
    if (!binding) {
        // With no results the script's bound is nil, and the function then passes only if it is
        // listed as handWritten and is a C function.
        return 0;
    }
    lua_pushstring(state, binding->name.c_str());
    // The nil matters: it must equal the nil that the script expects for globals and for
    // VoiceManager's functions.
    binding->luaType ? lua_pushstring(state, binding->luaType) : lua_pushnil(state);
    return 2;
}

// Called with the part to check, the API, the classes in registration order ({name, luaType} each) and
// bindingOf. Returns the faults found, one text each.
constexpr const char* kCheck = R"(
    local part, api, registered, bindingOf = ...
    local registry = debug.getregistry()
    local faults = {}
    local function fault(...) faults[#faults + 1] = string.format(...) end
    -- Written by hand, without the binding layer.
    local handWritten = {["SkeletonAnimation.setAnimation"] = true, LuaLog = true, LuaLogE = true}

    local function checkFunction(owner, name, value, luaType, expectedNames)
        if type(value) ~= "function" then
            return fault("%s%s is missing", owner, name)
        end
        local bound, boundType = bindingOf(value)
        if not bound then
            if not handWritten[owner .. name] or debug.getinfo(value, "S").what ~= "C" then
                fault("%s%s is not a native binding", owner, name)
            end
        elseif boundType ~= luaType then
            fault("%s%s is bound for %s", owner, name, tostring(boundType))
        elseif not expectedNames[bound] then
            fault("%s%s is bound as %s", owner, name, bound)
        end
    end

    local listed, order = {}, {}
    for _, module in ipairs(api.modules) do
        for _, class in ipairs(module.classes) do
            local name, luaType = class[1], class.type or class[1]
            listed[name] = true
            order[#order + 1] = name
            local classTable = rawget(_G, name)
            if type(classTable) ~= "table" or registry[luaType] ~= classTable then
                fault("%s is not the class table of %s", name, luaType)
            elseif part == "classes" then
                local base = registry[class.base ~= "" and class.base or "tolua_commonclass"]
                if base == nil or debug.getmetatable(classTable) ~= base then
                    fault("%s is not under '%s'", name, class.base)
                end
            elseif part == "functions" then
                for index = 2, #class do
                    local f = class[index]
                    local prefix = "lua_" .. module.name .. "_" .. name .. "_"
                    local names = {[prefix .. (f == "new" and "constructor" or f)] = true, [f] = true}
                    checkFunction(name .. ".", f, rawget(classTable, f), luaType, names)
                end
                if not class.new and classTable.new ~= nil then fault("%s has new", name) end
                for _, field in ipairs(api.fields[name] or {}) do
                    for _, access in ipairs({".get", ".set"}) do
                        if type((rawget(classTable, access) or {})[field]) ~= "function" then
                            fault("%s.%s lacks %s", name, field, access)
                        end
                    end
                end
            end
        end
    end

    if part == "classes" then
        local seen = {}
        for _, class in ipairs(registered) do
            if listed[class.name] then
                seen[#seen + 1] = class.name
            elseif not (class.type:find("^eng%.") and rawget(eng, class.name) == registry[class.type]) then
                fault("unexpected class %s", class.name)
            elseif #seen > 0 then
                fault("the engine's %s comes after the library's %s", class.type, seen[#seen])
            end
        end
        for index = 1, math.max(#seen, #order) do
            if seen[index] ~= order[index] then
                fault("class %d is %s, not %s", index, tostring(seen[index]), tostring(order[index]))
                break
            end
        end
        for name, value in pairs(_G) do
            if type(value) == "table" and type(registry[value]) == "string" and not listed[name] then
                fault("unexpected class table %s", name)
            end
        end
    elseif part == "globals" then
        local expected = {}
        for _, name in ipairs(api.globals) do
            expected[name] = true
            checkFunction("", name, rawget(_G, name), nil, {[name] = true})
        end
        for name, value in pairs(_G) do
            if type(value) == "function" and bindingOf(value) and not expected[name] then
                fault("unexpected global %s", name)
            end
        end
        local voice = rawget(_G, "VoiceManager")
        if type(voice) ~= "table" or voice ~= eng.VoiceManager or registry[voice] ~= nil then
            fault("VoiceManager is not one plain table, global and in eng")
        else
            local functions = {}
            for _, name in ipairs(api.VoiceManager) do
                functions[name] = true
                checkFunction("VoiceManager.", name, rawget(voice, name), nil,
                              {["lua_VoiceManager_" .. name] = true})
            end
            for name in pairs(voice) do
                if not functions[name] then fault("unexpected VoiceManager.%s", name) end
            end
        end
    end
    return faults
)";

// One line each.
std::string faultsIn(const char* part) {
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    const int top = lua_gettop(state);
    std::string faults;
    // Leaves the compiled script, the part's name and the API table on the stack, in the order
    // that lua_pcall needs. The name is pushed before the file runs; on failure the error message
    // is on top.
    if (luaL_loadstring(state, kCheck) != 0 ||
        (lua_pushstring(state, part), luaL_dofile(state, LUA_API_FILE))) {
        // Copied before the reset, because Lua may free the string once it is off the stack.
        faults = lua_tostring(state, -1);
        lua_settop(state, top);
        return faults + '\n';
    }
    lua_newtable(state);
    int index = 0;
    for (const auto& type : eng::LuaEngine::existing()->getObjects().getClasses()) {
        // Unnamed types are skipped without using up an index, because a gap would end the
        // script's ipairs early.
        if (!type->name.empty()) {
            lua_createtable(state, 0, 2);
            lua_pushstring(state, type->name.c_str());
            lua_setfield(state, -2, "name");
            lua_pushstring(state, type->luaType.c_str());
            lua_setfield(state, -2, "type");
            lua_rawseti(state, -2, ++index);
        }
    }
    lua_pushcfunction(state, bindingOf);
    if (lua_pcall(state, 4, 1, 0) != 0) {
        faults = std::string(lua_tostring(state, -1)) + '\n';
    } else {
        // Reads entries until the first nil, which stays on the stack for lua_settop to remove.
        for (int fault = 1; (lua_rawgeti(state, -1, fault), !lua_isnil(state, -1)); ++fault) {
            faults += std::string(lua_tostring(state, -1)) + '\n';
            lua_pop(state, 1);
        }
    }
    lua_settop(state, top);
    return faults;
}

// The order check reports only the first difference, since one missing class shifts all that
// follow: with A, B, C listed and A, C registered, it says that class 2 is C, not B. Engine
// classes may be absent from the list but must be registered before the library's first. A class
// with an empty base belongs under tolua_commonclass.
TEST(LuaApi, EveryClassTableIsRegisteredInOrderUnderItsBase) {
    EXPECT_EQ(faultsIn("classes"), "");
}

// A function may be bound under its plain name or a long one: new in class C of module m passes as
// new or as lua_m_C_constructor. It must also be bound for the class's own Lua type, so one
// borrowed from another class is a fault.
TEST(LuaApi, EveryFunctionIsANativeBindingOfItsClass) {
    EXPECT_EQ(faultsIn("functions"), "");
}

// Checks both ways: a listed function must be there, and a bound one that is not listed is a
// fault. VoiceManager must be the same table in the globals and in eng, without a registry entry
// of its own.
TEST(LuaApi, TheGlobalsAndTheVoiceTableHoldTheirFunctions) {
    EXPECT_EQ(faultsIn("globals"), "");
}

} // namespace
