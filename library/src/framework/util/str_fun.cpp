#include "framework/util/str_fun.h"

#include "framework/util/exception.h"
#include "framework/util/object_manager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <type_traits>

namespace cdf {
namespace {

constexpr unsigned int kNoDigit = 36;

// 0 to 35 for the ASCII digits and letters, whatever the locale.
unsigned int digitValue(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    const int lower = character | 0x20;
    return lower >= 'a' && lower <= 'z' ? lower - 'a' + 10 : kNoDigit;
}

bool takeSign(const char*& text) {
    const bool negative = *text == '-';
    text += negative || *text == '+';
    return negative;
}

struct SNumber {
    // The nearest value in range.
    long long value;
    // The first character that is no digit, or the digit that left the range.
    const char* rest;
    bool overflowed;
};

SNumber readDigits(const char* text, unsigned int base, bool negative, long long maximum) {
    const std::uint64_t limit = static_cast<std::uint64_t>(maximum) + negative;
    std::uint64_t magnitude = 0;
    for (unsigned int digit = 0; (digit = digitValue(*text)) < base; ++text) {
        if (magnitude > (limit - digit) / base) {
            return {negative ? -maximum - 1 : maximum, text, true};
        }
        magnitude = magnitude * base + digit;
    }
    return {static_cast<long long>(negative ? 0 - magnitude : magnitude), text, false};
}

SNumber readDecimal(const char* text, long long maximum) {
    const bool negative = takeSign(text);
    return readDigits(text, 10, negative, maximum);
}

[[noreturn]] void throwNumberError(const char* before, const char* text = "", const char* after = "") {
    throw CException(std::string(before) + text + after, ExceptionCodeNumber);
}

template <class Char>
const Char* findFolded(const Char* text, const Char* part) {
    if (!text || !part || *text == 0) {
        return nullptr;
    }
    const auto matches = [](std::make_unsigned_t<Char> inText, std::make_unsigned_t<Char> inPart) {
        return inText >> 8 != 0 ? inText == inPart : (inText | 0x20) == (inPart | 0x20);
    };
    const std::basic_string_view<Char> whole(text);
    const std::basic_string_view<Char> wanted(part);
    const auto found = std::search(whole.begin(), whole.end(), wanted.begin(), wanted.end(), matches);
    return found == whole.end() ? nullptr : &*found;
}

std::string_view trimLeft(std::string_view text, const char* set) {
    return text.substr(std::min(text.find_first_not_of(set), text.size()));
}

std::string_view trimRight(std::string_view text, const char* set) {
    return text.substr(0, text.find_last_not_of(set) + 1);
}

std::string flipCase(std::string text, char first, char last) {
    for (char& character : text) {
        if (character >= first && character <= last) {
            character ^= 0x20;
        }
    }
    return text;
}

// `find` gives the offset of the next separator in the rest of the text, or npos.
template <class Find>
void splitAt(CStrFun::Texts& pieces, const char* text, std::size_t separatorLength, Find find) {
    if (!text) {
        return;
    }
    CStrFun::Texts found;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view piece = rest.substr(0, find(rest));
        if (!piece.empty()) {
            found.emplace_back(piece);
        }
        rest.remove_prefix(std::min(piece.size() + separatorLength, rest.size()));
    }
    pieces = std::move(found);
}

} // namespace

void CStrFun::srand() {
    static unsigned int calls = 0;
    std::lock_guard guard(CObjectManager::getSingletonLock());
    std::srand(static_cast<unsigned int>(std::time(nullptr)) * 16 + (calls++ & 8));
}

int CStrFun::rand() {
    return std::rand();
}

std::string CStrFun::rand_str(int length) {
    std::string text(std::max(length, 0), '\0');
    std::generate(text.begin(), text.end(), [] { return _rand[rand() % (sizeof _rand - 1)]; });
    return text;
}

bool CStrFun::is_num(const char* text) {
    takeSign(text);
    return trimLeft(text, "0123456789").empty();
}

std::string CStrFun::to_str(int value) {
    return std::to_string(value);
}

int CStrFun::str_to_int32(const char* text) {
    if (!text) {
        return -1;
    }
    if (*text == 0) {
        throwNumberError("str_to_int32:input is empty");
    }
    const SNumber number = readDecimal(text, INT_MAX);
    if (*number.rest != 0) {
        throwNumberError("str_to_int32:string ", text,
                         number.overflowed ? " is out of flow" : " can't to integer");
    }
    return static_cast<int>(number.value);
}

long long CStrFun::str_to_int64(const char* text) {
    if (!text || *text == 0) {
        throwNumberError(text ? "strtoint64:input is empty" : "strtoint64:Input is null");
    }
    const SNumber number = readDecimal(text, LLONG_MAX);
    if (*number.rest != 0) {
        throwNumberError("strtoint64:string ", number.rest,
                         number.overflowed ? " is out flow" : " can't is not int64");
    }
    return number.value;
}

bool CStrFun::str_to_int64(const char* text, long long& value) {
    while (std::isspace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    const bool negative = takeSign(text);
    unsigned int base = 10;
    if (*text == '0') {
        base = text[1] == 'x' || text[1] == 'X' ? 16 : 8;
        text += base == 16 ? 2 : 1;
    }
    const SNumber number = readDigits(text, base, negative, LLONG_MAX);
    value = number.value;
    return !number.overflowed;
}

bool CStrFun::in_str(const char* text, const Texts& candidates) {
    return text && (candidates.empty() || std::count(candidates.begin(), candidates.end(), text) > 0);
}

bool CStrFun::find_in_str_or(const char* text, const Texts& parts) {
    const auto occurs = [text](const std::string& part) {
        return !part.empty() && std::strstr(text, part.c_str());
    };
    return text && (parts.empty() || std::any_of(parts.begin(), parts.end(), occurs));
}

bool CStrFun::find_in_str_and(const char* text, const Texts& parts) {
    const auto occurs = [text](const std::string& part) {
        return std::strstr(text, part.c_str()) != nullptr;
    };
    return text && std::all_of(parts.begin(), parts.end(), occurs);
}

const char* CStrFun::strcasestr(const char* text, const char* part) {
    return findFolded(text, part);
}

const wchar_t* CStrFun::wstrcasestr(const wchar_t* text, const wchar_t* part) {
    return findFolded(text, part);
}

char* CStrFun::trim(char* text) {
    if (text) {
        const std::string_view kept = trimLeft(trimRight(text, " "), " ");
        std::memmove(text, kept.data(), kept.size());
        text[kept.size()] = 0;
    }
    return text;
}

std::string CStrFun::trim(const char* text) {
    return trim_ex(text, " ");
}

std::string CStrFun::trim_ex(const char* text, const char* set) {
    return std::string(trimLeft(trimRight(text, set), set));
}

std::string CStrFun::trim_left_ex(const char* text, const char* set) {
    return std::string(trimLeft(text, set));
}

std::string CStrFun::trim_rigth_ex(const char* text, const char* set) {
    return std::string(trimRight(text, set));
}

std::string CStrFun::filter_str(const char* text, const char* set) {
    std::string kept = text;
    std::erase_if(kept, [set](char character) { return std::strchr(set, character) != nullptr; });
    return kept;
}

void CStrFun::replace_str(std::string& text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
}

std::string CStrFun::to_upper(const char* text) {
    return flipCase(text, 'a', 'z');
}

std::string CStrFun::to_lower(const char* text) {
    return flipCase(text, 'A', 'Z');
}

void CStrFun::split(Texts& pieces, const char* text, char separator) {
    splitAt(pieces, text, 1, [separator](std::string_view rest) { return rest.find(separator); });
}

void CStrFun::split_ex(Texts& pieces, const char* text, const char* separators) {
    splitAt(pieces, text, 1, [separators](std::string_view rest) { return rest.find_first_of(separators); });
}

bool CStrFun::split_str(Texts& pieces, const char* text, const char* pattern) {
    if (*pattern == 0) {
        return false;
    }
    splitAt(pieces, text, std::strlen(pattern),
            [pattern](std::string_view rest) { return rest.find(pattern); });
    return true;
}

std::string CStrFun::encode_url(const char* text) {
    std::string encoded;
    for (; *text != 0; ++text) {
        if (digitValue(*text) != kNoDigit) {
            encoded += *text;
        } else if (*text == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += str_to_hex(reinterpret_cast<const unsigned char*>(text), 1);
        }
    }
    return encoded;
}

std::string CStrFun::encode_xml_text(const char* text) {
    constexpr std::string_view kSpecial = "\"&'<>";
    constexpr const char* kEntities[] = {"&quot;", "&amp;", "&apos;", "&lt;", "&gt;"};
    std::string encoded;
    for (; *text != 0; ++text) {
        const std::size_t index = kSpecial.find(*text);
        encoded += index < kSpecial.size() ? kEntities[index] : std::string_view(text, 1);
    }
    return encoded;
}

std::string CStrFun::str_to_hex(const unsigned char* data, int length) {
    std::string text;
    for (int index = 0; index < length; ++index) {
        text += _hex[data[index] >> 4];
        text += _hex[data[index] & 0x0F];
    }
    return text;
}

std::uint64_t CStrFun::str_hash(const char* text) {
    std::uint64_t hash = 0;
    for (std::uint64_t index = 0; text && text[index] != 0; ++index) {
        const std::uint64_t value = static_cast<unsigned char>(text[index]) | 256 * (index + 1);
        const std::uint64_t shift = (value ^ value >> 2) & 15;
        hash = static_cast<std::uint32_t>(hash << shift | hash >> (32 - shift)) ^ value * value;
    }
    return hash ^ hash >> 16;
}

} // namespace cdf
