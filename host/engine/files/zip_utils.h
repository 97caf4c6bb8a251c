#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The compression layers that may wrap an image file; docs/image-containers.md has their bytes. Every
// function is a pure function of its input, or of one file, and runs on any thread. Nothing throws: a
// refusal is an empty result.
//
// Inflated sizes are bounded before memory is reserved: by the size that a container states, by what
// its compressed bytes can inflate to at most, and by kMaxInflatedSize. The result holds the bytes
// really inflated, which may be fewer than a container states.
class ZipUtils {
public:
    static constexpr std::size_t kMaxInflatedSize = std::size_t{128} << 20;

    // The "love" container, plain (variant "?") or with a trailer (variant "c"); at least 12 bytes.
    static bool isQZZipBuffer(std::string_view data);
    static bool isQZZipCBuffer(std::string_view data);
    // The zlib data from byte 12 up to `trailer` bytes before the end, which must end within the size
    // that the container states.
    static std::optional<std::string> inflateQZZBuffer(std::string_view data, std::size_t trailer = 0);
    // The variant "c": its last 5 bytes are no part of the stream. Shorter than 17 bytes is refused.
    static std::optional<std::string> inflateQZZCBuffer(std::string_view data);
    // A file of the file utilities that holds a plain "love" container.
    static std::optional<std::string> inflateFZFile(const std::string& path);

    // A gzip file of the file utilities; a file that is not gzip is read as it is.
    static std::optional<std::string> inflateGZipFileQZ(const std::string& path);
    // Starts with the two bytes of the gzip format.
    static bool isGZipBuffer(std::string_view data);
    // One gzip member.
    static std::optional<std::string> inflateGZipBuffer(std::string_view data);

    // The engine's own compressed-texture container: "QZTX", a 16-bit compression type that must be 0,
    // a 16-bit version of at most 2, four reserved bytes and the 32-bit inflated size, all big-endian,
    // then zlib data. The test only looks at the signature.
    static bool isPackedTextureData(std::string_view data);
    static std::optional<std::string> inflatePackedTextureData(std::string_view data);
    static std::optional<std::string> inflatePackedTextureFileQZ(const std::string& path);
};

} // namespace eng
