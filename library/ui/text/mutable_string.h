#pragma once

#include "engine/core/array.h"
#include "engine/core/geometry.h"
#include "engine/core/values.h"
#include "ui/text/text_style.h"

#include <climits>
#include <string>
#include <string_view>

// The edit buffer of the text field and the text area: UTF-8 bytes, a limit on the characters entered,
// the masked text of password mode, and a byte cursor that only the prefix-stepping operations use.
// Main thread.
//
// Characters are counted coarsely, and every count agrees: from a character's first byte, a byte below
// 0x80 is one character of one byte, any other byte begins one of three bytes, whatever its UTF-8
// length (so "é" and the letter after it count one, a four-byte character two). Scripts rely on these
// counts. The text itself is only ever cut between whole UTF-8 sequences: a cut that the count would
// put inside one moves to its start when it limits an insertion or a prefix, and past its end when it
// splits.
class MutableString : public eng::String {
public:
    MutableString() = default;
    explicit MutableString(std::string text) : eng::String(std::move(text)) {}
    // Autoreleased.
    static MutableString* create(std::string_view text);
    bool init(std::string_view text);

    const char* getCString() const { return _value.c_str(); }
    const std::string& getText() const { return _value; }
    // The whole text, with no limit.
    void setText(std::string_view text) { _value = text; }

    // Setting it does not shorten the text.
    virtual int getMaxWords() const { return _maxWords; }
    virtual void setMaxWords(int count) { _maxWords = count; }
    // Any value; the stepping operations read no byte outside the text.
    virtual int getIter() const { return _iter; }
    virtual void setIter(int iter) { _iter = iter; }

    static int wordsOfString(std::string_view text);
    int words() const { return wordsOfString(_value); }
    // Appends as many characters of the text as the limit leaves room for.
    void insert(std::string_view text);
    // Empties the text and the masked text, then inserts.
    void replace(std::string_view text);
    // Removes the last UTF-8 character (the last byte alone when the text does not end in a whole one).
    // False when the text was empty.
    bool backspace();
    // The mask once for every byte of the text; valid until the next call.
    const char* convertToPassword(std::string_view mask);
    // One string object per character, in order.
    eng::Array* splitWord() const;

    // A longer or shorter prefix, the cursor moving by one byte; empty at either end.
    std::string getNextWord();
    std::string getPreviousWord();
    // Of the text drawn by a label in the style; zero for an empty text.
    static eng::Size sizeOfLabel(const std::string& text, const textStyle& style);
    eng::Size getNextSize(const textStyle& style);
    eng::Size getPreviousSize(const textStyle& style);

private:
    int _maxWords = INT_MAX;
    int _iter = 0;
    std::string _masked;
};
