// The keyboard bridge against the app's Java side in a real JVM: what the library calls out reaches
// the Java keyboard, and what the keyboard reports comes back through the natives.
#include "ui/text/keyboard_bridge.h"

#include "engine/core/main_thread_queue.h"
#include "engine/input/ime_dispatcher.h"
#include "engine/jni/java_call.h"
#include "tests/support/java_vm.h"
#include "tests/support/keyboard_natives.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>

namespace {

using eng::jni::LocalRef;

// JNI names classes with slashes in place of the dots used in Java source.
constexpr const char* kKeyboardView = "com/mirovale/view/textinput/KeyboardView";
const char* const kStatusNames[] = {"will show", "did show", "will hide", "did hide"};

// Writes what reaches it into a shared trail; a report that arrives off the main thread is marked.
class Field : public eng::ImeDelegate, public QZTextInputDelegate {
public:
    // The trail is held by reference and several fields may share one, so it must outlive them
    // all. The tests use the fixture's member, which outlasts their local fields.
    Field(std::string name, std::string& trail) : _name(std::move(name)), _trail(trail) {}

    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    // The length is used to build the string, so the trail shows exactly the bytes that were
    // handed over and doesn't depend on a terminating zero.
    void insertText(const char* text, std::size_t length) override {
        note("insert '" + std::string(text, length) + "'");
    }
    void replaceText(const char* text, std::size_t length) override {
        note("replace '" + std::string(text, length) + "'");
    }
    void deleteBackward() override { note("delete"); }
    void keyboardWillShow(const eng::KeyboardInfo&) override { note(kStatusNames[0]); }
    void keyboardDidShow(const eng::KeyboardInfo&) override { note(kStatusNames[1]); }
    void keyboardWillHide(const eng::KeyboardInfo&) override { note(kStatusNames[2]); }
    void keyboardDidHide(const eng::KeyboardInfo&) override { note(kStatusNames[3]); }

private:
    void note(const std::string& what) {
        // No expected trail contains the mark, so a report delivered on the wrong thread fails the
        // comparison even when its text is right.
        _trail += (eng::isMainThread() ? "" : "(off main) ") + _name + " " + what + "; ";
    }

    const std::string _name;
    std::string& _trail;
};

class KeyboardBridge : public testing::Test {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            // Skipping in SetUp also keeps the test body from running, so no test reaches for a
            // JVM that was not started.
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        ASSERT_NE(support::startJavaWithKeyboard(), nullptr);
        // A process has one JVM, so the keyboard keeps its state from test to test. Closing it
        // here gives each test a closed keyboard to start from, and the trail is cleared
        // afterwards so that no report of the closing stays in it.
        closeTextInputJNI();
        _trail.clear();
    }

    // Calls a native of the listener through the JVM, on the calling thread, with these bytes.
    static void sendBytes(const char* native, std::string_view bytes) {
        // A JNIEnv belongs to one thread, so it is fetched on each call. That lets the same helper
        // serve the main thread and the second thread of the ordering test.
        JNIEnv* env = eng::jni::getEnv();
        const auto listener = eng::jni::loadClass(env, support::kTextInputListener);
        // The signature "([B)V" is a method that takes a byte array and returns nothing. The array
        // carries its own length, so zero bytes get as far as the native.
        const jmethodID method = env->GetStaticMethodID(listener.get(), native, "([B)V");
        const LocalRef<jbyteArray> array(env->NewByteArray(static_cast<jsize>(bytes.size())));
        env->SetByteArrayRegion(array.get(), 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
        env->CallStaticVoidMethod(listener.get(), method, array.get());
        // An exception left pending would make most later JNI calls invalid, so it is cleared here
        // as well as reported. The ASSERT leaves only this helper, and the test goes on.
        ASSERT_FALSE(eng::jni::clearException(env, true));
    }
    static void insert(std::string_view bytes) { sendBytes("nativeTextInputInsertText", bytes); }
    static void replace(std::string_view bytes) { sendBytes("nativeTextInputReplaceText", bytes); }
    static void deleteBackward() {
        ASSERT_TRUE(eng::jni::callStatic({support::kTextInputListener, "nativeTextInputDeleteBackward"}));
    }
    static void status(int value) {
        ASSERT_TRUE(eng::jni::callStatic({support::kTextInputListener, "nativeSetKeyboardStatus"},
                                         static_cast<jint>(value)));
    }
    template <class Result>
    static Result keyboard(const char* getter) {
        return eng::jni::callStatic<Result>({kKeyboardView, getter}).value();
    }
    static std::string keyboardText(const char* getter) {
        // The text may be missing even when the call succeeded, and "(null)" keeps that case apart
        // from an empty string.
        return keyboard<eng::jni::Text>(getter).value_or("(null)");
    }

    std::string _trail;
};

TEST_F(KeyboardBridge, ShowingReportsTwiceToEveryDelegateAndAgainForANewField) {
    Field first("first", _trail);
    Field second("second", _trail);
    ASSERT_TRUE(first.attachWithIME());
    showTextInputJNI("name", "your name", 12, false);
    // Both fields hear of the keyboard although only the first is attached, and every "will show"
    // comes before the first "did show".
    EXPECT_EQ(_trail, "first will show; second will show; first did show; second did show; ");
    EXPECT_TRUE(keyboard<bool>("isShown"));
    EXPECT_EQ(keyboardText("getText"), "name");
    EXPECT_EQ(keyboardText("getHint"), "your name");
    EXPECT_EQ(keyboard<jint>("getMaxLength"), 12);
    EXPECT_FALSE(keyboard<bool>("isMultiline"));

    // The open keyboard, for another field.
    _trail.clear();
    ASSERT_TRUE(second.attachWithIME());
    showTextInputJNI(nullptr, nullptr, 200, true);
    EXPECT_EQ(_trail, "first will show; second will show; first did show; second did show; ");
    // The null text passed above reads back as an empty string, and the "name" from the first
    // showing is gone.
    EXPECT_EQ(keyboardText("getText"), "");
    EXPECT_TRUE(keyboard<bool>("isMultiline"));

    _trail.clear();
    closeTextInputJNI();
    // The second close finds the keyboard already closed and reports nothing, so the trail holds
    // one round of hiding.
    closeTextInputJNI();
    EXPECT_EQ(_trail, "first will hide; second will hide; first did hide; second did hide; ");
    EXPECT_FALSE(keyboard<bool>("isShown"));

    // Statuses the dispatcher does not know.
    _trail.clear();
    for (int unknown : {0, 5, -1}) {
        status(unknown);
    }
    EXPECT_EQ(_trail, "");
}

TEST_F(KeyboardBridge, EditsReachOnlyTheAttachedDelegateAsTheBytesGo) {
    Field listening("listening", _trail);
    Field typing("typing", _trail);
    // Two fields exist but neither is attached, so these edits are dropped. They are not kept for
    // the field that attaches next.
    insert("lost");
    deleteBackward();
    EXPECT_EQ(_trail, "");

    ASSERT_TRUE(typing.attachWithIME());
    struct Case {
        void (*send)(std::string_view);
        std::string_view bytes;
        const char* trail;
    };
    // An empty insert reaches nobody, while an empty replace is delivered, since it clears the
    // text. The explicit lengths 7 and 5 keep the zero byte inside the view; without them it would
    // end there. The delegate still gets only what comes before that byte: "cut" from the first,
    // nothing from the second.
    const Case cases[] = {
        {insert, "ab", "typing insert 'ab'; "},
        {insert, "", ""},
        {replace, "", "typing replace ''; "},
        {replace, "whole", "typing replace 'whole'; "},
        {insert, std::string_view("cut\0off", 7), "typing insert 'cut'; "},
        {replace, std::string_view("\0gone", 5), "typing replace ''; "},
        {insert, "\n", "typing insert '\n'; "},
        {insert, "\xE4\xBD\xA0\xE5\xA5\xBD", "typing insert '\xE4\xBD\xA0\xE5\xA5\xBD'; "},
    };
    for (const Case& sent : cases) {
        _trail.clear();
        sent.send(sent.bytes);
        // The trail is compared straight after the call, without running the queued tasks, so a
        // call made on the main thread must be delivered before it returns.
        EXPECT_EQ(_trail, sent.trail) << sent.bytes;
    }
    _trail.clear();
    deleteBackward();
    EXPECT_EQ(_trail, "typing delete; ");
}

TEST_F(KeyboardBridge, CallsFromAnotherJavaThreadArriveOnTheMainThreadInTheirOrder) {
    Field field("field", _trail);
    ASSERT_TRUE(field.attachWithIME());
    // The thread is joined before the trail is read. The trail has no lock, and the empty trail
    // after the join shows that the calls were queued and not delivered on the other thread.
    std::thread([] {
        status(1);
        insert("a");
        deleteBackward();
        replace("b");
        status(2);
        insert("c");
        // The Java side's own keyboard, from this thread too.
        ASSERT_TRUE(eng::jni::callStatic({"com/mirovale/BaseActivity", "closeTextInput"}));
        // The braces make the 5 a jint, the type that stands for a Java int. The call before this
        // one closes a keyboard that isn't open, so the expected trail has no hiding between 'c'
        // and the next "will show".
        ASSERT_TRUE(eng::jni::callStatic({kKeyboardView, "show"}, "", "", jint{5}, false));
        ASSERT_TRUE(eng::jni::callStatic({kKeyboardView, "type"}, "d"));
    }).join();
    EXPECT_EQ(_trail, "");
    // The queued reports are delivered here, on the main thread, in the order in which they were
    // made. This includes those that come from the Java keyboard itself.
    eng::runMainThreadTasks();
    EXPECT_EQ(_trail, "field will show; field insert 'a'; field delete; field replace 'b'; field did show; "
                      "field insert 'c'; field will show; field did show; field insert 'd'; ");
}

TEST_F(KeyboardBridge, TheKeyboardTypesAreTheJavaSidesAndTheLastSetIsReadBack) {
    Field field("field", _trail);
    EXPECT_EQ(field.getTextInputKeyBoardReturnKeyType(), kTextInputKeyBoardReturnKeyDefault);
    // The field is never attached in this test. The type belongs to the one keyboard and not to
    // the field, so the free function below reads the same value back, and a type set through the
    // activity's functions shows in the field's getter.
    field.setTextInputKeyBoardReturnKeyType(kTextInputKeyBoardReturnKeySend);
    EXPECT_EQ(field.getTextInputKeyBoardReturnKeyType(), kTextInputKeyBoardReturnKeySend);
    EXPECT_EQ(getTextInputKeyBoardReturnKeyTypeJNI(), 7);
    field.setTextInputKeyBoardType(static_cast<TextInputKeyBoardType>(3));
    EXPECT_EQ(keyboard<jint>("getInputType"), 3);

    // The activity's pair sets the same keyboard.
    setTextInputReturnTypeJNI(4);
    EXPECT_EQ(getTextInputReturnTypeJNI(), 4);
    EXPECT_EQ(field.getTextInputKeyBoardReturnKeyType(), 4);
    setTextInputInputTypeJNI(9);
    EXPECT_EQ(keyboard<jint>("getInputType"), 9);
    // The keyboard outlives the test, and the first check above expects the default, so the
    // default is put back for whatever runs next.
    field.setTextInputKeyBoardReturnKeyType(kTextInputKeyBoardReturnKeyDefault);
}

TEST_F(KeyboardBridge, AnEmojiCrossesBothWaysIntact) {
    Field field("field", _trail);
    ASSERT_TRUE(field.attachWithIME());
    // The emoji is four bytes in standard UTF-8, but JNI's own string functions use a modified
    // form that takes six for such a character. Text passed through them without conversion would
    // not compare equal below.
    const std::string text = "a\xF0\x9F\x98\x80z";
    showTextInputJNI(text.c_str(), "\xF0\x9F\x94\x91", 10, false);
    EXPECT_EQ(keyboardText("getText"), text);
    EXPECT_EQ(keyboardText("getHint"), "\xF0\x9F\x94\x91");
    // In Java: a, the emoji's two UTF-16 units, z.
    JNIEnv* env = eng::jni::getEnv();
    const auto view = eng::jni::loadClass(env, kKeyboardView);
    const LocalRef<jstring> held(static_cast<jstring>(env->CallStaticObjectMethod(
        view.get(), env->GetStaticMethodID(view.get(), "getText", "()Ljava/lang/String;"))));
    // This has to be checked before the string is used, because JNI allows few calls while an
    // exception is pending.
    ASSERT_FALSE(env->ExceptionCheck());
    // One unit for a, two for the emoji and one for z make 4. The assertion also guards the read
    // of units 1 and 2 below, which would throw in Java if the string were shorter.
    ASSERT_EQ(env->GetStringLength(held.get()), 4);
    jchar units[2] = {};
    env->GetStringRegion(held.get(), 1, 2, units);
    // The emoji is U+1F600. Less 0x10000 that leaves 0xF600: its upper ten bits, 0x3D, are added
    // to 0xD800, and its lower ten, 0x200, to 0xDC00, which gives the pair 0xD83D and 0xDE00.
    EXPECT_EQ(units[0], 0xD83D);
    EXPECT_EQ(units[1], 0xDE00);

    _trail.clear();
    // Typing on the Java keyboard sends the text back through the natives, and it must arrive as
    // one insert with the same bytes that were sent out.
    ASSERT_TRUE(eng::jni::callStatic({kKeyboardView, "type"}, text));
    EXPECT_EQ(_trail, "field insert '" + text + "'; ");
}

} // namespace
