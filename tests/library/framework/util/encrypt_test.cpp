#include "framework/util/encrypt.h"

#include "framework/util/md5.h"
#include "tests/support/bytes.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

TEST(Md5, GivesTheDigestsOfRfc1321InOnePieceOrMany) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        // Around the length at which the padding needs another block.
        {std::string(55, 'x'), "04364420E25C512FD958A70738AA8F72"},
        {std::string(56, 'x'), "668A72D5BA17F08E62DABCAFAD6DB14B"},
        {std::string(256, 'x'), "C7A139A2B8E92164276F778917BA10B9"},
    };
    for (const auto& [message, expected] : cases) {
        EXPECT_EQ(CMd5Encrypt().hash(message.data(), message.size()), expected);
        for (const std::size_t step : {1, 7, 130}) {
            md5_state state;
            md5_init(&state);
            for (std::size_t offset = 0; offset < message.size(); offset += step) {
                md5_append(&state, &message[offset], std::min(step, message.size() - offset));
                md5_append(&state, nullptr, -1);
            }
            unsigned char digest[16];
            md5_finish(&state, digest);
            EXPECT_EQ(support::toString(digest, 16), support::bytes(expected));
        }
    }
}

TEST(Encrypt, RefusesTooLittleRoomAndNegativeLengths) {
    char out[20] = {};
    int room = 15;
    EXPECT_EQ(CMd5Encrypt().encrypt("abc", 3, out, room), -1);
    EXPECT_EQ(CEncrypt().encrypt(out, 16, out, room), -1);
    EXPECT_EQ(CEncrypt().encrypt("abc", -1, out, room), -1);
    EXPECT_EQ(CEncrypt().decrypt("abc", -1, out, room), -1);
    EXPECT_EQ(room, 15);

    EXPECT_EQ(CAesEncrypt().decrypt("abc", 3, out, room), 3);
    EXPECT_EQ(room, 3);
    EXPECT_STREQ(out, "abc");
}

} // namespace
} // namespace cdf
