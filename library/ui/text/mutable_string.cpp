#include "ui/text/mutable_string.h"

#include "engine/render/texture_2d.h"
#include "ui/text/qz_label.h"

#include <algorithm>

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Of the counting rule.
std::size_t counted(unsigned char byte) {
    return byte < 0x80 ? 1 : 3;
}

// Of a UTF-8 sequence that begins with the byte; 1 for a byte that begins none.
std::size_t sequenceLength(unsigned char byte) {
    if (byte < 0xC0) {
        return 1;
    }
    if (byte < 0xE0) {
        return 2;
    }
    if (byte < 0xF0) {
        return 3;
    }
    return byte < 0xF8 ? 4 : 1;
}

unsigned char at(std::string_view text, std::size_t position) {
    return static_cast<unsigned char>(text[position]);
}

// The start of the sequence that the position lies inside, or the position itself when it lies between
// two (or in bytes that are no UTF-8).
std::size_t boundaryBefore(std::string_view text, std::size_t position) {
    if (position >= text.size()) {
        return text.size();
    }
    std::size_t start = position;
    while (start > 0 && position - start < 3 && isContinuation(at(text, start))) {
        --start;
    }
    if (start < position && !isContinuation(at(text, start)) &&
        start + sequenceLength(at(text, start)) > position) {
        return start;
    }
    return position;
}

// The end of the sequence that the position lies inside, or the position itself.
std::size_t boundaryAfter(std::string_view text, std::size_t position) {
    const std::size_t start = boundaryBefore(text, position);
    return start == position ? position : std::min(start + sequenceLength(at(text, start)), text.size());
}

} // namespace

MutableString* MutableString::create(std::string_view text) {
    auto made = eng::makeRef<MutableString>();
    made->init(text);
    return eng::autoreleased(made);
}

bool MutableString::init(std::string_view text) {
    _value = text;
    return true;
}

int MutableString::wordsOfString(std::string_view text) {
    int count = 0;
    for (std::size_t position = 0; position < text.size(); position += counted(at(text, position))) {
        ++count;
    }
    return count;
}

void MutableString::insert(std::string_view text) {
    long long room = static_cast<long long>(_maxWords) - words();
    std::size_t taken = 0;
    while (room > 0 && taken < text.size()) {
        taken += counted(at(text, taken));
        --room;
    }
    _value.append(text.substr(0, boundaryBefore(text, std::min(taken, text.size()))));
}

void MutableString::replace(std::string_view text) {
    _value.clear();
    _masked.clear();
    insert(text);
}

bool MutableString::backspace() {
    if (_value.empty()) {
        return false;
    }
    const std::size_t end = _value.size();
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && isContinuation(at(_value, start))) {
        --start;
    }
    const bool whole = !isContinuation(at(_value, start)) && start + sequenceLength(at(_value, start)) == end;
    _value.erase(whole ? start : end - 1);
    return true;
}

const char* MutableString::convertToPassword(std::string_view mask) {
    _masked.clear();
    _masked.reserve(mask.size() * _value.size());
    for (std::size_t byte = 0; byte < _value.size(); ++byte) {
        _masked.append(mask);
    }
    return _masked.c_str();
}

eng::Array* MutableString::splitWord() const {
    eng::Array* pieces = eng::Array::create();
    for (std::size_t position = 0; position < _value.size();) {
        const std::size_t cut = std::min(position + counted(at(_value, position)), _value.size());
        std::size_t end = boundaryBefore(_value, cut);
        if (end <= position) {
            end = boundaryAfter(_value, cut);
        }
        pieces->addObject(eng::String::create(_value.substr(position, end - position)));
        position = end;
    }
    return pieces;
}

std::string MutableString::getNextWord() {
    const long long cursor = _iter;
    const auto length = static_cast<long long>(_value.size());
    if (cursor < 0 || cursor + 1 > length) {
        return {};
    }
    long long prefix = cursor + 1;
    if (prefix < length && at(_value, static_cast<std::size_t>(prefix)) >= 0x80) {
        prefix = cursor + 3;
    }
    _iter = static_cast<int>(cursor + 1);
    const std::size_t cut = static_cast<std::size_t>(std::min(prefix, length));
    return _value.substr(0, boundaryBefore(_value, cut));
}

std::string MutableString::getPreviousWord() {
    const long long cursor = _iter;
    const auto length = static_cast<long long>(_value.size());
    if (cursor <= 1) {
        return {};
    }
    long long prefix = cursor - 1;
    if (prefix < length && at(_value, static_cast<std::size_t>(prefix)) >= 0x80) {
        prefix = cursor - 3;
    }
    _iter = static_cast<int>(cursor - 1);
    const std::size_t cut = static_cast<std::size_t>(prefix < 0 ? length : std::min(prefix, length));
    return _value.substr(0, boundaryBefore(_value, cut));
}

eng::Size MutableString::sizeOfLabel(const std::string& text, const textStyle& style) {
    const eng::RefPtr<QZLabel> label(QZLabel::create(text, {}, style));
    eng::Label* drawn = label ? label->getCurrentLabel() : nullptr;
    eng::Texture2D* texture = drawn ? drawn->getTexture() : nullptr;
    return texture ? texture->getContentSize() : eng::Size{};
}

eng::Size MutableString::getNextSize(const textStyle& style) {
    const std::string prefix = getNextWord();
    return prefix.empty() ? eng::Size{} : sizeOfLabel(prefix, style);
}

eng::Size MutableString::getPreviousSize(const textStyle& style) {
    const std::string prefix = getPreviousWord();
    return prefix.empty() ? eng::Size{} : sizeOfLabel(prefix, style);
}
