#include "framework/util/aes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

using Word = std::uint32_t;
using State = std::array<Word, 4>;
constexpr std::size_t kBlockSize = 16;

// Multiplication in GF(2^8).
constexpr Word multiply(Word left, Word right) {
    Word product = 0;
    for (; right != 0; right >>= 1) {
        product ^= (right & 1) * left;
        left = left << 1 ^ (left >> 7) * 0x11B;
    }
    return product;
}

// One direction of the cipher: its S-box, and that combined with its column mix for each byte position.
struct STables {
    unsigned char box[256];
    Word mixed[4][256];

    constexpr void mixWith(const State& factors) {
        for (int value = 0; value < 256; ++value) {
            Word column = 0;
            for (const Word factor : factors) {
                column = column << 8 | multiply(box[value], factor);
            }
            for (int row = 0; row < 4; ++row) {
                mixed[row][value] = std::rotr(column, 8 * row);
            }
        }
    }
};

constexpr STables kEncryption = [] {
    STables tables{};
    tables.box[0] = 0x63;
    // The powers of 3 are all the non-zero elements, and those of 0xF6 their inverses.
    Word element = 1;
    unsigned char inverse = 1;
    for (int power = 0; power < 255; ++power) {
        tables.box[element] = inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^
                              std::rotl(inverse, 3) ^ std::rotl(inverse, 4) ^ 0x63;
        element = multiply(element, 3);
        inverse = multiply(inverse, 0xF6);
    }
    tables.mixWith({2, 1, 1, 3});
    return tables;
}();

constexpr STables kDecryption = [] {
    STables tables{};
    for (int value = 0; value < 256; ++value) {
        tables.box[kEncryption.box[value]] = value;
    }
    tables.mixWith({14, 9, 13, 11});
    return tables;
}();

// Row 0 is the most significant byte.
constexpr unsigned char byteAt(Word word, int row) {
    return word >> (24 - 8 * row);
}

Word loadWord(const unsigned char* bytes) {
    return Word{bytes[0]} << 24 | Word{bytes[1]} << 16 | Word{bytes[2]} << 8 | bytes[3];
}

// These two take one row from each of four words.
Word substitute(const STables& tables, Word first, Word second, Word third, Word fourth) {
    const unsigned char bytes[] = {tables.box[byteAt(first, 0)], tables.box[byteAt(second, 1)],
                                   tables.box[byteAt(third, 2)], tables.box[byteAt(fourth, 3)]};
    return loadWord(bytes);
}

Word substituteAndMix(const STables& tables, Word first, Word second, Word third, Word fourth) {
    return tables.mixed[0][byteAt(first, 0)] ^ tables.mixed[1][byteAt(second, 1)] ^
           tables.mixed[2][byteAt(third, 2)] ^ tables.mixed[3][byteAt(fourth, 3)];
}

Word substituteWord(Word word) {
    return substitute(kEncryption, word, word, word, word);
}

// Row r of a column comes from the column r * Shift further on.
template <int Shift, auto combine>
State runRound(const STables& tables, const State& state, const Word* key) {
    const auto column = [&](int index) {
        return key[index] ^ combine(tables, state[index], state[(index + Shift) % 4],
                                    state[(index + 2 * Shift) % 4], state[(index + 3 * Shift) % 4]);
    };
    return {column(0), column(1), column(2), column(3)};
}

template <int Shift>
void runCipher(const STables& tables, const unsigned char* in, unsigned char* out,
               const aes_key_st& schedule) {
    const Word* key = schedule.roundKeys;
    State state;
    for (std::size_t column = 0; column < 4; ++column) {
        state[column] = loadWord(in + 4 * column) ^ *key++;
    }
    for (int round = 1; round < schedule.rounds; ++round, key += 4) {
        state = runRound<Shift, substituteAndMix>(tables, state, key);
    }
    for (const Word word : runRound<Shift, substitute>(tables, state, key)) {
        for (int row = 0; row < 4; ++row) {
            *out++ = byteAt(word, row);
        }
    }
}

// A block, for chaining by whole words at any alignment.
struct SBlock {
    std::uint64_t halves[2] = {};

    SBlock(const unsigned char* source, std::size_t count) { std::memcpy(halves, source, count); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(halves); }
    void operator^=(const SBlock& other) {
        halves[0] ^= other.halves[0];
        halves[1] ^= other.halves[1];
    }
};

template <auto cipher>
void withSchedule(const unsigned char* in, unsigned char* out, const void* key) {
    cipher(in, out, static_cast<const aes_key_st*>(key));
}

} // namespace

int aes_set_encrypt_key(const unsigned char* key, int bits, aes_key_st* schedule) {
    if (!key || !schedule) {
        return -1;
    }
    if (bits != 128 && bits != 192 && bits != 256) {
        return -2;
    }
    const int keyWords = bits / 32;
    schedule->rounds = keyWords + 6;
    Word* words = schedule->roundKeys;
    for (int index = 0; index < keyWords; ++index, key += 4) {
        words[index] = loadWord(key);
    }
    Word roundConstant = 1;
    for (int index = keyWords; index < 4 * (schedule->rounds + 1); ++index) {
        Word word = words[index - 1];
        if (index % keyWords == 0) {
            word = substituteWord(std::rotl(word, 8)) ^ roundConstant << 24;
            roundConstant = multiply(roundConstant, 2);
        } else if (keyWords == 8 && index % keyWords == 4) {
            word = substituteWord(word);
        }
        words[index] = words[index - keyWords] ^ word;
    }
    return 0;
}

int aes_set_decrypt_key(const unsigned char* key, int bits, aes_key_st* schedule) {
    if (const int failure = aes_set_encrypt_key(key, bits, schedule)) {
        return failure;
    }
    Word* words = schedule->roundKeys;
    const int lastKey = 4 * schedule->rounds;
    for (int front = 0, back = lastKey; front < back; front += 4, back -= 4) {
        std::swap_ranges(words + front, words + front + 4, words + back);
    }
    // The inverse column mix alone: the S-box undoes the inverse S-box that is built into the tables.
    for (int index = 4; index < lastKey; ++index) {
        const Word word = substituteWord(words[index]);
        words[index] = substituteAndMix(kDecryption, word, word, word, word);
    }
    return 0;
}

void aes_encrypt(const unsigned char in[16], unsigned char out[16], const aes_key_st* schedule) {
    runCipher<1>(kEncryption, in, out, *schedule);
}

void aes_decrypt(const unsigned char in[16], unsigned char out[16], const aes_key_st* schedule) {
    runCipher<3>(kDecryption, in, out, *schedule);
}

void crypto_cbc128_encrypt(const unsigned char* in, unsigned char* out, std::size_t length, const void* key,
                           unsigned char chain[16], block128_function function) {
    for (std::size_t offset = 0; offset < length; offset += kBlockSize) {
        SBlock block(in + offset, std::min(kBlockSize, length - offset));
        block ^= SBlock(chain, kBlockSize);
        function(block.bytes(), out + offset, key);
        std::memcpy(chain, out + offset, kBlockSize);
    }
}

void crypto_cbc128_decrypt(const unsigned char* in, unsigned char* out, std::size_t length, const void* key,
                           unsigned char chain[16], block128_function function) {
    for (std::size_t offset = 0; offset < length; offset += kBlockSize) {
        SBlock cipher(in + offset, kBlockSize);
        SBlock plain = cipher;
        function(cipher.bytes(), plain.bytes(), key);
        plain ^= SBlock(chain, kBlockSize);
        std::memcpy(out + offset, plain.bytes(), std::min(kBlockSize, length - offset));
        std::memcpy(chain, cipher.bytes(), kBlockSize);
    }
}

void aes_cbc_encrypt(const unsigned char* in, unsigned char* out, std::size_t length,
                     const aes_key_st* schedule, unsigned char chain[16], int encrypt) {
    if (encrypt) {
        crypto_cbc128_encrypt(in, out, length, schedule, chain, withSchedule<aes_encrypt>);
    } else {
        crypto_cbc128_decrypt(in, out, length, schedule, chain, withSchedule<aes_decrypt>);
    }
}
