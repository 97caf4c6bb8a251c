#pragma once

#include <json/value.h>

#include <string>

// The form of every JSON text handed to the app's Java side: one line without spaces, members in
// ascending byte order of their keys, UTF-8 left as it is, then a line feed.
std::string jsonLine(const Json::Value& value);
