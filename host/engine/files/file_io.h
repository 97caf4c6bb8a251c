#pragma once

#include "engine/core/export.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Files by their plain paths, without the search paths. Any thread.
namespace eng {

// What a directory is made with: its owner and group may enter it, which a mode without the search
// bits would refuse even to them.
inline constexpr int kDirectoryMode = 0770;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
// Takes the next piece of a stream. False stops it, as a failure.
using PieceSink = std::function<bool(std::string_view piece)>;

// Null on failure. Child processes do not inherit it.
File openFile(const std::string& path, const std::string& mode);

// False unless all of a regular file reached the sink.
bool readInPieces(const std::string& path, const PieceSink& sink);
std::optional<std::string> readFile(const std::string& path);

// Opens the file in that mode and writes in place. False unless all bytes arrived.
bool writeToFile(const std::string& path, std::string_view bytes, const std::string& mode);

// Has `produce` write a temporary file, which then takes the place of `path`. After any failure `path` is
// as it was. Only a regular file is replaced.
ENG_EXPORT bool writeAtomically(const std::string& path,
                                const std::function<bool(const PieceSink& write)>& produce);

// Makes every directory that a slash in the path ends. True if they all exist then.
bool createParentDirectories(const std::string& path);

// `folder` followed by a name from outside, such as an archive's. Nothing if the name could leave the
// folder: if it is empty or absolute, or has a zero byte or a ".." component, by either kind of slash.
std::optional<std::string> joinOutsideName(const std::string& folder, std::string_view name);

// The path with a slash at its end, unless it is empty.
std::string withClosingSlash(std::string path);

} // namespace eng
