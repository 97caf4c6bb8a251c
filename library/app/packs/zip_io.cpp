#include "app/packs/zip_io.h"

namespace {

ZipMemorySource& sourceOf(voidpf stream) {
    return *static_cast<ZipMemorySource*>(stream);
}

voidpf openGivenStream(voidpf, const void* stream, int) {
    return const_cast<void*>(stream);
}

int doNothing(voidpf, voidpf) {
    return 0;
}

uLong readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    ZipMemorySource& source = sourceOf(stream);
    if (source.position >= source.bytes.size()) {
        return 0;
    }
    const uLong count = source.bytes.copy(static_cast<char*>(buffer), size, source.position);
    source.position += count;
    return count;
}

// Any position is accepted; a read beyond the end finds nothing.
long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipMemorySource& source = sourceOf(stream);
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        source.position = offset;
        return 0;
    case ZLIB_FILEFUNC_SEEK_CUR:
        source.position += offset;
        return 0;
    case ZLIB_FILEFUNC_SEEK_END:
        source.position = source.bytes.size() + offset;
        return 0;
    default:
        return -1;
    }
}

} // namespace

void efill_fopen_filefunc(zlib_filefunc64_def* callbacks) {
    *callbacks = {
        .zopen64_file = openGivenStream,
        .zread_file = readMemory,
        .zwrite_file = [](voidpf, voidpf, const void*, uLong) { return static_cast<uLong>(-1); },
        .ztell64_file = [](voidpf, voidpf stream) { return sourceOf(stream).position; },
        .zseek64_file = seekMemory,
        .zclose_file = doNothing,
        .zerror_file = doNothing,
        .opaque = nullptr,
    };
}

unzFile unzOpenMem(void* stream, const zlib_filefunc64_def* callbacks) {
    if (!stream) {
        return nullptr;
    }
    zlib_filefunc64_def table;
    if (callbacks) {
        table = *callbacks;
    } else {
        fill_fopen64_filefunc(&table);
    }
    table.zopen64_file = openGivenStream;
    table.zclose_file = doNothing;
    return unzOpen2_64(stream, &table);
}
