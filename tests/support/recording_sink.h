#pragma once

#include "framework/transport/protocol.h"
#include "tests/support/bytes.h"

#include <functional>
#include <vector>

namespace support {

// Keeps what is written to it, and the packets that are handed to it.
struct RecordingSink : cdf::IIOHandler, cdf::IBusinessHandler {
    int write(const void* data, int length, void*) override {
        writes.push_back(toString(data, length));
        return accepts(writes.back()) ? 0 : -1;
    }

    int handlePacket(const void* data, int length, IBusinessHandler*) override {
        packets.push_back(toString(data, length));
        return accepts(packets.back());
    }

    // Both drive a protocol with this object at its other end.
    int send(cdf::CProtocol& protocol, const std::string& packet) {
        return protocol.sendDataEncrypt(packet.data(), static_cast<int>(packet.size()), this, nullptr);
    }
    int feed(cdf::CProtocol& protocol, const std::string& chunk) {
        return protocol.handleData(chunk.data(), static_cast<int>(chunk.size()), this, this, nullptr);
    }

    std::function<bool(const std::string&)> accepts = [](const std::string&) { return true; };
    std::vector<std::string> writes;
    std::vector<std::string> packets;
};

} // namespace support
