#include "framework/transport/net_connector.h"

#include "framework/transport/asio_net_connector_impl.h"

namespace cdf {

INetConnector::INetConnector() {
    setConnectionImpl(new CASIONetConnectorImpl);
}

INetConnector::~INetConnector() {
    setConnectionImpl(nullptr);
}

int INetConnector::open() {
    return _impl.get()->open();
}

int INetConnector::connect(const SInetAddress& address, void* context) {
    return _impl.get()->connect(address, context);
}

void INetConnector::close() {
    setConnectionImpl(nullptr);
}

CHandle<INetConnectorImpl> INetConnector::getConnectionImpl() const {
    return _impl.get();
}

void INetConnector::setConnectionImpl(const CHandle<INetConnectorImpl>& impl) {
    if (const auto previous = _impl.set(impl)) {
        previous->setConnector(nullptr);
    }
    if (impl) {
        impl->setConnector(this);
    }
}

} // namespace cdf
