#pragma once

#include "engine/files/rapid_json.h"

#include <string_view>

namespace eng {

// The deepest nesting of arrays and objects in a JSON document read from a file or a peer. The
// documents that the engine and the library read nest a few levels; more is a malformed file.
constexpr int kMostJsonNesting = 64;

// Reads text into document without recursion, so that no depth of nesting deepens the stack. False,
// with document left null, when the text is not JSON or nests deeper than kMostJsonNesting.
bool parseJsonDocument(rapidjson::Document& document, std::string_view text);

} // namespace eng
