#pragma once

#include "framework/rmi/rmi_connection.h"

namespace cde {

// The settings with which a communicator or an end point makes its connections. A change affects the
// connections made after it.
class CConnectionFactory {
public:
    // Takes ownership of both prototypes; each connection gets clones. The default is a group protocol
    // of 256 KiB over plain frames of at most 512 KiB, and no first-packet protocol.
    void setProtocols(cdf::CProtocol* data, cdf::CProtocol* firstPacket);
    void setRecvBufLength(int length) { _recvBufLength = length; }
    void setSendBufSize(int size) { _sendBufSize = size; }
    void setLogError(bool logError) { _logError = logError; }
    void setProccessMessageType(int flags) { _messageTypeFlags = flags; }

protected:
    CConnectionFactory(int sendBufSize, int messageTypeFlags);
    ~CConnectionFactory() = default;

    cdf::CHandle<CRMIConnection> makeConnection(const cdf::CHandle<cdf::INetConnectionImpl>& socket,
                                                const std::string& endPointName) const;

private:
    std::unique_ptr<cdf::CProtocol> _dataProtocol;
    std::unique_ptr<cdf::CProtocol> _firstPacketProtocol;
    int _recvBufLength = cdf::INetConnectionImpl::kMinRecvBuffSize;
    int _sendBufSize;
    int _messageTypeFlags;
    bool _logError = false;
};

} // namespace cde
