#include "framework/util/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace cdf {
namespace {

constexpr const char* kSeparators = " \t\n";
constexpr const char* kOpenSingleQuote = "missing closing single quote";
constexpr const char* kOpenDoubleQuote = "missing closing double quote";
constexpr const char* kOpenEscapedQuote = "unterminated $' quote";

// Reads the words of a line that neither starts nor ends with a separator.
class CWordReader {
public:
    explicit CWordReader(std::string_view line) : _rest(line) {}

    bool atEnd() const { return _rest.empty(); }

    std::string readWord() {
        while (!atEnd() && !skipOneOf(kSeparators)) {
            if (skip("'")) {
                while (!skip("'")) {
                    _word += take(kOpenSingleQuote);
                }
            } else if (skip("\"")) {
                readDoubleQuoted();
            } else if (skip("$'")) {
                readEscapedQuoted();
            } else if (skip("\\")) {
                readPlainEscape();
            } else {
                _word += take();
            }
        }
        while (skipOneOf(kSeparators)) {
        }
        return std::exchange(_word, {});
    }

private:
    bool skip(std::string_view prefix) {
        const bool found = _rest.starts_with(prefix);
        _rest.remove_prefix(found ? prefix.size() : 0);
        return found;
    }

    bool nextIsOneOf(std::string_view set) const { return !atEnd() && set.find(_rest.front()) != set.npos; }
    bool skipOneOf(std::string_view set) { return nextIsOneOf(set) && skip(_rest.substr(0, 1)); }

    char take() {
        const char character = _rest.front();
        _rest.remove_prefix(1);
        return character;
    }

    char take(const char* complaintAtEnd) {
        if (atEnd()) {
            throw COptions::BadQuote(complaintAtEnd);
        }
        return take();
    }

    // 0 if there is no digit.
    char takeNumber(int base, std::size_t maxDigits) {
        unsigned int value = 0;
        const char* start = _rest.data();
        const char* end = std::from_chars(start, start + std::min(maxDigits, _rest.size()), value, base).ptr;
        _rest.remove_prefix(end - start);
        return static_cast<char>(value);
    }

    void readPlainEscape() {
        if (atEnd() || skip("\n")) {
            return;
        }
        if (!nextIsOneOf(" ")) {
            _word += '\\';
        }
        _word += take();
    }

    void readDoubleQuoted() {
        while (!skip("\"")) {
            const char character = take(kOpenDoubleQuote);
            _word += character == '\\' && nextIsOneOf("\"\\\n") ? take() : character;
        }
    }

    void readEscapedQuoted() {
        while (!skip("'")) {
            if (skip("\\")) {
                readEscape();
            } else {
                _word += take(kOpenEscapedQuote);
            }
        }
    }

    void readEscape() {
        constexpr std::string_view kNames = "\\'abefnrtv";
        constexpr std::string_view kMeanings = "\\'\a\b\033\f\n\r\t\v";
        if (nextIsOneOf(kNames)) {
            _word += kMeanings[kNames.find(take())];
        } else if (nextIsOneOf("0123")) {
            _word += takeNumber(8, 3);
        } else if (skip("x")) {
            _word += takeNumber(16, 2);
        } else if (skip("c")) {
            const char letter = take(kOpenEscapedQuote);
            const bool isLetter = (letter | 0x20) >= 'a' && (letter | 0x20) <= 'z';
            _word +=
                isLetter ? std::string{static_cast<char>(letter & 0x1F)} : std::string{'\\', 'c', letter};
        } else {
            _word += {'\\', take(kOpenEscapedQuote)};
        }
    }

    std::string_view _rest;
    std::string _word;
};

} // namespace

COptions::Texts COptions::split(const std::string& line) {
    const std::size_t first = line.find_first_not_of(kSeparators);
    if (first == std::string::npos) {
        return {};
    }
    CWordReader reader(std::string_view(line).substr(first, line.find_last_not_of(kSeparators) + 1 - first));
    Texts words;
    while (!reader.atEnd()) {
        words.push_back(reader.readWord());
    }
    return words;
}

} // namespace cdf
