#pragma once

#include "framework/transport/cdf_protocol.h"

namespace cdf {

// The frame protocol behind a gateway. Unless `headReceived` is true, it skips a gateway head in front
// of the first frame that it receives.
class CTGWCdfProtocol : public CCdfProtocol {
public:
    CTGWCdfProtocol(bool headReceived, bool sendGatewayHead, unsigned int maxRecvLength,
                    unsigned int maxSendLength, bool compress, int compressThreshold);
    CTGWCdfProtocol(std::string gatewayHead, unsigned int maxRecvLength, unsigned int maxSendLength,
                    bool compress, int compressThreshold, bool headReceived, bool sendGatewayHead);

    CProtocol* clone() override;
    int handleData(const void* data, int length, IBusinessHandler* handler, IIOHandler* io,
                   IBusinessHandler* next) override;

private:
    bool _headReceived;
    std::string _head;
};

} // namespace cdf
