#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Replaces listed words in a text by asterisks. Bytes that are no valid UTF-8 count as one character each,
// and pass through.
class WordFilter {
public:
    // Replaces the words with those of a file: the line "deal", two bytes of line break, then one word to
    // a line. A last line without its break is not taken. False, leaving no words, for another first line.
    bool load(std::string_view file);
    void clear() { _table.clear(); }

    // Words are sought with spaces and some punctuation removed, which stay removed only if one is found.
    // A word's first character must match exactly, the others in either case; the first listed word wins.
    std::string filter(std::string_view text) const;

private:
    void add(std::u32string word);
    // The length of the word that the text starts with, or 0.
    std::size_t matchAtFront(std::u32string_view text) const;

    // The words by their first character, each list in the order of the file.
    std::unordered_map<char32_t, std::vector<std::u32string>> _table;
};
