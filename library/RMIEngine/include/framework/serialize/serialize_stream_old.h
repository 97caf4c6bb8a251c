#pragma once

#include "framework/serialize/bytes_buffer_old.h"
#include "framework/serialize/stream_base.h"

#include <vector>

namespace cdf {

// The stream of script packs: the plain encoding of CSerializeStream, without its UTF-8 check.
// Nothing throws. From the first failure on, hasFailed() is true and every read gives zero or an
// empty value, so a caller may read a whole list and test once.
class CSerializeStream_old : public CStreamBase<CBytesBuffer_old> {
public:
    using CStreamBase::CStreamBase;

    void write(unsigned char value) { append(&value, sizeof value); }
    void write(int value) { append(&value, sizeof value); }
    void writeSize(unsigned int size) { appendSize(size); }
    void writeSize(int size) { appendSize(size); }
    void write(const std::string& text);
    void write(const std::vector<unsigned char>& values);
    void write(const std::vector<int>& values);
    void write(const std::vector<std::string>& texts);

    void read(unsigned char& value);
    void read(int& value);
    void readSize(unsigned int& size);
    void readSize(int& size);
    void read(std::string& text);
    void read(std::vector<unsigned char>& values);
    void read(std::vector<std::string>& texts);

    void startSeq(int count, int minSize);
    void endSeq(int count);

    void clear() override;

private:
    template <class Container>
    void writeBlock(const Container& values);
    template <class Container>
    void readBytes(Container& bytes);
    template <class T>
    T readValue();
    bool consume(std::int64_t count);

    std::vector<SeqData> _seqStack;
};

} // namespace cdf
