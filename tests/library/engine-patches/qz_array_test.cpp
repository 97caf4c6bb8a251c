/*
 * Exercises the QZArray class through its Lua binding, with each snippet returning its findings as
 * one string. The tests cover initial capacity, cloning, index checks and arrays that contain
 * themselves. Elements are mostly eng.String objects, whose getValue() shows which one sits where.
 */
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// A new array has room for 7 but holds nothing. Plain Lua strings given to createWithArray()
// become objects, which is why getValue() works on them.
TEST(QZArray, CreatedArraysHaveTheirCapacity) {
    EXPECT_EQ(runLua("local a = QZArray:create() return a:capacity() .. ' ' .. a:count()"), "7 0");
    EXPECT_EQ(runLua("return QZArray:createWithCapacity(3):capacity()"), "3");
    EXPECT_EQ(runLua("local a = QZArray:createWithObject(eng.Node:create()) "
                     "return a:count() .. tolua.type(a:lastObject())"),
              "1eng.Node");
    EXPECT_EQ(runLua("local a = QZArray:createWithArray({'x', 'y'}) "
                     "return tolua.type(a) .. a:count() .. a:objectAtIndex(1):getValue()"),
              "QZArray2y");
}

TEST(QZArray, ACloneCopiesWhatCanBeCopied) {
    // The node in the middle cannot be copied and is left out, so the clone holds a and b. Its
    // capacity of 3 follows the source's count and not the source's capacity of 7; an empty source
    // still gives 1. rawequal is false because the strings are copied, not shared.
    EXPECT_EQ(runLua(R"(
        local a = QZArray:create()
        local first = eng.String:create('a')
        a:addObject(first)
        a:addObject(eng.Node:create())
        a:addObject(eng.String:create('b'))
        local c = a:clone()
        return table.concat({tolua.type(c), c:count(), c:capacity(), c:objectAtIndex(0):getValue(),
                             c:objectAtIndex(1):getValue(), tostring(rawequal(c:objectAtIndex(0), first))}, ' '))"),
              "QZArray 2 3 a b false");
    EXPECT_EQ(runLua("local c = QZArray:create():clone() return c:count() .. ' ' .. c:capacity()"), "0 1");
}

TEST(QZArray, BadIndexesChangeNothing) {
    // The array holds two elements, so 2 is the first bad index for access, while insertObject()
    // accepts 2 as an append and refuses 3. 0/0, 1e300, 2^40 and -2^63 have no int value, so they
    // must be rejected rather than wrapped or truncated into a valid index.
    const char* calls[] = {
        "a:objectAtIndex(-1)",
        "a:objectAtIndex(2)",
        "a:objectAtIndex(0/0)",
        "a:objectAtIndex(1e300)",
        "a:setObjectAtIndex(2, x)",
        "a:setObjectAtIndex(-1, x)",
        "a:setObjectAtIndex(0, nil)",
        "a:replaceObjectAtIndex(2^40, x)",
        "a:removeObjectAtIndex(2)",
        "a:removeObjectAtIndex(-2^63)",
        "a:insertObject(x, 3)",
        "a:insertObject(x, -1)",
        "a:insertObject(x, 0/0)",
        "a:exchangeObjectAtIndex(0, 2)",
        "a:exchangeObjectAtIndex(-1, 1)",
        "a:removeObject(x)",
    };
    for (const char* call : calls) {
        // "nil2pq" reads as no result, still two elements, and p and q in their places.
        EXPECT_EQ(
            runLua(std::string("local a = QZArray:create() a:addObject(eng.String:create('p')) "
                               "a:addObject(eng.String:create('q')) local x = eng.String:create('x') ") +
                   "local r = " + call +
                   " return tostring(r) .. a:count() .. a:objectAtIndex(0):getValue() .. "
                   "a:objectAtIndex(1):getValue()"),
            "nil2pq")
            << call;
    }
    // The array goes from p q to p x, then x p after the exchange, then x p y, with the insertion
    // at the index equal to the count.
    EXPECT_EQ(
        runLua("local a = QZArray:createWithArray({'p', 'q'}) a:setObjectAtIndex(1, eng.String:create('x')) "
               "a:exchangeObjectAtIndex(0, 1) a:insertObject(eng.String:create('y'), 2) "
               "return a:objectAtIndex(0):getValue() .. a:objectAtIndex(1):getValue() .. "
               "a:objectAtIndex(2):getValue()"),
        "xpy");
}

TEST(QZArray, ArraysThatContainThemselvesAreSafe) {
    // A table that contains itself yields no return value, hence the count of 0. The 1000 nested
    // tables are finite but are refused in the same way, so the depth of nesting is limited too.
    EXPECT_EQ(runLua("local t = {} t[1] = t return select('#', QZArray:createWithArray(t))"), "0");
    EXPECT_EQ(
        runLua("local t = {} for i = 1, 1000 do t = {t} end return select('#', QZArray:createWithArray(t))"),
        "0");
    // clone() raises a Lua error, which pcall turns into a message, while comparing the array with
    // itself still gives true. removeAllObjects() breaks the reference the array holds to itself,
    // which would otherwise keep it alive for good.
    EXPECT_EQ(runLua(R"(
        local a = QZArray:create()
        a:addObject(a)
        local ok, e = pcall(a.clone, a)
        local same = a:isEqualToArray(a)
        a:removeAllObjects()
        return tostring(ok) .. ' ' .. tostring(same) .. ' ' .. e)"),
              "false true values are nested too deeply, or contain themselves");
}

} // namespace
