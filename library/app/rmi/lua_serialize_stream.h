#pragma once

#include "framework/serialize/serialize_stream.h"

// The stream through which scripts write the arguments of calls, and read replies and pushes. Writes go to
// its own buffer, which sending does not reset. Reads come from the stream being delivered, and give zeros
// at any other time; one past its end throws code 10008. Main thread.
class CLuaCdeSerializestream : public cdf::CSerializeStream {
public:
    // While it lives, reads of the shared stream come from `source`. It resets the shared stream first, and
    // at its end reads give zeros again.
    class Delivery {
    public:
        explicit Delivery(cdf::CSerializeStream* source) {
            sharedJSCdeSerializestream(true)->_readSource = source;
        }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery() { sharedJSCdeSerializestream(false)->_readSource = nullptr; }
    };

    // A reset also turns bit marking off, and ends the reading of a delivery.
    static CLuaCdeSerializestream* sharedJSCdeSerializestream(bool reset);
    // Fills the shared stream with a file. Null, changing nothing, if that cannot be read.
    CLuaCdeSerializestream* readBin(const std::string& path);

    // For the read source too.
    void setUseBitMark(bool on);

    // The first four write the low bits of their number.
    void writeByte(long long value) { write(static_cast<unsigned char>(value)); }
    void writeShort(long long value) { write(static_cast<short>(value)); }
    void writeInt(long long value) { write(static_cast<int>(value)); }
    void writeDate(long long seconds) { writeInt(seconds); }
    // The whole part, or the nearest value that fits; 0 for NaN.
    void writeLong64(double value);
    void writeBool(bool value) { write(value); }
    void writeFloat(float value) { write(value); }
    void writeDouble(double value) { write(value); }
    void writeString(const std::string& text) { write(text); }
    void writeWString(const std::wstring& text) { write(text); }
    void writeException(const std::string& message, int code);

    unsigned char readByte() { return readFromSource<unsigned char>(); }
    bool readBool() { return readFromSource<bool>(); }
    short readShort() { return readFromSource<short>(); }
    int readInt() { return readFromSource<int>(); }
    int readDate() { return readInt(); }
    double readLong64() { return static_cast<double>(readFromSource<long long>()); }
    float readFloat() { return readFromSource<float>(); }
    double readDouble() { return readFromSource<double>(); }
    std::string readString() { return readFromSource<std::string>(); }
    std::wstring readWString() { return readFromSource<std::wstring>(); }
    int readSize();
    // Unlike the others, from the stream's own buffer.
    void readException(std::string& message, int& code);

private:
    template <class T>
    T readFromSource() {
        T value{};
        if (_readSource) {
            _readSource->read(value);
        }
        return value;
    }

    cdf::CSerializeStream* _readSource = nullptr;
};
