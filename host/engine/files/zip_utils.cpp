/*
 * Unwraps zlib and gzip data, held in memory or in files, into strings. The buffer functions check
 * sizes and headers, then hand the compressed part to inflateStream, which grows one output string
 * up to a limit. Most file functions load the whole file and go on to the buffer functions; the
 * one for gzip files reads through zlib's own file interface instead. No state outlives a call.
 */
#include "engine/files/zip_utils.h"

#include "engine/core/log.h"
#include "engine/files/file_utils.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace eng {
namespace {

// The signature takes bytes 0 to 3, the variant byte 4 and the stated size bytes 8 to 11.
constexpr std::size_t kLoveHeader = 12;
constexpr std::size_t kLoveTrailer = 5;
constexpr std::size_t kPackedHeader = 16;
constexpr std::size_t kGZipChunk = 524288;
// Deflate gives at most this many bytes for one byte of its stream.
constexpr std::size_t kDeflateRatio = 1032;
constexpr int kZlibWindow = MAX_WBITS;
// Adding 16 tells zlib to expect a gzip header and trailer in place of the zlib ones.
constexpr int kGZipWindow = MAX_WBITS + 16;

// The caller makes sure that four bytes follow the offset. The cast keeps a byte of 0x80 or more
// from being widened as a negative number.
std::uint32_t bigEndian32(std::string_view data, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        value = (value << 8) | static_cast<unsigned char>(data[offset + index]);
    }
    return value;
}

unsigned int bigEndian16(std::string_view data, std::size_t offset) {
    return (static_cast<unsigned char>(data[offset]) << 8) | static_cast<unsigned char>(data[offset + 1]);
}

// The most that a stream of that many bytes can hold, and never more than the largest result.
std::size_t inflatedBound(std::size_t compressed) {
    // Compares by division, so the product cannot overflow. 100 bytes give 103200; from 130056
    // bytes on, the cap of 128 MiB holds.
    return compressed > ZipUtils::kMaxInflatedSize / kDeflateRatio ? ZipUtils::kMaxInflatedSize
                                                                   : compressed * kDeflateRatio;
}

// One stream that must end within `limit` bytes. The output starts at `initial` bytes and doubles.
std::optional<std::string> inflateStream(std::string_view compressed, int windowBits, std::size_t initial,
                                         std::size_t limit) {
    // A stated size above what the stream can reach is lowered, not refused.
    limit = std::min(limit, inflatedBound(compressed.size()));
    z_stream stream{};
    // zlib counts its input in a uInt, which would cut a longer size short.
    if (compressed.size() > std::numeric_limits<uInt>::max() || inflateInit2(&stream, windowBits) != Z_OK) {
        return std::nullopt;
    }
    // Serves only as a guard: it ends the zlib state on every return below.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, &inflateEnd);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    // At least one byte, even for a limit of 0, so that zlib has room to write. A stream that does
    // give a byte then fails the test of total_out against the limit.
    std::string out(std::min(std::max<std::size_t>(initial, 1), std::max<std::size_t>(limit, 1)), '\0');
    for (;;) {
        // Growing the string may move it, so the output pointer is worked out again from the bytes
        // written so far.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        const int status = inflate(&stream, Z_FINISH);
        if (status == Z_STREAM_END && stream.total_out <= limit) {
            out.resize(stream.total_out);
            return out;
        }
        const bool full = stream.avail_out == 0;
        // Only a full buffer is worth growing. With room left, the input has ended too early; when
        // full at the limit, the stream is longer than allowed.
        if ((status != Z_BUF_ERROR && status != Z_OK) || !full || out.size() >= limit) {
            return std::nullopt;
        }
        out.resize(std::min(limit, out.size() * 2));
    }
}

std::optional<std::string> readWholeFile(const std::string& path) {
    return FileUtils::getInstance()->getFileData(path);
}

bool isLove(std::string_view data, char variant) {
    // The size is tested first, so that byte 4 exists when it is read.
    return data.size() >= kLoveHeader && data.starts_with("love") && data[4] == variant;
}

} // namespace

bool ZipUtils::isQZZipBuffer(std::string_view data) {
    return isLove(data, '?');
}

bool ZipUtils::isQZZipCBuffer(std::string_view data) {
    return isLove(data, 'c');
}

std::optional<std::string> ZipUtils::inflateQZZBuffer(std::string_view data, std::size_t trailer) {
    // Without this the length passed to substr below would wrap below zero.
    if (data.size() < kLoveHeader + trailer) {
        return std::nullopt;
    }
    const std::size_t stated = bigEndian32(data, 8);
    const std::string_view compressed = data.substr(kLoveHeader, data.size() - kLoveHeader - trailer);
    // Starting at the stated size lets a truthful container inflate without growing the buffer.
    return inflateStream(compressed, kZlibWindow, std::min(stated, inflatedBound(compressed.size())), stated);
}

std::optional<std::string> ZipUtils::inflateQZZCBuffer(std::string_view data) {
    return inflateQZZBuffer(data, kLoveTrailer);
}

std::optional<std::string> ZipUtils::inflateFZFile(const std::string& path) {
    const auto bytes = readWholeFile(path);
    return bytes && isQZZipBuffer(*bytes) ? inflateQZZBuffer(*bytes) : std::nullopt;
}

std::optional<std::string> ZipUtils::inflateGZipFileQZ(const std::string& path) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // An empty path means that the file was not found. The deleter does not run for a null handle.
    const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(full.empty() ? nullptr : gzopen(full.c_str(), "rb"),
                                                          &gzclose);
    if (!file) {
        return std::nullopt;
    }
    std::string out;
    // Chunks of 512 KiB, 1 MiB, 2 MiB and so on keep the resizes few. The limit is tested before
    // each one, so the string never grows past it.
    for (std::size_t chunk = kGZipChunk;; chunk *= 2) {
        const std::size_t start = out.size();
        if (start + chunk > kMaxInflatedSize) {
            return std::nullopt;
        }
        out.resize(start + chunk);
        const int count = gzread(file.get(), out.data() + start, static_cast<unsigned int>(chunk));
        if (count < 0) {
            return std::nullopt;
        }
        // A short count marks the end, and the unused zeros are cut off. A file of exactly 512 KiB
        // fills the first chunk and ends with a count of 0 in the second.
        if (static_cast<std::size_t>(count) < chunk) {
            out.resize(start + static_cast<std::size_t>(count));
            return out;
        }
    }
}

bool ZipUtils::isGZipBuffer(std::string_view data) {
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
           static_cast<unsigned char>(data[1]) == 0x8b;
}

std::optional<std::string> ZipUtils::inflateGZipBuffer(std::string_view data) {
    // Gzip data has no size in front, so four times the input is a first guess: 1000 bytes start
    // with 4000, which doubles as needed.
    return inflateStream(data, kGZipWindow, data.size() * 4, kMaxInflatedSize);
}

bool ZipUtils::isPackedTextureData(std::string_view data) {
    return data.starts_with("QZTX");
}

std::optional<std::string> ZipUtils::inflatePackedTextureData(std::string_view data) {
    // The full header is required here, so the reads up to byte 15 stay inside the data.
    if (data.size() < kPackedHeader || !isPackedTextureData(data)) {
        log("packed texture: not one");
        return std::nullopt;
    }
    if (bigEndian16(data, 4) != 0) {
        log("packed texture: unknown compression %u", bigEndian16(data, 4));
        return std::nullopt;
    }
    if (bigEndian16(data, 6) > 2) {
        log("packed texture: unknown version %u", bigEndian16(data, 6));
        return std::nullopt;
    }
    const std::size_t stated = bigEndian32(data, 12);
    const std::string_view compressed = data.substr(kPackedHeader);
    auto inflated =
        inflateStream(compressed, kZlibWindow, std::min(stated, inflatedBound(compressed.size())), stated);
    if (!inflated) {
        log("packed texture: the data does not inflate");
    }
    return inflated;
}

std::optional<std::string> ZipUtils::inflatePackedTextureFileQZ(const std::string& path) {
    const auto bytes = readWholeFile(path);
    return bytes ? inflatePackedTextureData(*bytes) : std::nullopt;
}

} // namespace eng
