/*
 * Registers a small widget class with the engine's Lua state and runs script snippets against it
 * and against classes that the engine binds itself. Before a test, the fixture ties C++ functions
 * to script names; the test then hands Lua source to runLua and compares the text that comes back.
 * Errors are caught by pcall within the snippet, so that their messages can be compared like
 * results. Globals outlast a single runLua call, which the test of destroyed objects needs.
 */
#include "engine/scene/node.h"
#include "engine/script/module.h"
#include "framework/util/exception.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using support::runLua;

// A second base ahead of the engine's, so that the engine object does not start where the widget does.
struct Delegate {
    virtual ~Delegate() = default;
    int answer() const { return code; }
    // What answer() gives for a widget whose code was not set. A receiver cast to the wrong
    // address would hardly read 42, so this number in a result also checks the cast.
    int code = 42;
};

class Widget : public Delegate, public eng::Node {
public:
    static Widget* create() { return eng::autoreleased(eng::makeRef<Widget>()); }
    // Declared as the base, as getters of containers are.
    static eng::Node* createAsNode() { return create(); }
};

class BindingTest : public testing::Test {
protected:
    void SetUp() override {
        eng::Module module(eng::LuaEngine::getInstance()->getMainState(), "test");
        // Only eng::Node is named as a base; answer() is inherited from Delegate and bound as a
        // method of the widget itself. The lambdas take the receiver as their first parameter, and
        // the masks count it as 0, so 1 and 2 stand for the node and the text of `mention`. Both
        // may be nil, but only a text of the wrong type raises an error.
        module.type<Widget, eng::Node>("Widget")
            .function("create", &Widget::create)
            .function("createAsNode", &Widget::createAsNode)
            .method("answer", &Widget::answer)
            .method("setCode", [](Widget& widget, int code) { widget.code = code; })
            .method("fail", [](Widget&) { throw std::runtime_error("widget is broken"); })
            .method("failWithCode", [](Widget&) { throw cdf::CException("no session", 10002); })
            .method("setPositiveCode",
                    [](Widget& widget, int code) {
                        if (code <= 0) {
                            // Thrown before the assignment, so the widget keeps its old code. The
                            // 1 counts the receiver as 0, while the Lua message starts at 1 and
                            // says argument #2.
                            throw eng::ArgumentError{1, "positive number"};
                        }
                        widget.code = code;
                    })
            .method("mention",
                    [](Widget&, eng::Node* node, const char* text, int number) {
                        // Spells out null pointers, so that the result shows what the conversion
                        // produced.
                        return std::string(node ? "node" : "null") + ' ' + (text ? text : "null") + ' ' +
                               std::to_string(number);
                    })
            .takesNil(eng::forArgument(1) | eng::forArgument(2))
            .raises(eng::forArgument(2));
    }
};

// A call with a dot passes no receiver, so argument #1 is missing in the first case, a number in
// the second, and in the third an object of the base class, which is not accepted as a Widget.
TEST_F(BindingTest, WrongReceiverRaisesWithTheBindingName) {
    // The binding library turns the "#f" that starts the text into its own message.
    EXPECT_EQ(runLua("local ok, e = pcall(function() return StoreManager.getInstance() end) return e"),
              "error in function 'lua_quazel_StoreManager_getInstance'.\n"
              "     argument #1 is '[no object]'; 'StoreManager' expected.\n");
    EXPECT_EQ(runLua("local n = eng.Node:create() local ok, e = pcall(n.setTag, 5) return e"),
              "error in function 'lua_eng_Node_setTag'.\n"
              "     argument #1 is 'number'; 'eng.Node' expected.\n");
    EXPECT_EQ(runLua("local ok, e = pcall(Widget.answer, eng.Node:create()) return e"),
              "error in function 'lua_test_Widget_answer'.\n"
              "     argument #1 is 'eng.Node'; 'Widget' expected.\n");
}

TEST_F(BindingTest, CallOnADestroyedObjectRaises) {
    runLua("kept = eng.Node:create()");
    // The Lua global does not keep the node alive: once the pool lets go of it, `kept` is a
    // userdata without an object.
    eng::drainAutoreleasePool();
    EXPECT_EQ(runLua("local ok, e = pcall(kept.setTag, kept, 1) return e"),
              "invalid 'cobj' in function 'lua_eng_Node_setTag'");
    // As an argument it simply does not convert.
    EXPECT_EQ(runLua("local p = eng.Node:create() p:addChild(kept) return p:getChildrenCount()"), "0");
}

TEST_F(BindingTest, ArgumentsThatDoNotFitChangeNothingSilently) {
    struct Case {
        const char* call;
        const char* tag;
    };
    // NaN, 1e20 and -3e9 have no int value, and a missing, surplus or nil argument is refused as
    // well. A numeric string converts as usual in Lua. Fractions are dropped before the range
    // counts: -2147483648.5 becomes -2147483648, the lowest int, and is accepted.
    const Case cases[] = {
        {"n:setTag(0/0)", "7"},
        {"n:setTag(1e20)", "7"},
        {"n:setTag(-3e9)", "7"},
        {"n:setTag('x')", "7"},
        {"n:setTag({})", "7"},
        {"n:setTag()", "7"},
        {"n:setTag(8, 9)", "7"},
        {"n:setTag(nil)", "7"},
        {"n:setTag('9')", "9"},
        {"n:setTag(-2147483648.5)", "-2147483648"},
        {"n:setTag(2147483647.9)", "2147483647"},
    };
    for (const auto& [call, tag] : cases) {
        // The tag 7 is set first, so a refused call leaves 7 behind. The table constructor
        // collects what the call returns; #r is 0 for accepted and refused calls alike.
        EXPECT_EQ(runLua(std::string("local n = eng.Node:create() n:setTag(7) local r = {") + call +
                         "} return #r .. ' ' .. n:getTag()"),
                  std::string("0 ") + tag)
            << call;
    }
}

TEST_F(BindingTest, NilIsANullObjectOrTextOnlyWhereTheBindingTakesIt) {
    struct Case {
        const char* arguments;
        const char* result;
    };
    const Case cases[] = {
        {"eng.Node:create(), 'a', 1", "node a 1"},
        {"nil, nil, 2", "null null 2"},
        {"nil, 'b', 3", "null b 3"},
        // A number is no null object, and nil is no number.
        {"5, 'c', 4", "nothing"},
        {"nil, 'd', nil", "nothing"},
        {"nil, nil", "nothing"},
    };
    // A call whose arguments do not convert returns no value, which `or` sees as nil and turns
    // into 'nothing'. A successful call gives a string, which is true in Lua even when empty.
    for (const auto& [arguments, result] : cases) {
        EXPECT_EQ(
            runLua(std::string("local w = Widget:create() return w:mention(") + arguments + ") or 'nothing'"),
            result)
            << arguments;
    }
    // The type check of an argument lets nil pass where the binding takes it.
    EXPECT_EQ(runLua("local w = Widget:create() return select(2, pcall(w.mention, w, nil, 7, 1))"),
              "error in function 'lua_test_Widget_mention'.\n"
              "     argument #3 is 'number'; 'string' expected.\n");
}

TEST_F(BindingTest, ExceptionsBecomeLuaErrorsWithMessageAndCode) {
    EXPECT_EQ(runLua("local ok, e = pcall(Widget.fail, Widget:create()) return e"), "widget is broken");
    // The code is added to the text only for a CException; the plain runtime_error above gives its
    // message alone.
    EXPECT_EQ(runLua("local ok, e = pcall(Widget.failWithCode, Widget:create()) return e"),
              "no session (code 10002)");
    // The engine's own: a node cannot be its own child.
    EXPECT_EQ(runLua("local n = eng.Node:create() return select(2, pcall(n.addChild, n, n))"),
              "a node cannot be added to itself, or to a node below it");
}

TEST_F(BindingTest, ARefusedValueRaisesTheTypeErrorForItsArgument) {
    EXPECT_EQ(runLua("local w = Widget:create() w:setPositiveCode(3) return w:answer()"), "3");
    // The error text ends with a newline, so the 42 after it comes from w:answer() and shows that
    // -1 was not stored.
    EXPECT_EQ(runLua("local w = Widget:create() local ok, e = pcall(w.setPositiveCode, w, -1) "
                     "return tostring(ok) .. ' ' .. e .. w:answer()"),
              "false error in function 'lua_test_Widget_setPositiveCode'.\n"
              "     argument #2 is 'number'; 'positive number' expected.\n42");
}

TEST_F(BindingTest, ObjectsWithSeveralBasesAreCastDynamically) {
    // The tag lives in the eng::Node part and the code in the Delegate part. Joined as text, 5 and
    // 6 give "56"; a wrong offset for either base would spoil one of the digits.
    EXPECT_EQ(runLua("local w = Widget:create() w:setTag(5) w:setCode(6) return w:getTag() .. w:answer()"),
              "56");
    // Under the type that the object has, not the one that the function declares.
    EXPECT_EQ(runLua("local w = Widget:createAsNode() return tolua.type(w) .. w:answer()"), "Widget42");
    // The child comes back from a container of nodes and still answers as a Widget: 42 plus the
    // parent's 1 child is 43.
    EXPECT_EQ(runLua("local p = eng.Node:create() p:addChild(Widget:create()) "
                     "local c = p:getChildren()[1] return c:answer() + c:getParent():getChildrenCount()"),
              "43");
}

TEST_F(BindingTest, AnObjectKeepsOneUserdataAndItsFields) {
    // `rawequal` compares identity without metamethods. The field `mark` belongs to the userdata,
    // so it would be lost if getChildren() wrapped the node anew.
    EXPECT_EQ(runLua("local p = eng.Node:create() local c = eng.Node:create() c.mark = 'm' p:addChild(c) "
                     "local again = p:getChildren()[1] return tostring(rawequal(again, c)) .. again.mark"),
              "truem");
}

TEST_F(BindingTest, ScriptsAddFunctionsToClassesWithBases) {
    // `describe` is added to eng.Node and found from both a Scene and a Widget. The untouched
    // scene shows its default tag -1, the widget its 3, and answerTwice gives 2 * 42 = 84,
    // followed by the instance's own field `note`.
    EXPECT_EQ(runLua("function eng.Node:describe() return 'tag ' .. self:getTag() end "
                     "Widget.answerTwice = function(self) return 2 * self:answer() end "
                     "local w = Widget:create() w:setTag(3) w.note = 'n' "
                     "return eng.Scene:create():describe() .. ' ' .. w:describe() .. ' ' .. w:answerTwice() "
                     ".. w.note"),
              "tag -1 tag 3 84n");
}

TEST_F(BindingTest, BindingsWorkInsideCoroutines) {
    // The bound functions run here on the coroutine's stack. co(3) yields the tag 3; co(4) resumes
    // with 4, catches a receiver error inside the coroutine, and still sets the tag, giving
    // "4false".
    EXPECT_EQ(runLua(R"(
        local co = coroutine.wrap(function(tag)
            local n = eng.Node:create()
            n:setTag(tag)
            tag = coroutine.yield(n:getTag())
            local ok, e = pcall(n.setTag, 1)
            n:setTag(tag)
            return n:getTag() .. tostring(ok)
        end)
        return co(3) .. ' ' .. co(4))"),
              "3 4false");
}

TEST_F(BindingTest, NewMakesAnObjectOnlyWithoutArguments) {
    // With an argument, `new` returns no value at all, so select counts 0, which is joined to the
    // type name of the first object.
    EXPECT_EQ(runLua("return tolua.type(QZMap:new()) .. select('#', QZMap:new(1))"), "eng.QZMap0");
    EXPECT_EQ(runLua("local m = QZMap:new() return next(m:getMap())"), "nil");
}

TEST_F(BindingTest, VectorResultsUseTheLegacyArrayWhenScriptsDefineIt) {
    const std::string children = "local p = eng.Node:create() p:addChild(eng.Node:create()) "
                                 "p:addChild(eng.Node:create()) local r = p:getChildren() ";
    // The plain table has to be checked first, because the global that the next snippet defines
    // stays in the state.
    EXPECT_EQ(runLua(children + "return getmetatable(r) == nil and #r"), "2");
    EXPECT_EQ(runLua("LegacyArray = {create = function(class) return {class = class, "
                     "addObject = function(self, v) self[#self + 1] = v end} end} " +
                     children + "return tostring(r.class == LegacyArray) .. #r .. tolua.type(r[2])"),
              "true2eng.Node");
}

} // namespace
