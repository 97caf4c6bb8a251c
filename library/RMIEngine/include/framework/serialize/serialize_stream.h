#pragma once

#include "framework/serialize/stream_base.h"
#include "framework/util/bytes_buffer.h"

#include <vector>

namespace cdf {

class CDateTime;

class CSerializeException : public CException {
public:
    explicit CSerializeException(const char* text) : CException(text, ExceptionCodeSerialize) {}
};

// The check that string reads apply. Peers depend on its exact rule: it refuses four-byte sequences,
// and accepts overlong forms, surrogates and a sequence cut off by the end of the text.
bool isutf8(const char* text, int length);

// The encoder and decoder of everything that crosses the wire; see docs/serialize-stream.md.
// A read past the end throws CSerializeException and leaves the stream fit only for reset().
class CSerializeStream : public CStreamBase<CBytesBuffer> {
public:
    using CStreamBase::CStreamBase;

    // Also forgets the flags and turns bit marking off.
    void clear() override;

    // Throws the short-read exception unless that many bytes are left.
    void checkReadLength(std::int64_t count, const char* what, const char* file = nullptr,
                         int line = 0) const;

    // Generated code calls these around sequences; the format has nothing for them to do.
    void startSeq(int /*count*/, int /*minSize*/) {}
    void endSeq(int /*count*/) {}
    void endElement() {}

    // With marking on, every scalar and size costs one flag bit. Writer and reader must switch at the
    // same point of the value sequence.
    void setUseBitMark(bool on) { _useBitMark = on; }
    // A set bit means "zero": the value is then absent from the data. Servers rely on this.
    void markBitFlag(bool bit);
    // False once the flags are used up.
    bool readBitFlag();
    // The flag bits that reads have not taken yet; 0 with marking off. Every marked value takes a bit or
    // a byte, so with getBytesLeft() it bounds how many values the rest of a marked body holds.
    int getFlagBitsLeft() const;
    const unsigned char* getFlagData() const { return _flags.getData(); }
    int getFlagDataSize() const { return _flags.getDataSize(); }

    // Completes the flags. Write nothing more until the stream is cleared.
    void perpareAppendTo();
    // Takes the flag section off the front of a framed stream.
    void parpareToRead();
    // Lets the marked values written so far be read from this same stream.
    void prepareToReadBack();
    // Appends what has not been read of another stream, flag bits included.
    void appendUnread(const CSerializeStream& source);

    void write(unsigned char value);
    void write(bool value);
    void write(short value);
    void write(int value);
    void write(long value);
    void write(long long value);
    void write(float value);
    void write(double value);
    void writeSize(unsigned int size);
    void writeSize(int size) { writeSize(static_cast<unsigned int>(size)); }
    void write(const std::string& text);
    void write(const char* text) { write(std::string(text)); }
    void write(const std::wstring& text);
    void write(const wchar_t* text) { write(std::wstring(text)); }
    void write(const CException& exception);
    // Whole seconds, in 32 bits.
    void write(const CDateTime& time);
    void write(const std::vector<unsigned char>& values);
    void write(const std::vector<bool>& values);
    void write(const std::vector<short>& values);
    void write(const std::vector<int>& values);
    void write(const std::vector<long>& values);
    void write(const std::vector<long long>& values);
    void write(const std::vector<float>& values);
    void write(const std::vector<double>& values);
    void write(const std::vector<std::string>& texts);
    void write(const std::vector<std::wstring>& texts);
    void write(const std::vector<CDateTime>& times);
    // These would silently become an int and a bool.
    void write(char) = delete;
    void write(const void*) = delete;

    void read(unsigned char& value);
    void read(bool& value);
    void read(short& value);
    void read(int& value);
    void read(long& value);
    void read(long long& value);
    void read(float& value);
    void read(double& value);
    void readSize(unsigned int& size);
    // A hostile size reads as negative here; bound it before use.
    void readSize(int& size) { readSize(reinterpret_cast<unsigned int&>(size)); }
    void read(std::string& text);
    void read(std::wstring& text);
    void read(CException& exception);
    // A time before the epoch reads as the epoch; in a vector it stays as it is.
    void read(CDateTime& time);
    void read(std::vector<unsigned char>& values);
    void read(std::vector<bool>& values);
    void read(std::vector<short>& values);
    void read(std::vector<int>& values);
    void read(std::vector<long>& values);
    void read(std::vector<long long>& values);
    void read(std::vector<float>& values);
    void read(std::vector<double>& values);
    void read(std::vector<std::string>& texts);
    void read(std::vector<std::wstring>& texts);
    void read(std::vector<CDateTime>& times);

private:
    static constexpr unsigned char kFirstFlag = 0x80;

    bool markIfZero(bool isZero);
    void recordFlag(bool bit);
    void rewindFlags();
    const unsigned char* take(std::int64_t count, const char* what);

    template <class T>
    void writeScalar(T value);
    template <class Container>
    void writeBlock(const Container& values);
    template <class T>
    T readPlain();
    template <class T>
    T readScalar();
    template <class Container>
    void readBlock(Container& values, const char* what);

    CBytesBuffer _flags;
    bool _useBitMark = false;
    // Whether the three fields below point at the next flag to read, or at the next to write.
    bool _readingFlags = false;
    int _flagIndex = 0;
    unsigned char _flagByte = 0;
    unsigned char _flagMask = kFirstFlag;
};

using PooledStream = CAutoPoolObject<CSerializeStream, CLightLock>;

class CSerializeHelper {
public:
    // Appends the framed form of the source (flag count, flags, data) to a stream with marking off.
    static void appendTo(CSerializeStream& source, CSerializeStream& target);
    // The framed form of the source, in a stream of the pool.
    static PooledStream frame(CSerializeStream& source);
};

} // namespace cdf
