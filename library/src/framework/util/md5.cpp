#include "framework/util/md5.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

static_assert(std::endian::native == std::endian::little, "words are copied as they lie in memory");

constexpr int kBlockSize = 64;

// floor(2^32 * |sin(step + 1)|)
constexpr std::uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Each step waits for `b`, the result of the one before, so the terms are ordered to use it last.
template <int Step>
[[gnu::always_inline]] inline void runStep(std::uint32_t (&words)[4], const unsigned char* block) {
    constexpr int kRound = Step / 16;
    constexpr std::size_t kInput[] = {Step % 16, (5 * Step + 1) % 16, (3 * Step + 5) % 16, 7 * Step % 16};
    std::uint32_t& a = words[(64 - Step) % 4];
    const std::uint32_t b = words[(65 - Step) % 4];
    const std::uint32_t c = words[(66 - Step) % 4];
    const std::uint32_t d = words[(67 - Step) % 4];

    std::uint32_t input;
    std::memcpy(&input, block + 4 * kInput[kRound], sizeof input);
    a += input + kSines[Step];
    if constexpr (kRound == 0) {
        a += d ^ (b & (c ^ d));
    } else if constexpr (kRound == 1) {
        a += c & ~d;
        a += b & d;
    } else if constexpr (kRound == 2) {
        a += b ^ (c ^ d);
    } else {
        a += c ^ (b | ~d);
    }
    a = b + std::rotl(a, kShifts[kRound][Step % 4]);
}

template <int... Steps>
void runSteps(md5_state* state, const unsigned char* block, std::integer_sequence<int, Steps...>) {
    std::uint32_t words[4] = {state->abcd[0], state->abcd[1], state->abcd[2], state->abcd[3]};
    (runStep<Steps>(words, block), ...);
    for (int index = 0; index < 4; ++index) {
        state->abcd[index] += words[index];
    }
}

void transform(md5_state* state, const unsigned char* block) {
    runSteps(state, block, std::make_integer_sequence<int, 64>());
}

} // namespace

void md5_init(md5_state* state) {
    *state = {0, {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}, {}};
}

void md5_append(md5_state* state, const void* data, int count) {
    if (count <= 0) {
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    const int pending = static_cast<int>(state->bitCount / 8 % kBlockSize);
    state->bitCount += static_cast<std::uint64_t>(count) * 8;

    if (pending > 0) {
        const int taken = std::min(count, kBlockSize - pending);
        std::memcpy(state->pending + pending, bytes, taken);
        if (pending + taken < kBlockSize) {
            return;
        }
        transform(state, state->pending);
        bytes += taken;
        count -= taken;
    }
    for (; count >= kBlockSize; bytes += kBlockSize, count -= kBlockSize) {
        transform(state, bytes);
    }
    std::memcpy(state->pending, bytes, count);
}

void md5_finish(md5_state* state, unsigned char digest[16]) {
    static constexpr unsigned char kPadding[kBlockSize] = {0x80};
    const std::uint64_t bitCount = state->bitCount;
    md5_append(state, kPadding, static_cast<int>((55 - bitCount / 8) % kBlockSize) + 1);
    md5_append(state, &bitCount, sizeof bitCount);
    std::memcpy(digest, state->abcd, sizeof state->abcd);
}
