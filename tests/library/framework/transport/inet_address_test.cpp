#include "framework/transport/inet_address.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

TEST(InetAddress, SplitsWithoutALookUpAndCopiesOnlyTheNumbers) {
    SInetAddress address;
    address.strFromString("host:80:81");
    address.strFromString("other");
    EXPECT_EQ(address.getIpStr(), "other");
    EXPECT_EQ(address.getPortStr(), "80:81");
    EXPECT_EQ(address.toString(), "0.0.0.0:0");
    EXPECT_NE(SInetAddress(address), address);
}

TEST(InetAddress, LooksUpAnIpv4AddressOrGivesZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"200.1.2.3:8001", "200.1.2.3:8001"},
        // An empty host gives the loopback addresses, IPv6 first where there is one.
        {":80", "127.0.0.1:80"},
        {"127.0.0.1:no-such-service", "0.0.0.0:0"},
        // A look-up keeps the low 16 bits of a port's number; one past the last port is no port.
        {"127.0.0.1:65535", "127.0.0.1:65535"},
        {"127.0.0.1: +00065535", "127.0.0.1:65535"},
        {"127.0.0.1:65536", "0.0.0.0:0"},
        {"127.0.0.1:99999", "0.0.0.0:0"},
        {"127.0.0.1:000004294967377", "0.0.0.0:0"},
    };
    for (const auto& [text, expected] : cases) {
        SInetAddress address("1.1.1.1:1");
        address.fromString(text);
        EXPECT_EQ(address.toString(), expected);
    }
    EXPECT_LT(SInetAddress("10.0.0.1:9"), SInetAddress("200.0.0.1:1"));
}

} // namespace
} // namespace cdf
