#include "framework/rmi/communicator.h"

namespace cde {

using namespace cdf;

CCommunicator::CCommunicator() : CConnectionFactory(1 << 20, 7) {}

int CCommunicator::connect() {
    if (_serverURL.empty()) {
        return _connecting ? 0 : -1;
    }
    if (_connecting.exchange(true)) {
        return 0;
    }
    try {
        SInetAddress address;
        address.strFromString(_serverURL);
        const int result = connect(address, nullptr);
        if (result == -1) {
            _connecting = false;
        }
        return result;
    } catch (...) {
        _connecting = false;
        throw;
    }
}

void CCommunicator::checkAddress(const std::string& url) {
    const SInetAddress address(url);
    if (address.ip == 0 || address.port == 0) {
        throw CException("checkAddress error addr:" + url + " ip:" + address.toString());
    }
}

bool CCommunicator::onMakeHandler(const CHandle<INetConnectionImpl>& socket,
                                  CHandle<INetConnection>& connection) {
    const auto made = makeConnection(socket, _serverURL);
    made->setClient(true);
    made->setConnectionEvent(getConnectionEvent());
    made->setSession(getBindingSession());
    connection = made;
    return true;
}

void CCommunicator::onConnectError(int code, const void*) {
    if (const auto event = getConnectionEvent()) {
        ignoreExceptions([&] { event->onConnectError(_serverURL, getBindingSession(), code); });
    }
    _connecting = false;
}

} // namespace cde
