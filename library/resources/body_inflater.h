#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Inflates a zlib or a gzip stream, told apart by its header, into a buffer that starts at `firstBuffer`
// bytes and doubles while more output comes. Nothing when the data is no such stream, when it ends before
// the stream does, or when the output would exceed `limit` bytes. Bytes after the stream's end are
// ignored. Any thread.
std::optional<std::string> inflateBody(std::string_view data, std::size_t firstBuffer, std::size_t limit);
