#pragma once

#include <array>
#include <cstdint>
#include <string>

// The traditional encryption of zip entries. Its keys follow the plaintext, so one object serves one
// direction of one entry.
class ZipCipher {
public:
    // The bytes ahead of an entry's data: ten random ones, then the two high bytes of its CRC.
    static constexpr std::size_t kHeadSize = 12;

    explicit ZipCipher(const std::string& password);

    unsigned char decrypt(unsigned char byte);
    unsigned char encrypt(unsigned char byte);
    // The enciphered head of an entry with that CRC.
    std::string encryptHead(std::uint32_t crc);

private:
    unsigned char nextMask() const;
    void update(unsigned char plain);

    std::array<std::uint32_t, 3> _keys{0x12345678, 0x23456789, 0x34567890};
};
