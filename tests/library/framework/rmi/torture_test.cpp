/*
 * Cuts connections at many points while calls, replies and a push are under way, and checks that
 * each call ends exactly once. The expected endings pile up over all rounds and are compared only
 * at the end, after a further minute, so that a second ending that comes late is seen too.
 */
#include "client_fixture.h"
#include "framework/transport/asio_net_connection_impl.h"

#include <random>

namespace cde {
namespace {

using namespace cdf;
using namespace support;

// Three calls, then their replies in two frames, in pieces of random size. The exchange is cut at every
// byte of either direction, by a close or by a reset; each call must end once, and in the right way.
TEST_F(ClientTest, EveryCallEndsExactlyOnceWhereverTheExchangeIsCut) {
    // The fixed seed gives the same sequence of numbers in each run, which helps to repeat a
    // failure.
    std::mt19937 random(20'240'229);
    std::vector<std::pair<CHandle<Call>, std::string>> expectations;
    const std::size_t requestSize = frameOf({echoCall(0), echoCall(0), echoCall(0)}).size();
    const auto repliesFrom = [](int id) {
        // The second frame answers call id + 1 again, which must not end it twice.
        return std::pair(frameOf({echoReply(id + 1)}), frameOf({bytes("00 04 07 00 00"), echoReply(id + 2),
                                                                echoReply(id + 1), echoReply(id)}));
    };
    const std::size_t firstEnd = requestSize + repliesFrom(0).first.size();
    const std::size_t secondEnd = firstEnd + repliesFrom(0).second.size();

    for (std::size_t cut = 0; cut <= secondEnd; ++cut) {
        RawSocket peer = connected();
        const auto connection = session->getConnection();
        // Ids count up from 1 through all rounds, so the number of calls made so far gives the
        // next one: 1 for cut 0, 4 for cut 1.
        const int id = 1 + static_cast<int>(expectations.size());
        for (int index = 0; index < 3; ++index) {
            // A frame counts only when it is complete. The middle call needs the first frame, the
            // others the whole second one.
            const bool answered = cut >= (index == 1 ? firstEnd : secondEnd);
            expectations.emplace_back(call(session, kEcho),
                                      answered ? "ok " + std::to_string(id + index) + " " : kClosed);
        }
        const std::string request = frameOf({echoCall(id), echoCall(id + 1), echoCall(id + 2)});
        const std::string replies = repliesFrom(id).first + repliesFrom(id).second;
        for (std::size_t done = 0; done < cut;) {
            const std::size_t limit = std::min(cut, done < requestSize ? requestSize : secondEnd);
            const std::size_t piece = std::min<std::size_t>(1 + random() % 7, limit - done);
            if (done < requestSize) {
                expectBytes(peer, request.substr(done, piece));
            } else {
                peer.send(replies.substr(done - requestSize, piece));
                // Without this wait a reset could discard bytes that the client has not read yet,
                // and the expected ending would be wrong.
                runUntil([&] { return connection->getRecvSize() == done + piece - requestSize; });
            }
            done += piece;
        }
        random() % 2 ? peer.close() : peer.reset();
        runUntil([&] { return !session->getConnection(); });
    }

    // Calls far larger than the socket takes at once, cut while they are being written.
    for (int round = 0; round < 10; ++round) {
        RawSocket peer = connected();
        CHandle<CASIONetConnectionImpl>::dynamicCast(session->getConnection()->getConnectionImpl())
            ->getSocket()
            .set_option(asio::socket_base::send_buffer_size(65536));
        std::string request;
        for (int index = 0; index < 3; ++index) {
            // Two such texts exceed the 0x80000 bytes (524'288) of a frame, so each call gets a
            // frame of its own.
            const std::string text(300'000, static_cast<char>('a' + index));
            expectations.emplace_back(call(session, kEcho, 0, text), kClosed);
            // The call has already been added to the expectations, so their number is its id.
            request += frameOf({bytes("01 80 00") + littleEndian(expectations.size()) + bytes("01 0a00 ff") +
                                littleEndian(text.size()) + text});
        }
        const std::size_t cut = 1 + random() % request.size();
        EXPECT_TRUE(receive(peer, cut) == request.substr(0, cut));
        peer.reset();
        runUntil([&] { return !session->getConnection(); });
    }

    tick(60'000);
    for (const auto& [pending, ending] : expectations) {
        EXPECT_EQ(pending->endings, Texts{ending});
    }
}

} // namespace
} // namespace cde
