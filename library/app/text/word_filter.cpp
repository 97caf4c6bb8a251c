#include "app/text/word_filter.h"

#include "engine/core/utf.h"

#include <algorithm>

namespace {

constexpr std::string_view kHeader = "deal";
constexpr std::string_view kLineBreaks = "\r\n";
constexpr std::string_view kIgnored = " /*-()~!@#$%^&+,.;";
// Added to an invalid byte, which then equals no real character.
constexpr char32_t kInvalidByte = 0x110000;

char32_t takeCharacter(std::string_view& text) {
    const unsigned char first = text.front();
    return eng::takeCharacter(text).value_or(kInvalidByte + first);
}

std::u32string decode(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty()) {
        characters += takeCharacter(text);
    }
    return characters;
}

bool matchesInEitherCase(char32_t left, char32_t right) {
    return left <= 0xFF && right <= 0xFF ? (left | 0x20) == (right | 0x20) : left == right;
}

} // namespace

bool WordFilter::load(std::string_view file) {
    clear();
    const std::size_t headerEnd = file.find_first_of(kLineBreaks, 1);
    if (headerEnd == std::string_view::npos) {
        return true;
    }
    if (file.substr(0, headerEnd) != kHeader) {
        return false;
    }
    std::size_t start = headerEnd + 2;
    for (std::size_t end; (end = file.find_first_of(kLineBreaks, start)) != std::string_view::npos;
         start = end + 1) {
        if (end > start) {
            add(decode(file.substr(start, end - start)));
        }
    }
    return true;
}

void WordFilter::add(std::u32string word) {
    _table[word.front()].push_back(std::move(word));
}

std::size_t WordFilter::matchAtFront(std::u32string_view text) const {
    if (const auto entry = _table.find(text.front()); entry != _table.end()) {
        for (const std::u32string& word : entry->second) {
            if (std::ranges::equal(word, text.substr(0, word.size()), matchesInEitherCase)) {
                return word.size();
            }
        }
    }
    return 0;
}

std::string WordFilter::filter(std::string_view text) const {
    std::string compact(text);
    std::erase_if(compact, [](char byte) { return kIgnored.find(byte) != std::string_view::npos; });
    const std::u32string characters = decode(compact);

    std::string filtered;
    filtered.reserve(compact.size());
    std::string_view rest = compact;
    std::size_t hiddenUpTo = 0;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (index >= hiddenUpTo) {
            if (const std::size_t length = matchAtFront(std::u32string_view(characters).substr(index))) {
                hiddenUpTo = index + length;
            }
        }
        const char* start = rest.data();
        const char32_t character = takeCharacter(rest);
        if (index < hiddenUpTo) {
            // One for each UTF-16 unit.
            filtered.append(character > 0xFFFF && character < kInvalidByte ? 2 : 1, '*');
        } else {
            filtered.append(start, rest.data());
        }
    }
    return hiddenUpTo > 0 ? filtered : std::string(text);
}
