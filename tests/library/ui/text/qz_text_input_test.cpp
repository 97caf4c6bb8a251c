#include "ui/text/qz_text_input.h"

#include "engine/input/ime_dispatcher.h"
#include "engine/jni/java_call.h"
#include "engine/render/gl_program.h"
#include "engine/script/lua_convert.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/java_vm.h"
#include "tests/support/keyboard_natives.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/text/keyboard_bridge.h"
#include "ui/text/qz_text_area.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using support::runLua;

constexpr const char* kKeyboardView = "com/mirovale/view/textinput/KeyboardView";

// Fields of a white 200 x 40 skin with paddings of 10 and 5, on a running scene, with the app's Java
// keyboard; scripts hold them as `field` and `other`, and their handlers append to `calls`.
class TextInput : public support::WithGLPrograms<support::TouchScene> {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        // The keyboard's statuses arrive inside the call that shows or hides it.
        ASSERT_NE(support::startJavaWithKeyboard(), nullptr);
        TouchScene::SetUp();
        closeTextInputJNI();
        setTextInputKeyBoardReturnKeyTypeJNI(0);
        runLua("calls = ''");
    }
    void TearDown() override {
        // A skipped test set nothing up.
        if (!support::kJavaRuns) {
            return;
        }
        runLua("field = nil other = nil collectgarbage()");
        TouchScene::TearDown();
    }

    // A field at the point, held by the scene only, known to scripts by the name, whose handlers record
    // their calls as "name:handler" (the backspace handler with its "isDeleted").
    QZTextInput* place(const char* name, float x, float y, const char* hint = "Name") {
        auto field = eng::makeRef<QZTextInput>();
        EXPECT_TRUE(field->init(hint, support::plainSkin({200, 40}), support::plainSkin({200, 40}),
                                support::plainSkin({200, 40}), 10, 10, 5, 5));
        field->setPosition({x, y});
        director->getRunningScene()->addChild(field.get());
        lua_State* state = eng::LuaEngine::getInstance()->getMainState();
        eng::push(state, field.get());
        lua_setglobal(state, name);
        runLua(std::string("local name, f = '") + name + "', " + name + R"(
            local function note(what) return function(map)
                calls = calls .. name .. ':' .. what .. (map.isDeleted or '') .. (map.self == f and '' or '?') .. ' '
            end end
            f:registerOnFocusInScriptFunc(note('in'))
            f:registerOnFocusOutScriptFunc(note('out'))
            f:registerOnInputScriptFunc(note('input'))
            f:registerBackspaceScriptFunc(note('back'))
            f:registerSendScriptFunc(note('send'))
            f:registerHideKeyBordScriptFunc(note('hide')))");
        return field.get();
    }
    static std::string calls() { return runLua("local c = calls calls = '' return c"); }

    template <class Result>
    static Result keyboard(const char* getter) {
        return eng::jni::callStatic<Result>({kKeyboardView, getter}).value();
    }
    // "text|hint|maximum|multi-line" that the shown keyboard was given, or "hidden".
    static std::string keyboard() {
        if (!keyboard<bool>("isShown")) {
            return "hidden";
        }
        return keyboard<eng::jni::Text>("getText").value_or("(null)") + "|" +
               keyboard<eng::jni::Text>("getHint").value_or("(null)") + "|" +
               std::to_string(keyboard<jint>("getMaxLength")) + "|" +
               (keyboard<bool>("isMultiline") ? "true" : "false");
    }
    // What the user does on the keyboard; the keyboard ignores it while hidden.
    static void type(const std::string& text) {
        ASSERT_TRUE(eng::jni::callStatic({kKeyboardView, "type"}, text));
    }
    static void deleteBackward() { ASSERT_TRUE(eng::jni::callStatic({kKeyboardView, "deleteBackward"})); }
    static void dismiss() { ASSERT_TRUE(eng::jni::callStatic({kKeyboardView, "hide"})); }
    // A status made by hand, for the tests of what the statuses do by themselves.
    static void status(int value) {
        ASSERT_TRUE(eng::jni::callStatic({support::kTextInputListener, "nativeSetKeyboardStatus"},
                                         static_cast<jint>(value)));
    }
    static void down(float x, float y) { touch(&GLView::handleTouchesBegin, 0, x, y); }
    static void move(float x, float y) { touch(&GLView::handleTouchesMove, 0, x, y); }
    static void up(float x, float y) { touch(&GLView::handleTouchesEnd, 0, x, y); }
};

TEST_F(TextInput, ATapOpensTheKeyboardAndItsStatusesFocusAndUnfocus) {
    QZTextInput* field = place("field", 100, 100);
    runLua("field:setMaxWords(8) field:setInputText('a\xE4\xB8\xAD\xF0\x9F\x98\x80')");
    // Statuses for a keyboard that no field opened focus none.
    status(1);
    status(2);
    tap(50, 120);
    EXPECT_EQ(keyboard(), "hidden");
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(runLua("return field:getTextInputState()"), "0");

    // The keyboard reports its showing inside the tap.
    tap(150, 120);
    EXPECT_EQ(keyboard(), "a\xE4\xB8\xAD\xF0\x9F\x98\x80|Name|8|false");
    EXPECT_EQ(eng::attachedImeDelegate(), field);
    EXPECT_EQ(calls(), "field:in ");
    EXPECT_EQ(runLua("return field:getTextInputState()"), "1");
    EXPECT_TRUE(field->getCursor()->getParent()->isVisible());
    // Focused, it refuses taps: showing the keyboard again would focus it again.
    tap(150, 120);
    EXPECT_EQ(calls(), "");
    // The user's dismissal unfocuses it.
    dismiss();
    EXPECT_EQ(calls(), "field:out ");
    EXPECT_EQ(runLua("return field:getTextInputState()"), "0");
    EXPECT_FALSE(field->getCursor()->getParent()->isVisible());

    // For the field that opened the keyboard last, only did-show focuses and only did-hide unfocuses.
    status(1);
    EXPECT_EQ(runLua("return field:getTextInputState()"), "0");
    status(2);
    EXPECT_EQ(calls(), "field:in ");
    status(3);
    EXPECT_EQ(runLua("return field:getTextInputState()"), "1");
    status(4);
    EXPECT_EQ(calls(), "field:out ");

    tap(150, 120);
    calls();
    runLua("field:hideKeyBoard()");
    EXPECT_EQ(keyboard(), "hidden");
    EXPECT_EQ(calls(), "field:out field:hide ");
}

TEST_F(TextInput, TypedTextGoesInUpToTheLimitAndDeletionReportsWhetherItRemoved) {
    QZTextInput* field = place("field", 100, 100);
    runLua("field:setMaxWords(4)");
    tap(150, 120);
    calls();
    // The emoji counts two, which fills the field.
    type("a\xE4\xB8\xAD\xF0\x9F\x98\x80");
    type("b");
    EXPECT_EQ(runLua("return field:getText()"), "a\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(calls(), "field:input field:input ");
    EXPECT_TRUE(field->getLabel()->isVisible());
    EXPECT_FALSE(field->getHintLabel()->isVisible());
    for (int removal = 0; removal < 4; ++removal) {
        deleteBackward();
    }
    EXPECT_EQ(calls(), "field:back1 field:back1 field:back1 field:back0 ");
    EXPECT_EQ(runLua("return field:getText()"), "");
    EXPECT_TRUE(field->getHintLabel()->isVisible());
    // Replacements: an empty one calls nothing; the limit holds; setInputText ignores it.
    eng::dispatchReplaceText("abcdef", 6);
    EXPECT_EQ(runLua("return field:getText()"), "abcd");
    eng::dispatchReplaceText("", 0);
    EXPECT_EQ(runLua("return field:getText()"), "");
    EXPECT_EQ(calls(), "field:input ");
    runLua("field:setInputText('abcdefgh')");
    EXPECT_EQ(runLua("return field:getContentText()"), "abcdefgh");
    EXPECT_EQ(calls(), "");
}

TEST_F(TextInput, TheReturnKeySendsOnlyAsTheSendKey) {
    place("field", 100, 100);
    struct Case {
        int type;
        const char* heard;
        const char* keyboard;
    };
    for (const Case& c : {Case{7, "field:send ", "hi|Name|2147483647|false"}, Case{0, "field:out ", "hidden"},
                          Case{3, "field:out ", "hidden"}}) {
        runLua("field:setInputText('hi') field:setTextInputKeyBoardReturnKeyType(" + std::to_string(c.type) +
               ")");
        tap(150, 120);
        calls();
        EXPECT_EQ(keyboard<jint>("getReturnType"), c.type);
        type("\nmore");
        EXPECT_EQ(calls(), c.heard) << c.type;
        EXPECT_EQ(keyboard(), c.keyboard) << c.type;
        EXPECT_EQ(runLua("return field:getText()"), "hi") << c.type;
        dismiss();
        calls();
    }
}

TEST_F(TextInput, ASecondFieldTakingTheKeyboardUnfocusesTheFirst) {
    place("field", 100, 100);
    place("other", 100, 200, "Nick");
    tap(150, 120);
    EXPECT_EQ(calls(), "field:in ");
    // The open keyboard reports its statuses again for the new field.
    tap(150, 220);
    EXPECT_EQ(calls(), "field:out other:in ");
    EXPECT_EQ(runLua("return field:getTextInputState() .. other:getTextInputState()"), "01");
    EXPECT_EQ(keyboard(), "|Nick|2147483647|false");
    type("x");
    EXPECT_EQ(runLua("return field:getText() .. '|' .. other:getText()"), "|x");
    EXPECT_EQ(calls(), "other:input ");
    // The first takes taps again.
    tap(150, 120);
    EXPECT_EQ(calls(), "other:out field:in ");
    EXPECT_EQ(keyboard(), "|Name|2147483647|false");

    // A field that goes leaves no current field behind it, though the keyboard stays.
    EXPECT_EQ(QZTextInput::getCurrentField(), eng::attachedImeDelegate());
    tap(150, 220);
    calls();
    runLua("other:removeFromParent() other = nil collectgarbage()");
    eng::drainAutoreleasePool();
    EXPECT_EQ(QZTextInput::getCurrentField(), nullptr);
    EXPECT_EQ(eng::attachedImeDelegate(), nullptr);
    ASSERT_EQ(keyboard(), "x|Nick|2147483647|false");
    type("y");
    dismiss();
    EXPECT_EQ(runLua("return field:getText()"), "");
    EXPECT_EQ(calls(), "");
}

TEST_F(TextInput, AHandlerMayDestroyItsField) {
    // The keyboard's statuses arrive inside the calls that show and hide it, so the focus handlers run
    // inside the field's own calls.
    for (const char* handler :
         {"registerOnInputScriptFunc", "registerOnFocusInScriptFunc", "registerBackspaceScriptFunc",
          "registerSendScriptFunc", "registerOnFocusOutScriptFunc", "registerHideKeyBordScriptFunc"}) {
        place("field", 100, 100);
        runLua(std::string("field:setTextInputKeyBoardReturnKeyType(7) field:") + handler +
               "(function(map) map.self:removeFromParent() field = nil collectgarbage() calls = 'gone' end)");
        tap(150, 120);
        type("a");
        deleteBackward();
        type("\n");
        runLua("if field then field:hideKeyBoard() end");
        eng::drainAutoreleasePool();
        // A handler that runs after, in the same call, finds the field still whole.
        EXPECT_EQ(runLua("return calls:sub(1, 4)"), "gone") << handler;
        EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0) << handler;
        calls();
        dismiss();
    }
    // The focus-out handler of the first field may destroy it while a second one opens the keyboard.
    place("field", 100, 100);
    place("other", 100, 200);
    runLua("field:registerOnFocusOutScriptFunc(function(map) map.self:removeFromParent() field = nil "
           "collectgarbage() end)");
    tap(150, 120);
    tap(150, 220);
    eng::drainAutoreleasePool();
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 1);
    EXPECT_EQ(runLua("return other:getTextInputState()"), "1");
}

// Records what its children report of their touches.
class Listening : public eng::Node {
public:
    void checkChildInfo(int type, eng::Node*, eng::Touch*) override { heard += std::to_string(type); }
    std::string heard;
};

TEST_F(TextInput, AFocusedFieldReportsNoTouchYetHearsTouchesOutside) {
    eng::RefPtr<QZTextInput> field(place("field", 100, 100));
    field->removeFromParent();
    auto parent = eng::makeRef<Listening>();
    parent->addChild(field.get());
    director->getRunningScene()->addChild(parent.get());
    runLua("field:registerTouchOutsideHandle(function() calls = calls .. 'outside ' end)");
    struct Case {
        float y;
        const char* heard;
        const char* calls;
    };
    // Unfocused, then focused by the second tap.
    for (const Case& c : {Case{300, "", "outside "}, Case{120, "02", "field:in "}, Case{120, "", ""},
                          Case{300, "", "outside "}}) {
        tap(150, c.y);
        EXPECT_EQ(std::exchange(parent->heard, ""), c.heard) << c.y << c.calls;
        EXPECT_EQ(calls(), c.calls) << c.y;
    }
    // Its touch-outside handler may destroy it.
    runLua("field:registerTouchOutsideHandle(function() field:removeFromParent() field = nil "
           "collectgarbage() end)");
    field = nullptr;
    tap(150, 300);
    eng::drainAutoreleasePool();
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST_F(TextInput, EachGestureStartsItsOwnDrag) {
    QZTextInput* field = place("field", 100, 100);
    runLua("field:setInputText(string.rep('W', 30))");
    field->showInputText();
    const float end = field->getLabel()->getParent()->getPosition().x;
    EXPECT_LT(end, 0);
    // A gesture whose single move only sets the anchor still taps.
    down(150, 120);
    move(152, 120);
    up(152, 120);
    EXPECT_EQ(keyboard(), "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW|Name|2147483647|false");
    dismiss();
    // The next one far away starts afresh: small moves neither scroll nor stop the tap.
    down(250, 120);
    move(251, 120);
    move(253, 120);
    up(253, 120);
    EXPECT_EQ(keyboard(), "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW|Name|2147483647|false");
    dismiss();
    EXPECT_EQ(calls(), "field:in field:out field:in field:out ");
    // Moves that add up to 10 scroll, either way, and the lifted finger opens nothing.
    for (const float step : {-6.0F, 6.0F}) {
        down(200, 120);
        move(200, 120);
        move(200 + step, 120);
        move(200 + step, 120);
        move(200 + 2 * step, 120);
        up(200 + 2 * step, 120);
        EXPECT_EQ(keyboard(), "hidden") << step;
    }
    EXPECT_EQ(calls(), "");
    EXPECT_GT(field->getLabel()->getParent()->getPosition().x, end);
}

TEST_F(TextInput, SkinsAndCursorsReplaceTheOnesHeld) {
    QZTextInput* field = place("field", 100, 100);
    const eng::RefPtr<eng::NinePatch> normal(field->getNormalBg());
    eng::Node* content = normal->getParent();
    const auto count = content->getChildrenCount();
    // The one held stays, alive and in place.
    field->setNormalSkin(normal.get());
    field->setFocusSkin(field->getFocusBg());
    EXPECT_EQ(field->getNormalBg(), normal.get());
    EXPECT_EQ(normal->getParent(), content);
    EXPECT_EQ(content->getChildrenCount(), count);
    EXPECT_EQ(normal->getContentSize(), (eng::Size{200, 40}));
    field->setNormalSkin(support::plainSkin({100, 30}));
    EXPECT_EQ(content->getChildrenCount(), count);
    // Only the normal skin is placed by its lower left corner.
    eng::NinePatch* focus = support::plainSkin({100, 30});
    focus->setAnchorPoint({0.5F, 0.5F});
    field->setFocusSkin(focus);
    EXPECT_EQ(focus->getAnchorPoint(), (eng::Point{0.5F, 0.5F}));
    EXPECT_EQ(field->getNormalBg()->getAnchorPoint(), (eng::Point{0, 0}));
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(runLua("local s = field:getContentSize() return s.width .. 'x' .. s.height"), "100x30");

    const eng::RefPtr<Cursor> old(field->getCursor());
    eng::Node* holder = old->getParent();
    old->setPosition({7, 9});
    field->setCursor(old.get());
    EXPECT_EQ(old->getParent(), holder);
    auto cursor = eng::makeRef<Cursor>();
    cursor->init();
    field->setCursor(cursor.get());
    EXPECT_EQ(holder->getChildrenCount(), 1);
    EXPECT_EQ(cursor->getParent(), holder);
    EXPECT_EQ(cursor->getPosition(), (eng::Point{7, 9}));
    // Shown and hidden with focus.
    tap(150, 110);
    EXPECT_TRUE(holder->isVisible());

    // Initialised again with the skins it holds, it keeps them, in one content node.
    eng::NinePatch* skin = field->getNormalBg();
    EXPECT_TRUE(field->init("again", skin, field->getFocusBg(), field->getDisabledBg(), 10, 10, 5, 5));
    EXPECT_EQ(field->getChildrenCount(), 1);
    EXPECT_EQ(skin->getParent()->getParent(), field);
    EXPECT_EQ(field->getHintLabel()->getText(), "again");
}

TEST_F(TextInput, KeyboardSettingsReachTheJavaSide) {
    place("field", 100, 100);
    runLua(
        "field:setTextInputKeyBoardType(5) QZTextInputDelegate.setTextInputKeyBoardReturnKeyType(field, 4)");
    EXPECT_EQ(keyboard<jint>("getInputType"), 5);
    EXPECT_EQ(keyboard<jint>("getReturnType"), 4);
    EXPECT_EQ(runLua("return QZTextInputDelegate.getTextInputKeyBoardReturnKeyType(field)"), "4");
    // The field's own return-key type waits for the keyboard to open.
    runLua("field:setTextInputKeyBoardReturnKeyType(7)");
    EXPECT_EQ(runLua("return QZTextInputDelegate.getTextInputKeyBoardReturnKeyType(field)"), "4");
    tap(150, 120);
    EXPECT_EQ(keyboard<jint>("getReturnType"), 7);
    EXPECT_EQ(runLua("return QZTextInputDelegate.getTextInputKeyBoardReturnKeyType(field)"), "7");
}

TEST_F(TextInput, ATextAreaOpensAMultiLineKeyboard) {
    QZTextArea* area =
        QZTextArea::create("Say", support::plainSkin({200, 100}), nullptr, nullptr, 10, 10, 10, 10);
    area->setPosition({100, 100});
    director->getRunningScene()->addChild(area);
    tap(150, 150);
    EXPECT_EQ(keyboard(), "|Say|2147483647|true");
}

TEST_F(TextInput, AnUninitialisedFieldIsSafeToCall) {
    runLua(R"(
        field = QZTextInput:new()
        field:setInputText('ab') field:setHintText('h') field:setMaxWords(3) field:setDisplayAsPassword(true)
        field:deleteBackward() field:setCursor(field:getCursor()) field:showKeyBoard()
    )");
    EXPECT_EQ(keyboard(), "a||3|false");
    EXPECT_EQ(runLua(R"(
        field:hideKeyBoard() field:setLayout(true)
        local box = field:boundingBox()
        return field:getText() .. field:getMaxWords() .. tostring(field:getLayout()) .. box.width ..
            tostring(field:getLabel())
    )"),
              "a3true0nil");
    EXPECT_EQ(keyboard(), "hidden");
}

// Draws the field at the lower left corner of the surface and reads it back.
class TextInputLook : public TextInput {
protected:
    void draw(eng::Node* node) {
        const int side = support::kGLSurfaceSide;
        glViewport(0, 0, side, side);
        glClearColor(1, 1, 1, 1);
        glEnable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.setProjection(eng::Renderer::orthographic({side, side}));
        node->visit(renderer, {}, true);
        renderer.render();
    }
    // How many pixels of the row band are like the colour, each channel within 24.
    static int pixelsLike(int red, int green, int blue, int fromY = 0, int toY = support::kGLSurfaceSide) {
        int count = 0;
        for (int y = fromY; y < toY; ++y) {
            for (int x = 0; x < support::kGLSurfaceSide; ++x) {
                const auto pixel = support::readPixel(x, y);
                count += std::abs(pixel[0] - red) < 24 && std::abs(pixel[1] - green) < 24 &&
                         std::abs(pixel[2] - blue) < 24;
            }
        }
        return count;
    }
    // A field of 60 x 40 with paddings of 4.
    QZTextInput* small() {
        auto* field = QZTextInput::create("Hi", support::plainSkin({60, 40}), nullptr, nullptr, 4, 4, 4, 4);
        director->getRunningScene()->addChild(field);
        return field;
    }

    eng::Renderer renderer;
};

TEST_F(TextInputLook, TheHintIsGreyTheTextBlackTheMasksAsManyAsTheBytes) {
    QZTextInput* field = small();
    draw(field);
    EXPECT_GT(pixelsLike(128, 128, 128), 10);
    EXPECT_EQ(pixelsLike(0, 0, 0, 0, 40), 0);
    field->setInputText("ll");
    draw(field);
    EXPECT_GT(pixelsLike(0, 0, 0, 0, 40), 10);
    EXPECT_EQ(field->getRefreshCount(), 2);

    field->setInputText("a\xE4\xB8\xAD");
    field->setDisplayAsPassword(true);
    draw(field);
    EXPECT_EQ(field->getLabel()->getText(), "****");
    EXPECT_GT(pixelsLike(0, 0, 0, 0, 40), 10);
}

TEST_F(TextInputLook, TheFocusedCursorStandsAfterTheText) {
    QZTextInput* field = small();
    field->setInputText("l");
    tap(30, 20);
    draw(field);
    const eng::Point at = field->getCursor()->getPosition();
    const float end = field->getHintLabel()->getPosition().x +
                      field->getLabel()->getCurrentLabel()->getContentSize().width + 5;
    EXPECT_FLOAT_EQ(at.x, end);
    // A red line twenty high, centred in the field.
    EXPECT_GT(pixelsLike(255, 0, 0, 11, 29), 18);
    EXPECT_EQ(pixelsLike(255, 0, 0, 31, 64), 0);
    EXPECT_EQ(pixelsLike(255, 0, 0, 0, 9), 0);
    dismiss();
    draw(field);
    EXPECT_EQ(pixelsLike(255, 0, 0), 0);
}

} // namespace
