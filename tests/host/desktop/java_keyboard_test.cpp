// The launcher's typing: SDL's text events, pushed into its queue, reach the Java side's keyboard,
// which sends them through the game's natives to the field attached to the input-method dispatcher.
#include "desktop/java_keyboard.h"

#include "desktop/sdl_typing.h"
#include "engine/input/ime_dispatcher.h"
#include "engine/jni/java_call.h"
#include "tests/support/java_vm.h"
#include "tests/support/keyboard_natives.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

using desktop::setTyping;
using desktop::typingOf;

class Field : public eng::ImeDelegate {
public:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, std::size_t length) override {
        trail += "insert '" + std::string(text, length) + "'; ";
    }
    void deleteBackward() override { trail += "delete; "; }
    void keyboardDidShow(const eng::KeyboardInfo&) override { trail += "shown; "; }
    void keyboardDidHide(const eng::KeyboardInfo&) override { trail += "hidden; "; }

    std::string trail;
};

class Typing : public testing::Test {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        ASSERT_NE(support::startJavaWithKeyboard(), nullptr);
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        showKeyboard(false);
        _field.trail.clear();
        ASSERT_TRUE(_field.attachWithIME());
        _keyboard.emplace();
    }
    void TearDown() override { SDL_Quit(); }

    static void pushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    static void pushComposition(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTEDITING;
        std::strncpy(event.edit.text, text, sizeof event.edit.text - 1);
        event.edit.length = static_cast<Sint32>(std::strlen(text));
        SDL_PushEvent(&event);
    }
    static void pushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    static void showKeyboard(bool shown) {
        ASSERT_TRUE(shown ? eng::jni::callStatic({"com/mirovale/BaseActivity", "showTextInput"}, "", "",
                                                 jint{20}, false)
                          : eng::jni::callStatic({"com/mirovale/BaseActivity", "closeTextInput"}));
    }
    // What the launcher does in a frame: SDL's text input follows the keyboard, then the events go.
    void frame() {
        setTyping(_keyboard->isShown());
        for (SDL_Event event; SDL_PollEvent(&event);) {
            _keyboard->hand(typingOf(event));
        }
    }

    Field _field;
    std::optional<desktop::JavaKeyboard> _keyboard;
};

TEST_F(Typing, WhileTheKeyboardIsShownTextBackspaceAndReturnReachTheField) {
    showKeyboard(true);
    frame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_EQ(_field.trail, "shown; ");

    _field.trail.clear();
    // The input method's composition is its own; only the text it commits is typed.
    pushComposition("ni");
    pushComposition("nihao");
    pushText("\xE4\xBD\xA0\xE5\xA5\xBD");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_a);
    pushText("\xF0\x9F\x98\x80");
    pushKey(SDLK_RETURN);
    pushKey(SDLK_KP_ENTER);
    frame();
    EXPECT_EQ(_field.trail, "insert '\xE4\xBD\xA0\xE5\xA5\xBD'; delete; insert '\xF0\x9F\x98\x80'; "
                            "insert '\n'; insert '\n'; ");
}

TEST_F(Typing, ClosedNothingIsTyped) {
    setTyping(true);
    EXPECT_FALSE(_keyboard->isShown());
    // Already queued when the keyboard closed: the Java side drops them.
    pushText("early");
    pushKey(SDLK_BACKSPACE);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        _keyboard->hand(typingOf(event));
    }
    frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    // With SDL's text input off, keys are no typing.
    pushText("late");
    pushKey(SDLK_RETURN);
    pushKey(SDLK_BACKSPACE);
    frame();

    showKeyboard(true);
    showKeyboard(false);
    frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(_field.trail, "shown; hidden; ");
}

} // namespace
