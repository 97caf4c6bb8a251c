/*
 * Reads bytes from memory or from another stream and puts big-endian integers together from them.
 * The base class builds block reads and peeks on the single-byte Read and on Seek, so a source
 * that cannot seek also cannot peek without consuming. IO_InputBuffer replaces these with direct
 * access to its block. IO_InputDataStream forwards plain reads to its source and turns a short
 * typed read into an exception.
 */
#include "animation/spx/io_stream.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kEndOfData = -1;

} // namespace

int IO_InputStream::Read(void* buffer, int count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    int stored = 0;
    for (; stored < count; ++stored) {
        const int byte = Read();
        if (byte < 0) {
            break;
        }
        bytes[stored] = static_cast<unsigned char>(byte);
    }
    return stored;
}

int IO_InputStream::PeekRead() {
    const int byte = Read();
    // At the end nothing was consumed, so stepping back would bring the last byte up again.
    if (byte >= 0) {
        Seek(-1, 1);
    }
    return byte;
}

int IO_InputStream::PeekRead(void* buffer, int count) {
    const int read = Read(buffer, count);
    if (read > 0) {
        // Steps back by what was read, not by what was asked: if 8 were asked for and 3 came, it
        // goes back 3.
        Seek(-read, 1);
    }
    return read;
}

int IO_InputStream::Seek(int /*offset*/, int /*whence*/) {
    return -1;
}

int IO_InputStream::GetPosition() {
    return -1;
}

int IO_InputStream::GetInputSize() {
    return -1;
}

bool IO_InputBuffer::Open(const void* data, int size) {
    if (!data) {
        return false;
    }
    _base = static_cast<const unsigned char*>(data);
    _size = std::max(size, 0);
    _position = 0;
    return true;
}

void IO_InputBuffer::Close() {
    _base = nullptr;
    _size = 0;
    _position = 0;
}

int IO_InputBuffer::Read() {
    return _position < _size ? _base[_position++] : -1;
}

int IO_InputBuffer::Read(void* buffer, int count) {
    if (_position >= _size || count <= 0) {
        return 0;
    }
    // At position 8 of 10, a request for 5 copies 2. The check above keeps this count positive, so
    // the cast to an unsigned size is sound.
    const int copied = std::min(count, _size - _position);
    std::memcpy(buffer, _base + _position, static_cast<std::size_t>(copied));
    _position += copied;
    return copied;
}

int IO_InputBuffer::Seek(int offset, int whence) {
    // Held in a wider type so that adding two ints cannot overflow before the clamp. In a block of
    // 10, offset -4 from the end gives 6 and -20 gives 0. A whence other than 1 or 2 counts from
    // the start.
    long long target = offset;
    if (whence == 1) {
        target += _position;
    } else if (whence == 2) {
        target += _size;
    }
    _position = static_cast<int>(std::clamp<long long>(target, 0, _size));
    return _position;
}

bool IO_InputDataStream::Open(IO_InputStream* source) {
    if (!source) {
        return false;
    }
    _source = source;
    return true;
}

int IO_InputDataStream::Read() {
    return _source ? _source->Read() : -1;
}

int IO_InputDataStream::Read(void* buffer, int count) {
    return _source ? _source->Read(buffer, count) : -1;
}

int IO_InputDataStream::Seek(int offset, int whence) {
    return _source ? _source->Seek(offset, whence) : -1;
}

int IO_InputDataStream::GetPosition() {
    return _source ? _source->GetPosition() : -1;
}

int IO_InputDataStream::GetInputSize() {
    return _source ? _source->GetInputSize() : -1;
}

int IO_InputDataStream::ReadByte() {
    const int byte = Read();
    if (byte < 0) {
        throw IO_Exception{kEndOfData};
    }
    return byte;
}

int IO_InputDataStream::ReadShort() {
    // Separate statements fix the order of the two reads, which a single expression would leave
    // open. Bytes 1 and 2 give 258.
    const int high = Read();
    const int low = Read();
    if (high < 0 || low < 0) {
        throw IO_Exception{kEndOfData};
    }
    return (high << 8) | low;
}

std::int32_t IO_InputDataStream::ReadInt() {
    std::uint32_t value = 0;
    bool complete = true;
    for (int index = 0; index < 4; ++index) {
        const int byte = Read();
        complete = complete && byte >= 0;
        // A missing byte is -1 and is masked to 255 here, but the value is then dropped, as
        // complete has become false.
        value = (value << 8) | static_cast<std::uint32_t>(byte & 0xff);
    }
    if (!complete) {
        throw IO_Exception{kEndOfData};
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t IO_InputDataStream::ReadInt64() {
    // Each half goes through the unsigned 32-bit type first; otherwise a low half with its top bit
    // set would be sign-extended and overwrite the high half with ones.
    const auto high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(ReadInt()));
    const auto low = static_cast<std::uint64_t>(static_cast<std::uint32_t>(ReadInt()));
    return static_cast<std::int64_t>((high << 32) | low);
}

void IO_InputDataStream::ReadFull(void* buffer, int count) {
    // Without a source Read gives -1, so this throws even for a count of 0.
    if (Read(buffer, count) != count) {
        throw IO_Exception{kEndOfData};
    }
}
