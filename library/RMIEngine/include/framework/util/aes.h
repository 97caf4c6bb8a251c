#pragma once

#include <cstddef>
#include <cstdint>

// AES (FIPS-197) and its CBC mode. In every function the input and the output may be the same memory.

// A key schedule, for one direction.
struct aes_key_st {
    std::uint32_t roundKeys[60];
    int rounds;
};
using AES_KEY = aes_key_st;

// 0 on success, -1 for a null argument, -2 unless the key has 128, 192 or 256 bits.
int aes_set_encrypt_key(const unsigned char* key, int bits, aes_key_st* schedule);
int aes_set_decrypt_key(const unsigned char* key, int bits, aes_key_st* schedule);

void aes_encrypt(const unsigned char in[16], unsigned char out[16], const aes_key_st* schedule);
void aes_decrypt(const unsigned char in[16], unsigned char out[16], const aes_key_st* schedule);

using block128_function = void (*)(const unsigned char in[16], unsigned char out[16], const void* key);

// The cipher text is always whole blocks, whatever the length: encryption pads with zeros and writes
// the whole last block, decryption reads it. The chaining vector is updated, so a later call goes on.
void crypto_cbc128_encrypt(const unsigned char* in, unsigned char* out, std::size_t length, const void* key,
                           unsigned char chain[16], block128_function function);
void crypto_cbc128_decrypt(const unsigned char* in, unsigned char* out, std::size_t length, const void* key,
                           unsigned char chain[16], block128_function function);
// Decrypts if `encrypt` is 0. The schedule must be the one for that direction.
void aes_cbc_encrypt(const unsigned char* in, unsigned char* out, std::size_t length,
                     const aes_key_st* schedule, unsigned char chain[16], int encrypt);
