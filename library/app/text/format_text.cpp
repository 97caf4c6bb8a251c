#include "app/text/format_text.h"

#include "engine/core/values.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::string_view kOpening = "{$";

std::optional<std::string> textOf(const eng::Ref* value) {
    if (const auto* text = dynamic_cast<const eng::String*>(value)) {
        return text->getValue();
    }
    if (const auto* number = dynamic_cast<const eng::Double*>(value)) {
        // As Lua writes it.
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.14g", number->getValue());
        return digits;
    }
    return std::nullopt;
}

} // namespace

std::string replacePlaceholders(std::string_view format, const eng::Array& values) {
    std::string text;
    while (true) {
        const std::size_t opening = format.find(kOpening);
        const std::size_t closing = format.find('}', opening);
        if (closing == std::string_view::npos) {
            return text.append(format);
        }
        const std::string placeholder(format.substr(opening, closing + 1 - opening));
        const long number = std::strtol(placeholder.c_str() + kOpening.size(), nullptr, 10);
        text.append(format.substr(0, opening));
        text.append(textOf(number > 0 ? values.objectAtIndex(number - 1) : nullptr).value_or(placeholder));
        format.remove_prefix(closing + 1);
    }
}
