// Feeds hostile socket bytes through the frame and group protocols into an RMI connection, and compares
// whether it stays open with a separate reading of the wire format.

#include "framework/rmi/object_adapter.h"
#include "framework/transport/cdf_encrypt_protocol.h"
#include "framework/transport/cdf_group_protocol.h"
#include "framework/transport/tgw_cdf_protocol.h"
#include "require.h"
#include "tests/support/network.h"
#include "tests/support/rmi_peers.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace cde;
using namespace cdf;
using namespace support;
using Bytes = std::basic_string_view<unsigned char>;

constexpr unsigned int kLimit = 0x80000;

// Reads four bytes as a little-endian number: 00 00 08 00 gives 0x80000, exactly kLimit. The top
// byte is widened before its shift, because as an int a value from 0x80 up would reach the sign
// bit and turn into a huge size. Nothing here checks the range, so callers make sure that offset +
// 4 bytes exist.
std::size_t numberAt(Bytes bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           std::size_t{bytes[offset + 3]} << 24;
}

// Takes a size and that many bytes off the front.
std::optional<Bytes> takeSized(Bytes& bytes) {
    // A size below 255 is one byte; 0xFF announces four more bytes that hold it. So 03 is followed
    // by 3 bytes, and FF 00 01 00 00 by 256. Empty input counts as width 1 and fails the next
    // test, and a failure leaves the caller's view unmoved.
    const std::size_t width = !bytes.empty() && bytes[0] == 0xFF ? 5 : 1;
    if (bytes.size() < width) {
        return std::nullopt;
    }
    const std::size_t size = width == 1 ? bytes[0] : numberAt(bytes, 1);
    if (bytes.size() - width < size) {
        return std::nullopt;
    }
    const Bytes taken = bytes.substr(width, size);
    bytes.remove_prefix(width + size);
    return taken;
}

// The view is a copy, so stepping over the leading sized field here does not disturb the caller.
// All the indexes below count from the byte after that field, which is why emptiness is tested
// only once it is gone.
bool recordIsTolerated(Bytes record, bool client) {
    if (!takeSized(record) || record.empty()) {
        return false;
    }
    if (record[0] == 0 || record[0] == 2) {
        return !client && record.size() >= 8 && record[5] <= 1 && record[7] == 0 &&
               (record[6] == 1 || record[6] == kEcho);
    }
    return record[0] == 4 || (record[0] < 4 && record.size() >= 6 && record[5] <= 5);
}

// A frame is 0x10 or 0x20, a four-byte length and a group of sized records. For example 10 03 00
// 00 00 02 00 04 holds one record, 00 04: an empty sized field, then the byte 4, which is
// tolerated.
bool shouldStayOpen(Bytes bytes, bool client) {
    while (!bytes.empty()) {
        // A wrong first byte closes the connection even before the header is complete, and too
        // large a length does so without waiting for the body.
        if ((bytes[0] != 0x10 && bytes[0] != 0x20) || (bytes.size() >= 5 && numberAt(bytes, 1) > kLimit)) {
            return false;
        }
        // An incomplete frame is no error, as the rest could still arrive. A record cut short by
        // the end of its group is one, since the group is already whole.
        if (bytes.size() < 5 || bytes.size() - 5 < numberAt(bytes, 1)) {
            break;
        }
        Bytes group = bytes.substr(5, numberAt(bytes, 1));
        bytes.remove_prefix(5 + group.size());
        while (!group.empty()) {
            const auto record = takeSized(group);
            if (!record || !recordIsTolerated(*record, client)) {
                return false;
            }
        }
    }
    return true;
}

enum class Framing { Plain, Gateway, Encrypted, kMaxValue = Encrypted };

CProtocol* framesFor(Framing framing) {
    if (framing == Framing::Encrypted) {
        return new CCdfEncryptProtocol(kLimit, kLimit, true, 16, true, false, "key", "vector");
    }
    return new CTGWCdfProtocol(framing == Framing::Plain, false, kLimit, kLimit, false, 0);
}

// Takes what is sent, so that a call stays pending.
struct Drain : INetConnectionImpl {
    void close() override {}
    void close(const CInterval&) override {}
    int sendData(const void*, unsigned int, void*) override { return 0; }
    void address(SInetAddress&, SInetAddress&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    // The provider takes numbers from the end of the input and strings from its front, so
    // reordering these calls changes what a saved input means.
    FuzzedDataProvider provider(input, size);
    const bool client = provider.ConsumeBool();
    const auto framing = provider.ConsumeEnum<Framing>();
    const auto chunk = provider.ConsumeIntegralInRange<std::size_t>(1, 256);
    // Well-formed frames first, or few inputs would get as far as the records.
    std::string stream;
    for (int frames = provider.ConsumeIntegralInRange(0, 3); frames > 0; --frames) {
        stream += frameOf({provider.ConsumeRandomLengthString()});
    }
    stream += provider.ConsumeRemainingBytesAsString();

    // Counted outside the block below, whose end releases the connection, the calls and the
    // network before the count is compared.
    const int sessions = CSession::_count.count.get();
    {
        Network network;
        const PushRecorder recorder(7);
        CObjectAdapter::instance()->addObject("", 0, new Servant(kEcho));
        const auto connection = makeHandle<CRMIConnection>(
            new CCdfGroupProtocol(kLimit / 2, framesFor(framing), 0, 0), nullptr, 7);
        connection->setConnectionImpl(new Drain);
        connection->setClient(client);
        if (client) {
            connection->setSession(network.openSession("server:1"));
        }
        require(connection->onConnected(), "the connection opens");
        const CHandle<Call> calls[] = {call(connection->getSession(), kEcho),
                                       call(connection->getSession(), kEcho)};

        bool open = true;
        // Small chunks split headers and bodies across calls: 600 bytes in chunks of 256 arrive as
        // 256, 256 and 88. Each piece is a copy, so the stream stays intact for the comparison
        // afterwards.
        for (std::size_t offset = 0; open && offset < stream.size(); offset += chunk) {
            std::string piece = stream.substr(offset, chunk);
            open = connection->onRecv(piece.data(), piece.size());
        }
        const Bytes bytes(reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
        require(framing != Framing::Plain || open == shouldStayOpen(bytes, client),
                "the connection closes exactly when the format says so");

        network.tick();
        connection->onClosed(false);
        network.tick(60'000);
        // Exactly one ending is required, so a call that is forgotten and a call that is ended
        // twice both fail.
        require(calls[0]->endings.size() == 1 && calls[1]->endings.size() == 1, "every call ends once");
    }
    require(CSession::_count.count.get() == sessions, "no session is left");
    return 0;
}
