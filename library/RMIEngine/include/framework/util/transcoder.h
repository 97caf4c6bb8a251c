#pragma once

#include "framework/util/exception.h"

#include <cstddef>
#include <string>

namespace cdf {

class CLangException : public CException {
public:
    explicit CLangException(const char* text) : CException(text, ExceptionCodeLang) {}
};

// Wide texts hold UTF-16 code units, one to a wchar_t. On the way to UTF-8 a whole code point above
// 0xFFFF is accepted too.
class CTranscoder {
public:
    static constexpr int kNoRoom = -1;
    static constexpr int kNullPointer = -3;
    static constexpr int kInvalid = -5;

    // Both return the number of units written, the terminator included, or one of the codes above.
    static int utf8s2utf16s(const char* source, wchar_t* target, std::size_t capacity);
    static int utf16s2utf8s(const wchar_t* source, char* target, std::size_t capacity);
};

// Both stop at the first zero, and throw CLangException on invalid text.
std::wstring utf82utf16(const std::string& text);
std::string utf162utf8(const std::wstring& text);

} // namespace cdf
