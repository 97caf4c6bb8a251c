#pragma once

#include "engine/core/array.h"

#include <string_view>

// Puts the n-th value, a text or a number, in the place of each "{$n}". Any other placeholder stays as it is.
std::string replacePlaceholders(std::string_view format, const eng::Array& values);
