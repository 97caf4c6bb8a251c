#pragma once

#include <cstdint>

// Byte sources and a big-endian typed reader over them, for the sprite-animation files. The caller owns
// every object and every block of bytes. Single-threaded; reading allocates nothing.

// What the typed reads throw. Code -1: the data ended before the value was complete.
struct IO_Exception {
    int code;
};

// A source of bytes. The defaults build everything on Read() and Seek().
class IO_InputStream {
public:
    virtual ~IO_InputStream() = default;

    // The next byte as 0..255, or -1 at the end.
    virtual int Read() = 0;
    // Up to `count` bytes; the number copied.
    virtual int Read(void* buffer, int count);
    // The next byte without consuming it, or -1.
    virtual int PeekRead();
    virtual int PeekRead(void* buffer, int count);
    // Whence 0 from the start, 1 from the position, 2 from the end. The new position, or -1 for a
    // source that cannot seek.
    virtual int Seek(int offset, int whence);
    // -1 when unknown.
    virtual int GetPosition();
    virtual int GetInputSize();
    int Skip(int count) { return Seek(count, 1); }
};

// Reads a block of memory that it does not own.
class IO_InputBuffer : public IO_InputStream {
public:
    ~IO_InputBuffer() override { Close(); }

    // False, and nothing changes, for null data.
    bool Open(const void* data, int size);
    void Close();

    int Read() override;
    int Read(void* buffer, int count) override;
    // The target is held to 0..size.
    int Seek(int offset, int whence) override;
    int GetPosition() override { return _position; }
    int GetInputSize() override { return _size; }
    const unsigned char* GetBase() const { return _base; }
    const unsigned char* GetBuffer() const { return _base ? _base + _position : nullptr; }

private:
    const unsigned char* _base = nullptr;
    int _size = 0;
    int _position = 0;
};

// Big-endian values from another stream, which it never deletes. The typed reads throw IO_Exception with
// code -1 when the data ends inside a value, after consuming what there was.
class IO_InputDataStream : public IO_InputStream {
public:
    ~IO_InputDataStream() override { Close(); }

    // False for a null source.
    bool Open(IO_InputStream* source);
    void Close() { _source = nullptr; }

    // Without a source these give -1.
    int Read() override;
    // Never throws; a short read leaves the rest of the buffer as it was.
    int Read(void* buffer, int count) override;
    int Seek(int offset, int whence) override;
    int GetPosition() override;
    int GetInputSize() override;

    // 0..255; sign-extend it for a signed byte.
    int ReadByte();
    // 0..65535, high byte first; sign-extend it for a signed value. Both bytes are always read.
    int ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadInt64();
    // Throws unless exactly `count` bytes arrive.
    void ReadFull(void* buffer, int count);

private:
    IO_InputStream* _source = nullptr;
};
