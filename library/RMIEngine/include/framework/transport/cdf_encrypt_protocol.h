#pragma once

#include "framework/transport/cdf_protocol.h"
#include "framework/util/aes.h"

#include <array>

namespace cdf {

// A frame protocol that may compress, and then encrypt with AES-128-CBC. Its head differs from the plain
// protocol's (docs/wire-format.md). Every frame starts from the same chaining vector, and none is
// authenticated.
class CCdfEncryptProtocol : public CCdfProtocol {
public:
    // The first 16 characters of the key and of the vector count; shorter ones are filled with zeros.
    CCdfEncryptProtocol(unsigned int maxRecvLength, unsigned int maxSendLength, bool compress,
                        int compressThreshold, bool encrypt, bool encryptedOnly, const std::string& key,
                        const std::string& vector);
    CCdfEncryptProtocol(std::string gatewayHead, unsigned int maxRecvLength, unsigned int maxSendLength,
                        bool compress, int compressThreshold, bool encrypt, bool encryptedOnly,
                        const aes_key_st& encryptKey, const aes_key_st& decryptKey,
                        const unsigned char* vector, bool sendGatewayHead);

    CProtocol* clone() override;
    int sendDataEncrypt(const void* data, int length, IIOHandler* io, void* context) override;

    // How many bytes bring the length to a multiple of the block size.
    static std::size_t getAddByteLen(std::size_t length, std::size_t blockSize);

private:
    static constexpr std::size_t kBlockSize = 16;
    using Block = std::array<unsigned char, kBlockSize>;

    static Block toBlock(const std::string& text);
    int takeFrame(Bytes bytes, IBusinessHandler* handler, IBusinessHandler* next) override;
    void runCipher(CBytesBuffer& payload, bool encrypting) const;

    const bool _encrypt;
    const bool _encryptedOnly;
    aes_key_st _encryptKey;
    aes_key_st _decryptKey;
    Block _vector;
};

} // namespace cdf
