#pragma once

#include "tests/support/bytes.h"
#include "tests/support/network.h"
#include "tests/support/rmi_peers.h"

#include <gmock/gmock.h>

namespace support {

inline const std::string kTimedOut = "20003 CTimeOutException";
inline const std::string kNotConnected = "20004 CConnectionNotConnectException";
inline const std::string kClosed = "20005 CConnectionClosedException";
inline const std::string kNotWritten = "20006 CConnectionWriteException";

// The record of call(session, kEcho), and a reply to it that reads as "ok <id> ".
inline std::string echoCall(int messageId) {
    return bytes("01 c0 00") + littleEndian(messageId) + bytes("01 0a00");
}
inline std::string echoReply(int messageId) {
    return bytes("01 40 01") + littleEndian(messageId) + bytes("00") + littleEndian(messageId);
}

class NetworkTest : public testing::Test, public Network {
protected:
    void expectBytes(RawSocket& peer, const std::string& expected) {
        EXPECT_EQ(hex(receive(peer, expected.size())), hex(expected));
    }

    Texts endingsOf(const cdf::CHandle<Call>& pending) {
        runUntil([&] { return !pending->endings.empty(); });
        return pending->endings;
    }
};

// Our client, on channel 1, against a server that the test plays byte by byte.
class ClientTest : public NetworkTest {
protected:
    RawSocket connected() {
        connect(session);
        return accept(server);
    }

    RawListener server;
    const cdf::CHandle<Listener> listener = cdf::makeHandle<Listener>();
    const cdf::CHandle<cde::CClientSession> session = openSession(server.url(), listener);
};

} // namespace support
