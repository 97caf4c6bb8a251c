#include "app/packs/zip_cipher.h"

#include <zlib.h>

#include <random>

namespace {

constexpr std::uint32_t kMultiplier = 134775813;

std::uint32_t crcStep(std::uint32_t crc, unsigned char byte) {
    return static_cast<std::uint32_t>(get_crc_table()[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
}

} // namespace

ZipCipher::ZipCipher(const std::string& password) {
    for (const char byte : password) {
        update(static_cast<unsigned char>(byte));
    }
}

unsigned char ZipCipher::nextMask() const {
    const std::uint32_t temp = (_keys[2] | 2) & 0xFFFF;
    return static_cast<unsigned char>((temp * (temp ^ 1)) >> 8);
}

void ZipCipher::update(unsigned char plain) {
    _keys[0] = crcStep(_keys[0], plain);
    _keys[1] = (_keys[1] + (_keys[0] & 0xFF)) * kMultiplier + 1;
    _keys[2] = crcStep(_keys[2], static_cast<unsigned char>(_keys[1] >> 24));
}

unsigned char ZipCipher::decrypt(unsigned char byte) {
    const auto plain = static_cast<unsigned char>(byte ^ nextMask());
    update(plain);
    return plain;
}

unsigned char ZipCipher::encrypt(unsigned char byte) {
    const auto cipher = static_cast<unsigned char>(byte ^ nextMask());
    update(byte);
    return cipher;
}

std::string ZipCipher::encryptHead(std::uint32_t crc) {
    std::random_device random;
    std::string head(kHeadSize, '\0');
    for (std::size_t index = 0; index < kHeadSize; ++index) {
        const auto plain = index == kHeadSize - 2   ? static_cast<unsigned char>(crc >> 16)
                           : index == kHeadSize - 1 ? static_cast<unsigned char>(crc >> 24)
                                                    : static_cast<unsigned char>(random());
        head[index] = static_cast<char>(encrypt(plain));
    }
    return head;
}
