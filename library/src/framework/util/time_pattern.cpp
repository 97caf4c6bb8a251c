#include "time_pattern.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace cdf {
namespace {

constexpr std::size_t kTextLimit = 100;

struct SRun {
    // Null for literal characters.
    const STimeField* field;
    std::size_t width;

    bool isShortYear() const { return field->letter == 'Y' && width == 2; }
    bool hasValidWidth() const {
        return field->letter == 'Y' ? width == 2 || width == 4 : width <= (field->letter == 'n' ? 3U : 2U);
    }
};

SRun runAt(std::span<const STimeField> fields, std::string_view pattern, std::size_t position) {
    const char letter = pattern[position];
    const std::size_t end = std::min(pattern.find_first_not_of(letter, position), pattern.size());
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [letter](const STimeField& each) { return each.letter == letter; });
    return {field == fields.end() ? nullptr : &*field, end - position};
}

} // namespace

bool parseTimePattern(std::span<const STimeField> fields, std::string_view text, std::string_view pattern,
                      const std::function<void(char letter, int value)>& store) {
    for (std::size_t position = 0; position < pattern.size();) {
        const SRun run = runAt(fields, pattern, position);
        if (run.field) {
            if (position + run.width > text.size() || !run.hasValidWidth()) {
                return false;
            }
            const std::string digits(text.substr(position, run.width));
            const int value = std::atoi(digits.c_str()) + (run.isShortYear() ? 2000 : 0);
            if (value < run.field->minimum || value > run.field->maximum) {
                return false;
            }
            store(run.field->letter, value);
        }
        position += run.width;
    }
    return true;
}

std::optional<std::string> formatTimePattern(std::span<const STimeField> fields, std::string_view pattern,
                                             const std::function<long long(char letter)>& valueOf) {
    std::string text;
    for (std::size_t position = 0; position < pattern.size();) {
        const SRun run = runAt(fields, pattern, position);
        if (!run.field) {
            text += pattern.substr(position, run.width);
        } else if (run.hasValidWidth()) {
            const long long value = valueOf(run.field->letter);
            char digits[24];
            std::snprintf(digits, sizeof digits, "%0*lld", static_cast<int>(run.width),
                          run.isShortYear() ? value % 100 : value);
            text += digits;
        } else {
            return std::nullopt;
        }
        position += run.width;
    }
    return text.size() < kTextLimit ? std::optional(text) : std::nullopt;
}

} // namespace cdf
