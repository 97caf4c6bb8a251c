#pragma once

#include <string>

namespace cdf {

// Transforms one buffer into another; this base copies. `outLength` is the room on entry and the number
// of bytes written on success, which is also the result. -1 means failure, with nothing changed.
class CEncrypt {
public:
    virtual ~CEncrypt() = default;

    virtual int encrypt(const void* in, int inLength, void* out, int& outLength);
    virtual int decrypt(const void* in, int inLength, void* out, int& outLength);
    virtual int loadKey(int /*kind*/, const void* /*key*/, int /*length*/) { return 0; }
};

class CMd5Encrypt : public CEncrypt {
public:
    // Writes the 16 bytes of the digest.
    int encrypt(const void* in, int inLength, void* out, int& outLength) override;
    // The digest in upper-case hexadecimal.
    std::string hash(const char* data, int length);
};

// Writes nothing. The cipher itself is in aes.h.
class CAesEncrypt : public CEncrypt {
public:
    int encrypt(const void*, int, void*, int&) override { return 0; }
};

// Writes nothing. The frame protocols call zlib themselves.
class CZLibEncode {
public:
    virtual ~CZLibEncode() = default;

    virtual int encode(const void*, int, void*, int&) { return 0; }
    virtual int decode(const void*, int, void*, int&) { return 0; }
};

} // namespace cdf
