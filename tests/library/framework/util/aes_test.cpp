#include "framework/util/aes.h"

#include "tests/support/bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace support;

unsigned char* raw(std::string& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

// One direction of CBC, in place, starting from the vector of NIST SP 800-38A.
struct Cipher {
    Cipher(std::string key, bool encrypting) : encrypt(encrypting) {
        const auto setKey = encrypt ? aes_set_encrypt_key : aes_set_decrypt_key;
        EXPECT_EQ(setKey(raw(key), key.size() * 8, &schedule), 0);
    }

    std::string run(std::string data, std::size_t length) {
        aes_cbc_encrypt(raw(data), raw(data), length, &schedule, raw(chain), encrypt);
        return data;
    }

    bool encrypt;
    AES_KEY schedule;
    std::string chain = bytes("000102030405060708090a0b0c0d0e0f");
};

const std::string kKey128 = bytes("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kPlain = bytes("6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710");

TEST(Aes, GivesTheCbcVectorsOfNistSp80038a) {
    const std::pair<std::string, const char*> cases[] = {
        {kKey128, "7649abac8119b246cee98e9b12e9197d 5086cb9b507219ee95db113a917678b2"
                  "73bed6b8e3c1743b7116e69e22229516 3ff1caa1681fac09120eca307586e1a7"},
        {bytes("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b"),
         "4f021db243bc633d7178183a9fa071e8 b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e0 08b0e27988598881d920a9e64f5615cd"},
        {bytes("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
         "f58c4c04d6e5f1ba779eabfb5f7bfbd6 9cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461 b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& [key, expected] : cases) {
        Cipher encryption(key, true);
        const std::string head = encryption.run(kPlain.substr(0, 16), 16);
        EXPECT_EQ(head + encryption.run(kPlain.substr(16), 48), bytes(expected));
        EXPECT_EQ(Cipher(key, false).run(bytes(expected), 64), kPlain);
    }
}

TEST(Aes, PadsAPartialBlockWithZeros) {
    const std::string padded = kPlain.substr(0, 20) + std::string(12, '\0');
    const std::string cipher = Cipher(kKey128, true).run(kPlain.substr(0, 32), 20);
    EXPECT_EQ(cipher, Cipher(kKey128, true).run(padded, 32));

    Cipher decryption(kKey128, false);
    EXPECT_EQ(decryption.run(cipher, 20), kPlain.substr(0, 20) + cipher.substr(20));
    EXPECT_EQ(decryption.chain, cipher.substr(16));
}

TEST(Aes, RefusesBadKeys) {
    AES_KEY schedule;
    const unsigned char key[32] = {};
    EXPECT_EQ(aes_set_encrypt_key(nullptr, 128, &schedule), -1);
    EXPECT_EQ(aes_set_decrypt_key(key, 128, nullptr), -1);
    EXPECT_EQ(aes_set_decrypt_key(key, 129, &schedule), -2);
}

} // namespace
