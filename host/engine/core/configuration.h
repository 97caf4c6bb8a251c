#pragma once

#include <string>

// The values that the app hands to the library instead of compiling them in, such as its keys.
// Any thread.
namespace eng::configuration {

void set(const std::string& name, std::string value);
// Empty if it has not been set.
std::string get(const std::string& name);

} // namespace eng::configuration
