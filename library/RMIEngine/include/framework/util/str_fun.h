#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cdf {

// Helpers for zero-terminated byte strings. A text must not be null unless a result is given for that.
class CStrFun {
public:
    using Texts = std::vector<std::string>;

    static constexpr char _hex[] = "0123456789ABCDEF";
    static constexpr char _rand[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    CStrFun() = delete;

    // The platform's generator: not for secrets.
    static void srand();
    static int rand();
    static std::string rand_str(int length);

    // An optional sign, then only digits; also true if there are none.
    static bool is_num(const char* text);
    static std::string to_str(int value);
    // Strict decimal parses that throw code 10005. The first gives -1 for null.
    static int str_to_int32(const char* text);
    static long long str_to_int64(const char* text);
    // Skips white space, knows the prefixes 0x and 0, and stops at the first other character.
    // False, with the nearest value, if the number is out of range.
    static bool str_to_int64(const char* text, long long& value);

    // All three give false for null, and otherwise true for an empty list.
    static bool in_str(const char* text, const Texts& candidates);
    static bool find_in_str_or(const char* text, const Texts& parts);
    static bool find_in_str_and(const char* text, const Texts& parts);
    // Both compare with bit 0x20 set, which also folds some punctuation. Null for a null argument.
    static const char* strcasestr(const char* text, const char* part);
    static const wchar_t* wstrcasestr(const wchar_t* text, const wchar_t* part);

    // These two remove spaces only. The first works in place, and gives null for null.
    static char* trim(char* text);
    static std::string trim(const char* text);
    static std::string trim_ex(const char* text, const char* set);
    static std::string trim_left_ex(const char* text, const char* set);
    static std::string trim_rigth_ex(const char* text, const char* set);
    static std::string filter_str(const char* text, const char* set);
    static void replace_str(std::string& text, char from, char to);
    static std::string to_upper(const char* text);
    static std::string to_lower(const char* text);

    // None adds an empty piece. A null text, or an empty pattern, leaves `pieces` untouched.
    static void split(Texts& pieces, const char* text, char separator);
    static void split_ex(Texts& pieces, const char* text, const char* separators);
    static bool split_str(Texts& pieces, const char* text, const char* pattern);

    static std::string encode_url(const char* text);
    static std::string encode_xml_text(const char* text);
    static std::string str_to_hex(const unsigned char* data, int length);
    // 0 for null.
    static std::uint64_t str_hash(const char* text);

    // The framework makes no identifiers and no such comparison.
    static std::string get_uuid() { return {}; }
    static int strcasecmp(const char*, const char*) { return -1; }
};

} // namespace cdf
