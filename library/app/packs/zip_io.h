#pragma once

#include <minizip/unzip.h>

#include <string_view>

// Additions to minizip, for archives that are not opened by their path.

// The stream of the memory callbacks. Each archive has its own, so any number may be open.
struct ZipMemorySource {
    std::string_view bytes;
    ZPOS64_T position = 0;
};

// Fills the table with read-only callbacks on a ZipMemorySource.
void efill_fopen_filefunc(zlib_filefunc64_def* callbacks);

// Opens a reader on a stream of those callbacks, or without them on a stdio stream. The stream stays the
// caller's: neither a failure nor unzClose() closes it.
unzFile unzOpenMem(void* stream, const zlib_filefunc64_def* callbacks);
