#pragma once

#include "framework/transport/protocol.h"
#include "framework/util/bytes_buffer.h"

#include <atomic>
#include <cstdint>
#include <span>

namespace cdf {

// Puts each packet in a frame, and cuts received bytes into frames. The head of an incomplete frame is
// parsed anew at each call, so there is nothing for reset() to forget.
class CCdfProtocol : public CProtocol {
public:
    CCdfProtocol(unsigned int maxRecvLength, unsigned int maxSendLength, bool compress, int compressThreshold,
                 bool sendGatewayHead);
    CCdfProtocol(std::string gatewayHead, unsigned int maxRecvLength, unsigned int maxSendLength,
                 bool compress, int compressThreshold, bool sendGatewayHead);

    CProtocol* clone() override;
    // Refuses compressed frames, though it can send them.
    int handleData(const void* data, int length, IBusinessHandler* handler, IIOHandler* io,
                   IBusinessHandler* next) override;
    int sendDataEncrypt(const void* data, int length, IIOHandler* io, void* context) override;
    unsigned int getMaxSendLength() const override { return _maxSendLength; }

    // Sets the text that goes in front of the next frame whenever isNeedSendTGWHead() is true.
    void makeTGWProtocolHead(std::string host);
    void setSendTGWHead(bool send) { _sendGatewayHead = send; }
    bool isNeedSendTGWHead() const { return _sendGatewayHead; }

    static void appendProtocolHead(PooledBuffer& out, int length, int rawLength, bool compressed, bool extra,
                                   unsigned char extraByte);

protected:
    using Bytes = std::span<const unsigned char>;

    static constexpr unsigned char kFlagFrame = 0x10;
    static constexpr unsigned char kFlagCompressed = 0x01;
    static constexpr unsigned char kFlagExtra = 0x02;
    static constexpr std::size_t kPlainHeadSize = 5;
    static constexpr int kIncomplete = 0;
    static constexpr int kRefused = -1;

    // Delivers the frame at the front of the bytes, of which there is at least one. Returns its size on
    // the wire, kIncomplete or kRefused.
    virtual int takeFrame(Bytes bytes, IBusinessHandler* handler, IBusinessHandler* next);
    static std::uint32_t readLength(Bytes bytes, std::size_t offset);

    bool canSend(int length) const {
        return length >= 0 && static_cast<unsigned int>(length) <= _maxSendLength;
    }
    bool shouldCompress(int length) const { return _compress && length >= _compressThreshold; }
    static bool compressInto(CBytesBuffer& out, const void* data, int length);
    // A buffer for the next frame, which holds the gateway head if that is due.
    PooledBuffer startFrame();

    std::string _gatewayHead;
    const unsigned int _maxRecvLength;
    const unsigned int _maxSendLength;
    const bool _compress;
    const int _compressThreshold;
    // Keeps the frames of different threads apart.
    CLightLock _sendLock;

private:
    std::atomic<bool> _sendGatewayHead;
    CBytesBuffer _received;
    // Bytes at the front of _received that belong to delivered frames.
    int _delivered = 0;
};

} // namespace cdf
