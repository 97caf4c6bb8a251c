#pragma once

// The soft keyboard, which the app's Java side shows and runs. Calls out are made on the main thread;
// what the keyboard reports comes back through the engine's input-method dispatcher.

// The key that ends a line; the Java side gives the values their look.
enum TextInputKeyBoardReturnKeyType : int {
    kTextInputKeyBoardReturnKeyDefault = 0,
    // A newline then sends instead of closing the keyboard.
    kTextInputKeyBoardReturnKeySend = 7,
};

// The kind of keys; the values are the Java side's.
enum TextInputKeyBoardType : int {
    kTextInputKeyBoardTypeDefault = 0,
};

// Keyboard settings, for the text field.
class QZTextInputDelegate {
public:
    void setTextInputKeyBoardReturnKeyType(TextInputKeyBoardReturnKeyType type);
    void setTextInputKeyBoardType(TextInputKeyBoardType type);
    // 0 when the Java side cannot tell.
    TextInputKeyBoardReturnKeyType getTextInputKeyBoardReturnKeyType();

protected:
    ~QZTextInputDelegate() = default;
};

// Each does nothing when the Java method is missing; a null text is sent as an empty one.
void showTextInputJNI(const char* text, const char* hint, int maxWords, bool multiline);
void closeTextInputJNI();
void setTextInputReturnTypeJNI(int type);
void setTextInputInputTypeJNI(int type);
// -1 when the method is missing.
int getTextInputReturnTypeJNI();
void setTextInputKeyBoardReturnKeyTypeJNI(int type);
void setTextInputKeyBoardTypeJNI(int type);
// -1 when the method is missing.
int getTextInputKeyBoardReturnKeyTypeJNI();
