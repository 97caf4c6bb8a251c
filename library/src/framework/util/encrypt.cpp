#include "framework/util/encrypt.h"

#include "framework/util/md5.h"
#include "framework/util/str_fun.h"

#include <cstring>

namespace cdf {
namespace {

constexpr int kDigestSize = 16;

int copyThrough(const void* in, int inLength, void* out, int& outLength) {
    if (inLength < 0 || outLength < inLength) {
        return -1;
    }
    if (inLength > 0) {
        std::memmove(out, in, inLength);
    }
    return outLength = inLength;
}

} // namespace

int CEncrypt::encrypt(const void* in, int inLength, void* out, int& outLength) {
    return copyThrough(in, inLength, out, outLength);
}

int CEncrypt::decrypt(const void* in, int inLength, void* out, int& outLength) {
    return copyThrough(in, inLength, out, outLength);
}

int CMd5Encrypt::encrypt(const void* in, int inLength, void* out, int& outLength) {
    if (outLength < kDigestSize) {
        return -1;
    }
    md5_state state;
    md5_init(&state);
    md5_append(&state, in, inLength);
    md5_finish(&state, static_cast<unsigned char*>(out));
    return outLength = kDigestSize;
}

std::string CMd5Encrypt::hash(const char* data, int length) {
    unsigned char digest[kDigestSize] = {};
    int size = kDigestSize;
    encrypt(data, length, digest, size);
    return CStrFun::str_to_hex(digest, size);
}

} // namespace cdf
