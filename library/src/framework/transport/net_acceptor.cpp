#include "framework/transport/net_acceptor.h"

#include "framework/transport/asio_net_acceptor_impl.h"

namespace cdf {

INetAcceptor::INetAcceptor() : _impl(new CASIONetAcceptorImpl) {
    _impl->setAcceptor(this);
}

INetAcceptor::~INetAcceptor() {
    _impl->setAcceptor(nullptr);
}

int INetAcceptor::binding(const SInetAddress& address) {
    return _impl->binding(address);
}

int INetAcceptor::close() {
    return _impl->close();
}

SInetAddress INetAcceptor::getLocalAddress() const {
    return _impl->getLocalAddress();
}

} // namespace cdf
