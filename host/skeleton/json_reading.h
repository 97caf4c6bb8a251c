#pragma once

#include "engine/files/rapid_json.h"

#include <string>
#include <string_view>

// Reading the JSON forms of the atlas and the skeleton. Each getter takes the object, the key and what
// to call the value in a message; an absent key gives the fallback, a value of another kind is refused.
namespace skel::json {

using Value = rapidjson::Value;

// The document, refused unless it parses to an object whose version key is 1.
void parse(rapidjson::Document& document, std::string_view text, const char* versionKey);

const Value* find(const Value& object, const char* key);
// The object itself, refused unless it is one.
const Value& object(const Value& value, const std::string& what);
// An absent key gives an empty array.
const Value& array(const Value& object, const char* key, const std::string& what);
float number(const Value& object, const char* key, float fallback, const std::string& what);
int integer(const Value& object, const char* key, int fallback, const std::string& what);
std::string text(const Value& object, const char* key, const std::string& fallback, const std::string& what);
// A name that must be there and not empty.
std::string name(const Value& object, const char* key, const std::string& what);
// The number at an index of an array, refused unless finite.
float element(const Value& array, rapidjson::SizeType index, const std::string& what);

} // namespace skel::json
