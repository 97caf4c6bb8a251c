#include "framework/transport/cdf_protocol.h"

#include <zlib.h>

namespace cdf {

CCdfProtocol::CCdfProtocol(unsigned int maxRecvLength, unsigned int maxSendLength, bool compress,
                           int compressThreshold, bool sendGatewayHead)
    : CCdfProtocol({}, maxRecvLength, maxSendLength, compress, compressThreshold, sendGatewayHead) {}

CCdfProtocol::CCdfProtocol(std::string gatewayHead, unsigned int maxRecvLength, unsigned int maxSendLength,
                           bool compress, int compressThreshold, bool sendGatewayHead)
    : CProtocol(ProtocolTypeFrame), _gatewayHead(std::move(gatewayHead)), _maxRecvLength(maxRecvLength),
      _maxSendLength(maxSendLength), _compress(compress), _compressThreshold(compressThreshold),
      _sendGatewayHead(sendGatewayHead) {}

CProtocol* CCdfProtocol::clone() {
    return new CCdfProtocol(_gatewayHead, _maxRecvLength, _maxSendLength, _compress, _compressThreshold,
                            _sendGatewayHead);
}

void CCdfProtocol::makeTGWProtocolHead(std::string host) {
    _gatewayHead = "tgw_l7_forward\r\nHost: " + std::move(host) + "\r\n\r\n";
}

void CCdfProtocol::appendProtocolHead(PooledBuffer& out, int length, int rawLength, bool compressed,
                                      bool extra, unsigned char extraByte) {
    const unsigned char flags = kFlagFrame | (compressed ? kFlagCompressed : 0) | (extra ? kFlagExtra : 0);
    out->append(&flags, 1);
    out->append(&length, sizeof length);
    if (extra) {
        out->append(&extraByte, 1);
    }
    if (compressed) {
        out->append(&rawLength, sizeof rawLength);
    }
}

bool CCdfProtocol::compressInto(CBytesBuffer& out, const void* data, int length) {
    uLongf size = compressBound(length);
    out.resize(size);
    if (::compress(out.getData(), &size, static_cast<const Bytef*>(data), length) != Z_OK) {
        return false;
    }
    out.resize(size);
    return true;
}

PooledBuffer CCdfProtocol::startFrame() {
    PooledBuffer frame = PooledBuffer::borrow();
    if (_sendGatewayHead.exchange(false)) {
        frame->append(_gatewayHead.data(), static_cast<int>(_gatewayHead.size()));
    }
    return frame;
}

int CCdfProtocol::sendDataEncrypt(const void* data, int length, IIOHandler* io, void* context) {
    if (!canSend(length)) {
        return 0;
    }
    const int rawLength = length;
    PooledBuffer compressed;
    if (shouldCompress(length)) {
        compressed = PooledBuffer::borrow();
        if (!compressInto(*compressed, data, length)) {
            return 0;
        }
        data = compressed->getData();
        length = compressed->getDataSize();
    }
    std::lock_guard guard(_sendLock);
    PooledBuffer frame = startFrame();
    appendProtocolHead(frame, length, rawLength, static_cast<bool>(compressed), false, 0);
    frame->append(data, length);
    return io->write(frame->getData(), frame->getDataSize(), context) != -1;
}

int CCdfProtocol::handleData(const void* data, int length, IBusinessHandler* handler, IIOHandler*,
                             IBusinessHandler* next) {
    _received.append(data, length);
    while (_delivered < _received.getDataSize()) {
        const Bytes waiting = Bytes(_received.getData(), _received.getDataSize()).subspan(_delivered);
        const int taken = takeFrame(waiting, handler, next);
        if (taken == kRefused) {
            return -1;
        }
        if (taken == kIncomplete) {
            break;
        }
        _delivered += taken;
    }
    _received.popData(std::exchange(_delivered, 0));
    return length;
}

int CCdfProtocol::takeFrame(Bytes bytes, IBusinessHandler* handler, IBusinessHandler* next) {
    // Servers may start a plain frame with this instead.
    constexpr unsigned char kOtherPlainFrame = 0x20;
    if (bytes[0] != kFlagFrame && bytes[0] != kOtherPlainFrame) {
        return kRefused;
    }
    if (bytes.size() < kPlainHeadSize) {
        return kIncomplete;
    }
    const std::size_t length = readLength(bytes, 1);
    if (length > _maxRecvLength) {
        return kRefused;
    }
    if (bytes.size() < kPlainHeadSize + length) {
        return kIncomplete;
    }
    const bool accepted =
        handler->handlePacket(bytes.data() + kPlainHeadSize, static_cast<int>(length), next);
    return accepted ? static_cast<int>(kPlainHeadSize + length) : kRefused;
}

std::uint32_t CCdfProtocol::readLength(Bytes bytes, std::size_t offset) {
    std::uint32_t length;
    std::memcpy(&length, bytes.subspan(offset, sizeof length).data(), sizeof length);
    return length;
}

} // namespace cdf
