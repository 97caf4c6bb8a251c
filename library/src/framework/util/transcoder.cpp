#include "framework/util/transcoder.h"

#include <bit>

namespace cdf {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

bool isSurrogate(char32_t unit) {
    return (unit & ~0x7FFU) == kFirstHighSurrogate;
}

// Overlong forms are accepted. Never reads past a terminator, which is no continuation byte.
char32_t takeUtf8(const char*& source) {
    const auto lead = static_cast<unsigned char>(*source++);
    const int length = std::countl_one(lead);
    if (length == 1 || length > 4) {
        return kNoCodePoint;
    }
    char32_t point = lead & (0x7F >> length);
    for (int index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(*source++);
        if ((next & 0xC0) != 0x80) {
            return kNoCodePoint;
        }
        point = point << 6 | (next & 0x3F);
    }
    return point;
}

char32_t takeUtf16(const wchar_t*& source) {
    const auto unit = static_cast<char32_t>(*source++);
    if ((unit & ~0x3FFU) != kFirstHighSurrogate ||
        (static_cast<char32_t>(*source) & ~0x3FFU) != kFirstLowSurrogate) {
        return unit;
    }
    return kFirstSupplementary + ((unit & 0x3FF) << 10 | (*source++ & 0x3FF));
}

// The two encoders return the number of units; they write them only if there is room.
std::size_t putUtf16(char32_t point, wchar_t* target, std::size_t room) {
    const std::size_t length = point < kFirstSupplementary ? 1 : 2;
    if (length > room) {
        return length;
    }
    if (length == 1) {
        target[0] = static_cast<wchar_t>(point);
    } else {
        target[0] = static_cast<wchar_t>(kFirstHighSurrogate | (point - kFirstSupplementary) >> 10);
        target[1] = static_cast<wchar_t>(kFirstLowSurrogate | (point & 0x3FF));
    }
    return length;
}

std::size_t putUtf8(char32_t point, char* target, std::size_t room) {
    constexpr unsigned char kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
    const std::size_t length = 1 + (point >= 0x80) + (point >= 0x800) + (point >= kFirstSupplementary);
    if (length > room) {
        return length;
    }
    for (std::size_t index = length - 1; index > 0; --index, point >>= 6) {
        target[index] = static_cast<char>(0x80 | (point & 0x3F));
    }
    target[0] = static_cast<char>(kLeads[length - 1] | point);
    return length;
}

template <auto take, auto put, class From, class To>
int transcode(const From* source, To* target, std::size_t capacity) {
    if (!source || !target) {
        return CTranscoder::kNullPointer;
    }
    for (std::size_t count = 0;;) {
        const bool last = *source == 0;
        const char32_t point = take(source);
        if (point > kLastCodePoint) {
            return CTranscoder::kInvalid;
        }
        if (isSurrogate(point)) {
            To scratch[4];
            const bool fits = put(point, scratch, 0) <= capacity - count;
            return fits ? CTranscoder::kInvalid : CTranscoder::kNoRoom;
        }
        count += put(point, target + count, capacity - count);
        if (count > capacity) {
            return CTranscoder::kNoRoom;
        }
        if (last) {
            return static_cast<int>(count);
        }
    }
}

template <class To, class From>
std::basic_string<To> convert(int (*routine)(const From*, To*, std::size_t),
                              const std::basic_string<From>& text, std::size_t worstGrowth,
                              const char* failure) {
    std::basic_string<To> buffer(text.size() * worstGrowth + 1, To{});
    if (routine(text.c_str(), buffer.data(), buffer.size()) < 0) {
        throw CLangException(failure);
    }
    return buffer.c_str();
}

} // namespace

int CTranscoder::utf8s2utf16s(const char* source, wchar_t* target, std::size_t capacity) {
    return transcode<takeUtf8, putUtf16>(source, target, capacity);
}

int CTranscoder::utf16s2utf8s(const wchar_t* source, char* target, std::size_t capacity) {
    return transcode<takeUtf16, putUtf8>(source, target, capacity);
}

std::wstring utf82utf16(const std::string& text) {
    return convert(CTranscoder::utf8s2utf16s, text, 1, "cdf::CTranscoder::utf8s2utf16s");
}

std::string utf162utf8(const std::wstring& text) {
    return convert(CTranscoder::utf16s2utf8s, text, 4, "cf::CTranscoder::utf16s2utf8s");
}

} // namespace cdf
