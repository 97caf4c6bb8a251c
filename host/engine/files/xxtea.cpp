/*
 * Encrypts and decrypts a string in place as one block of 32-bit words, the last of which holds
 * the byte length of the plain text. Encryption counts its cycles up and walks the words forwards;
 * decryption does both backwards, so that each step finds the neighbours that the matching step
 * had.
 */
#include "engine/files/xxtea.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace eng::xxtea {
namespace {

static_assert(std::endian::native == std::endian::little, "words are copied as they lie in memory");

using Word = std::uint32_t;
constexpr Word kDelta = 0x9E3779B9;

// Bytes, seen as a ring of at least two words.
class Block {
public:
    // Keeps a pointer into the string, which must not be resized while the block is in use.
    Block(std::string& bytes, std::string_view key) : _bytes(bytes.data()), _count(bytes.size() / 4) {
        key.copy(reinterpret_cast<char*>(_key), sizeof _key);
    }

    std::size_t count() const { return _count; }
    // Short texts get more cycles: 2 words take 32, and 53 or more take 6. A count of zero would
    // divide by zero.
    Word cycles() const { return 6 + 52 / _count; }

    Word get(std::size_t index) const {
        Word word;
        std::memcpy(&word, _bytes + 4 * index, 4);
        return word;
    }
    void set(std::size_t index, Word word) { std::memcpy(_bytes + 4 * index, &word, 4); }

    // What a cycle adds to one word; it depends on that word's two neighbours only.
    Word mix(std::size_t index, Word sum) const {
        const Word before = get(index == 0 ? _count - 1 : index - 1);
        const Word after = get(index + 1 == _count ? 0 : index + 1);
        return ((before >> 5 ^ after << 2) + (after >> 3 ^ before << 4)) ^
               ((sum ^ after) + (_key[(index ^ sum >> 2) & 3] ^ before));
    }

private:
    char* const _bytes;
    const std::size_t _count;
    Word _key[4] = {};
};

} // namespace

std::string encrypt(std::string_view plain, std::string_view key) {
    std::string bytes(plain);
    if (plain.empty()) {
        return bytes;
    }
    // Rounds up to whole words, padded with zeros, and adds the length word: 5 bytes become 12,
    // and 1 byte becomes 8.
    bytes.resize((plain.size() + 3) / 4 * 4 + 4);
    Block block(bytes, key);
    block.set(block.count() - 1, plain.size());
    for (Word cycle = 1; cycle <= block.cycles(); ++cycle) {
        for (std::size_t index = 0; index < block.count(); ++index) {
            // The product wraps at 32 bits, so decryption gets the same sum from the cycle number
            // alone.
            block.set(index, block.get(index) + block.mix(index, cycle * kDelta));
        }
    }
    return bytes;
}

std::optional<std::string> decrypt(std::string cipher, std::string_view key) {
    if (cipher.size() < 8 || cipher.size() % 4 != 0) {
        return std::nullopt;
    }
    Block block(cipher, key);
    for (Word cycle = block.cycles(); cycle > 0; --cycle) {
        for (std::size_t index = block.count(); index-- > 0;) {
            block.set(index, block.get(index) - block.mix(index, cycle * kDelta));
        }
    }
    const std::size_t length = block.get(block.count() - 1);
    // Padding is at most 3 bytes, so a cipher of 12 bytes can only state 5 to 8.
    if (length < cipher.size() - 7 || length > cipher.size() - 4) {
        return std::nullopt;
    }
    cipher.resize(length);
    return cipher;
}

} // namespace eng::xxtea
