#include "framework/rmi/end_point.h"

namespace cde {

using namespace cdf;

CEndPoint::CEndPoint() : CConnectionFactory(32768, 5) {}

bool CEndPoint::onCheckAddress(const SInetAddress&, const SInetAddress& remote) {
    const CDateTime now;
    // A sweep visits every address, so it is made once for each window and not for each peer.
    if (now - _lastIpSweep > _ipCheck.getCheckedTime()) {
        _lastIpSweep = now;
        _ipCheck.clearTimerOut();
    }
    return _ipCheck.checkIp(remote.ip, now);
}

bool CEndPoint::onMakeHandler(const CHandle<INetConnectionImpl>& socket,
                              CHandle<INetConnection>& connection) {
    const auto made = makeConnection(socket, _name);
    made->setPrepareCommandHandler(_prepareHandler);
    made->getCDCheck().init(_cdCheck);
    socket->setNodelay(_noDelay);
    connection = made;
    return true;
}

} // namespace cde
