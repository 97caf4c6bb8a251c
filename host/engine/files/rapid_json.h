#pragma once

// RapidJSON, as every reader of JSON in the engine and the library includes it. Its parse stack adds to
// its null pointer before it first allocates; only RapidJSON's own functions go without that check of
// the sanitizer, which only the one compiler makes. The standard headers that it uses come first, so that
// none of their functions is declared within.
#include <cassert>
#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#ifdef __clang__
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#ifdef __clang__
#pragma clang attribute pop
#endif
