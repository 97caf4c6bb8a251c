#include "framework/transport/cdf_encrypt_protocol.h"

#include <zlib.h>

#include <algorithm>

namespace cdf {
namespace {

constexpr int kLargestWrite = 0x20000;

// Replaces the payload by its inflated form, which must have exactly that length.
bool inflatePayload(CBytesBuffer& payload, std::size_t length) {
    const PooledBuffer inflated = PooledBuffer::borrow();
    inflated->resize(length);
    uLongf size = length;
    if (uncompress(inflated->getData(), &size, payload.getData(), payload.getDataSize()) != Z_OK ||
        size != length) {
        return false;
    }
    payload.swap(*inflated);
    return true;
}

} // namespace

CCdfEncryptProtocol::CCdfEncryptProtocol(unsigned int maxRecvLength, unsigned int maxSendLength,
                                         bool compress, int compressThreshold, bool encrypt,
                                         bool encryptedOnly, const std::string& key,
                                         const std::string& vector)
    : CCdfEncryptProtocol({}, maxRecvLength, maxSendLength, compress, compressThreshold, encrypt,
                          encryptedOnly, {}, {}, toBlock(vector).data(), false) {
    aes_set_encrypt_key(toBlock(key).data(), 128, &_encryptKey);
    aes_set_decrypt_key(toBlock(key).data(), 128, &_decryptKey);
}

CCdfEncryptProtocol::CCdfEncryptProtocol(std::string gatewayHead, unsigned int maxRecvLength,
                                         unsigned int maxSendLength, bool compress, int compressThreshold,
                                         bool encrypt, bool encryptedOnly, const aes_key_st& encryptKey,
                                         const aes_key_st& decryptKey, const unsigned char* vector,
                                         bool sendGatewayHead)
    : CCdfProtocol(std::move(gatewayHead), maxRecvLength, maxSendLength, compress, compressThreshold,
                   sendGatewayHead),
      _encrypt(encrypt), _encryptedOnly(encryptedOnly), _encryptKey(encryptKey), _decryptKey(decryptKey) {
    _type = ProtocolTypeEncryptedFrame;
    std::copy_n(vector, kBlockSize, _vector.begin());
}

CProtocol* CCdfEncryptProtocol::clone() {
    return new CCdfEncryptProtocol(_gatewayHead, _maxRecvLength, _maxSendLength, _compress,
                                   _compressThreshold, _encrypt, _encryptedOnly, _encryptKey, _decryptKey,
                                   _vector.data(), isNeedSendTGWHead());
}

CCdfEncryptProtocol::Block CCdfEncryptProtocol::toBlock(const std::string& text) {
    Block block{};
    std::copy_n(text.begin(), std::min(text.size(), kBlockSize), block.begin());
    return block;
}

std::size_t CCdfEncryptProtocol::getAddByteLen(std::size_t length, std::size_t blockSize) {
    return blockSize == 0 ? 0 : (blockSize - length % blockSize) % blockSize;
}

void CCdfEncryptProtocol::runCipher(CBytesBuffer& payload, bool encrypting) const {
    Block chain = _vector;
    aes_cbc_encrypt(payload.getData(), payload.getData(), payload.getDataSize(),
                    encrypting ? &_encryptKey : &_decryptKey, chain.data(), encrypting);
}

int CCdfEncryptProtocol::sendDataEncrypt(const void* data, int length, IIOHandler* io, void* context) {
    if (!canSend(length)) {
        return 0;
    }
    const PooledBuffer payload = PooledBuffer::borrow();
    const bool compressed = shouldCompress(length);
    if (!compressed) {
        payload->append(data, length);
    } else if (!compressInto(*payload, data, length)) {
        return 0;
    }
    const int payloadLength = payload->getDataSize();
    const int padding = _encrypt ? static_cast<int>(getAddByteLen(payloadLength, kBlockSize)) : 0;
    if (_encrypt) {
        payload->append(Block{}.data(), padding);
        runCipher(*payload, true);
    }

    std::lock_guard guard(_sendLock);
    PooledBuffer frame = startFrame();
    appendProtocolHead(frame, length, payloadLength, compressed, _encrypt, padding);
    frame->append(payload->getData(), payload->getDataSize());
    for (int offset = 0, piece = 0; offset < frame->getDataSize(); offset += piece) {
        piece = std::min(kLargestWrite, frame->getDataSize() - offset);
        if (io->write(frame->getData() + offset, piece, context) == -1) {
            return 0;
        }
    }
    return 1;
}

int CCdfEncryptProtocol::takeFrame(Bytes bytes, IBusinessHandler* handler, IBusinessHandler* next) {
    const bool compressed = (bytes[0] & kFlagCompressed) != 0;
    const bool encrypted = (bytes[0] & kFlagExtra) != 0;
    if ((bytes[0] & ~(kFlagCompressed | kFlagExtra)) != kFlagFrame ||
        (encrypted ? !_encrypt : _encryptedOnly)) {
        return kRefused;
    }
    const std::size_t headSize = kPlainHeadSize + (encrypted ? 1 : 0) + (compressed ? 4 : 0);
    if (bytes.size() < headSize) {
        return kIncomplete;
    }
    const std::size_t length = readLength(bytes, 1);
    const std::size_t payloadLength = compressed ? readLength(bytes, headSize - 4) : length;
    const std::size_t padding = encrypted ? bytes[kPlainHeadSize] : 0;
    if (length > _maxRecvLength || payloadLength > compressBound(length) ||
        (encrypted && padding != getAddByteLen(payloadLength, kBlockSize))) {
        return kRefused;
    }
    const std::size_t frameSize = headSize + payloadLength + padding;
    if (bytes.size() < frameSize) {
        return kIncomplete;
    }

    const PooledBuffer payload = PooledBuffer::borrow();
    payload->append(bytes.data() + headSize, static_cast<int>(frameSize - headSize));
    if (encrypted) {
        runCipher(*payload, false);
        payload->resize(payloadLength);
    }
    if (compressed && !inflatePayload(*payload, length)) {
        return kRefused;
    }
    const bool accepted = handler->handlePacket(payload->getData(), payload->getDataSize(), next);
    return accepted ? static_cast<int>(frameSize) : kRefused;
}

} // namespace cdf
