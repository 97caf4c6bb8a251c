/*
 * Parses JSON text into a RapidJSON document through a filter that counts nesting. The reader
 * sends its events to the filter, which hands them on to the document, and a false answer from
 * either one ends the reading. The caller's document takes the parsed value only when the whole
 * text was read.
 */
#include "engine/files/json_document.h"

#include <cstdint>

namespace eng {
namespace {

// Passes a reader's events on to a document, and stops the reading past kMostJsonNesting.
class BoundedNesting {
public:
    explicit BoundedNesting(rapidjson::Document& document) : _document(document) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool value) { return _document.Bool(value); }
    bool Int(int value) { return _document.Int(value); }
    bool Uint(unsigned value) { return _document.Uint(value); }
    bool Int64(std::int64_t value) { return _document.Int64(value); }
    bool Uint64(std::uint64_t value) { return _document.Uint64(value); }
    bool Double(double value) { return _document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.Key(text, length, copy);
    }
    bool StartObject() { return open() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        // Closing lowers the count, so siblings do not add up: "[[],[]]" reaches a depth of 2, not
        // 3.
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return open() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _document.EndArray(elements);
    }

private:
    // Counts before it compares, so the 64th open level passes and the 65th gives false before the
    // document hears of it.
    bool open() { return ++_depth <= kMostJsonNesting; }

    rapidjson::Document& _document;
    int _depth = 0;
};

} // namespace

bool parseJsonDocument(rapidjson::Document& document, std::string_view text) {
    bool read = false;
    const auto generate = [&](rapidjson::Document& into) {
        BoundedNesting events(into);
        // Bounded by the size, so the text needs no terminating zero.
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::Reader reader;
        read = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, events).IsError();
        return read;
    };
    document.Populate(generate);
    if (!read) {
        // Populate assigns a value only on success, so a document used before would otherwise keep
        // its old content.
        document.SetNull();
    }
    return read;
}

} // namespace eng
