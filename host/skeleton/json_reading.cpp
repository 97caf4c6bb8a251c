/*
 * Takes typed values out of a JSON document for the skeleton readers. parse comes first and
 * ensures that the root is an object of the supported version; the other functions then look up
 * members. A missing key gives a fallback where the function has one, while a value of the wrong
 * type is refused with a message that names the place through what.
 */
#include "skeleton/json_reading.h"

#include "engine/files/json_document.h"
#include "skeleton/reading.h"

namespace skel::json {

void parse(rapidjson::Document& document, std::string_view text, const char* versionKey) {
    if (!eng::parseJsonDocument(document, text) || !document.IsObject()) {
        reading::refuse("not a JSON object");
    }
    // The key depends on the kind of file, "atlas" for one, so a file without that key is refused
    // whatever else it holds.
    const Value* version = find(document, versionKey);
    if (!version || !version->IsInt()) {
        reading::refuse(std::string("no \"") + versionKey + "\" version");
    }
    if (version->GetInt() != reading::kVersion) {
        reading::refuse("version " + std::to_string(version->GetInt()) + " is not supported, only " +
                        std::to_string(reading::kVersion));
    }
}

const Value* find(const Value& object, const char* key) {
    // The value must be an object. The pointer leads into the document and must not outlive it.
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

const Value& object(const Value& value, const std::string& what) {
    if (!value.IsObject()) {
        reading::refuse(what + " is not an object");
    }
    return value;
}

const Value& array(const Value& object, const char* key, const std::string& what) {
    // Static because a reference to it is returned; a local value would be gone by then. Callers
    // can loop over a missing array as over an empty one.
    static const Value empty(rapidjson::kArrayType);
    const Value* member = find(object, key);
    if (!member) {
        return empty;
    }
    if (!member->IsArray()) {
        reading::refuse(what + " \"" + key + "\" is not an array");
    }
    return *member;
}

float number(const Value& object, const char* key, float fallback, const std::string& what) {
    const Value* member = find(object, key);
    if (!member) {
        return fallback;
    }
    if (!member->IsNumber()) {
        reading::refuse(what + " \"" + key + "\" is not a number");
    }
    return reading::finite(member->GetDouble(), what + " \"" + key + "\"");
}

int integer(const Value& object, const char* key, int fallback, const std::string& what) {
    const Value* member = find(object, key);
    if (!member) {
        return fallback;
    }
    // Refuses 3.0 as well as 3.5, and whole numbers beyond int's range.
    if (!member->IsInt()) {
        reading::refuse(what + " \"" + key + "\" is not a whole number");
    }
    return member->GetInt();
}

std::string text(const Value& object, const char* key, const std::string& fallback, const std::string& what) {
    const Value* member = find(object, key);
    if (!member) {
        return fallback;
    }
    if (!member->IsString()) {
        reading::refuse(what + " \"" + key + "\" is not a string");
    }
    // The length is passed along, so a zero character within the string does not cut it short.
    return {member->GetString(), member->GetStringLength()};
}

std::string name(const Value& object, const char* key, const std::string& what) {
    // The empty fallback lets one test refuse both a missing name and an empty one.
    std::string found = text(object, key, "", what);
    if (found.empty()) {
        reading::refuse(what + " has no \"" + key + "\"");
    }
    return found;
}

float element(const Value& array, rapidjson::SizeType index, const std::string& what) {
    // The index is tested first, as reading past the end of a rapidjson array is not allowed.
    if (index >= array.Size() || !array[index].IsNumber()) {
        reading::refuse(what + " has no number at " + std::to_string(index));
    }
    return reading::finite(array[index].GetDouble(), what);
}

} // namespace skel::json
