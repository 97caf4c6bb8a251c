#include "framework/transport/tgw_cdf_protocol.h"

#include <string_view>

namespace cdf {

CTGWCdfProtocol::CTGWCdfProtocol(bool headReceived, bool sendGatewayHead, unsigned int maxRecvLength,
                                 unsigned int maxSendLength, bool compress, int compressThreshold)
    : CTGWCdfProtocol({}, maxRecvLength, maxSendLength, compress, compressThreshold, headReceived,
                      sendGatewayHead) {}

CTGWCdfProtocol::CTGWCdfProtocol(std::string gatewayHead, unsigned int maxRecvLength,
                                 unsigned int maxSendLength, bool compress, int compressThreshold,
                                 bool headReceived, bool sendGatewayHead)
    : CCdfProtocol(std::move(gatewayHead), maxRecvLength, maxSendLength, compress, compressThreshold,
                   sendGatewayHead),
      _headReceived(headReceived) {}

CProtocol* CTGWCdfProtocol::clone() {
    return new CTGWCdfProtocol(_gatewayHead, _maxRecvLength, _maxSendLength, _compress, _compressThreshold,
                               _headReceived, isNeedSendTGWHead());
}

int CTGWCdfProtocol::handleData(const void* data, int length, IBusinessHandler* handler, IIOHandler* io,
                                IBusinessHandler* next) {
    if (_headReceived) {
        return CCdfProtocol::handleData(data, length, handler, io, next);
    }
    if (length < 0 || _head.size() + length > _maxRecvLength) {
        return -1;
    }
    constexpr std::string_view kHeadEnd = "\r\n\r\n";
    const std::size_t searched = _head.size() - std::min(_head.size(), kHeadEnd.size());
    _head.append(static_cast<const char*>(data), length);
    const std::size_t end = _head.find(kHeadEnd, searched);
    if (end == std::string::npos) {
        return length;
    }
    _headReceived = true;
    const std::string rest = std::exchange(_head, {}).substr(end + kHeadEnd.size());
    return rest.empty()
               ? length
               : CCdfProtocol::handleData(rest.data(), static_cast<int>(rest.size()), handler, io, next);
}

} // namespace cdf
