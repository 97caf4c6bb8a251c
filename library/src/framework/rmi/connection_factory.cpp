#include "framework/rmi/connection_factory.h"

#include "framework/transport/cdf_group_protocol.h"

namespace cde {
namespace {

using namespace cdf;

void adopt(std::unique_ptr<CProtocol>& prototype, CProtocol* replacement) {
    if (prototype.get() != replacement) {
        prototype.reset(replacement);
    }
}

CProtocol* cloneOf(const std::unique_ptr<CProtocol>& prototype) {
    return prototype ? prototype->clone() : nullptr;
}

} // namespace

CConnectionFactory::CConnectionFactory(int sendBufSize, int messageTypeFlags)
    : _dataProtocol(new CCdfGroupProtocol(0x40000, nullptr, 0, 0)), _sendBufSize(sendBufSize),
      _messageTypeFlags(messageTypeFlags) {}

void CConnectionFactory::setProtocols(CProtocol* data, CProtocol* firstPacket) {
    adopt(_dataProtocol, data);
    adopt(_firstPacketProtocol, firstPacket);
}

CHandle<CRMIConnection> CConnectionFactory::makeConnection(const CHandle<INetConnectionImpl>& socket,
                                                           const std::string& endPointName) const {
    auto connection =
        makeHandle<CRMIConnection>(cloneOf(_dataProtocol), cloneOf(_firstPacketProtocol), _messageTypeFlags);
    connection->setEndPointName(endPointName);
    connection->setConnectionImpl(socket);
    socket->setRecvBuffSize(_recvBufLength);
    socket->setSendBuffSize(_sendBufSize);
    socket->setLogError(_logError);
    return connection;
}

} // namespace cde
