#pragma once

#include <cstdint>

// MD5 (RFC 1321). Call md5_init, md5_append any number of times, then md5_finish once.
struct md5_state {
    std::uint64_t bitCount;
    std::uint32_t abcd[4];
    unsigned char pending[64];
};

void md5_init(md5_state* state);
// A count of 0 or less does nothing.
void md5_append(md5_state* state, const void* data, int count);
void md5_finish(md5_state* state, unsigned char digest[16]);
