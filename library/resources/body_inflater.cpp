/*
 * Grows one string while zlib fills it, then trims it to the bytes produced. The loop's last
 * result code decides the outcome: Z_STREAM_END gives the output, and whatever else stopped the
 * loop gives nothing.
 */
#include "resources/body_inflater.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

// Window bits that take a zlib and a gzip header alike.
constexpr int kEitherHeader = MAX_WBITS + 32;

} // namespace

std::optional<std::string> inflateBody(std::string_view data, std::size_t firstBuffer, std::size_t limit) {
    z_stream stream{};
    // The size test comes first, so a return because of it leaves no zlib state to free.
    if (data.size() > UINT_MAX || inflateInit2(&stream, kEitherHeader) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string output(std::min(std::max<std::size_t>(firstBuffer, 1), limit), '\0');
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.total_out == output.size()) {
            if (output.size() >= limit) {
                break;
            }
            // From 100 bytes under a limit of 350 the size goes 100, 200, 350; a stream still
            // unfinished with 350 bytes filled is given up.
            output.resize(std::min(output.size() * 2, limit));
        }
        const std::size_t room = std::min<std::size_t>(output.size() - stream.total_out, UINT_MAX);
        // Worked out afresh in each round, since resize() may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        // With output room left and no input, a stream that has not ended never will.
        if (result == Z_BUF_ERROR || (result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0)) {
            break;
        }
    }
    const bool ended = result == Z_STREAM_END;
    output.resize(stream.total_out);
    inflateEnd(&stream);
    return ended ? std::optional(std::move(output)) : std::nullopt;
}
