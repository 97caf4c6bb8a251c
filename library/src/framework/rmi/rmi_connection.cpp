// The life of a connection: opening, sending, timers and closing. What it does with the records that it
// receives is in rmi_connection_records.cpp.

#include "framework/rmi/rmi_connection.h"

#include "framework/messaging/reactor.h"
#include "framework/rmi/client_session.h"
#include "framework/rmi/incomming.h"
#include "framework/rmi/object_adapter.h"
#include "framework/rmi/rmi_config.h"
#include "framework/rmi/rmi_exception.h"
#include "framework/rmi/session_manager.h"

namespace cde {

using namespace cdf;

CDF_LOAD_FIRST CCountHandler CRMIConnection::_count("CRMIConnection");

CRMIConnection::CRMIConnection(CProtocol* protocol, CProtocol* firstPacketProtocol, int messageTypeFlags)
    : _protocol(protocol), _firstPacketProtocol(firstPacketProtocol), _messageTypeFlags(messageTypeFlags) {}

CRMIConnection::~CRMIConnection() = default;

CHandle<CSession> CRMIConnection::getSession() const {
    return _session.get();
}

CHandle<CSession> CRMIConnection::getSessionUnlessReplaced() const {
    if (_closingSession) {
        return _closingSession;
    }
    const auto session = getSession();
    return session && session->getConnection().get() == this ? session : nullptr;
}

void CRMIConnection::setSession(const CHandle<CSession>& session) {
    _session.set(session);
}

bool CRMIConnection::checkCd(const SCDIdentity& key, const CDateTime& now) {
    std::lock_guard guard(_cdLock);
    return _cdCheck.checkCd(key, now);
}

bool CRMIConnection::onConnected() {
    return isClient() ? startClient() : startServer();
}

bool CRMIConnection::startClient() {
    CHandle<CSession> session = getSession();
    if (!session) {
        return false;
    }
    session->setConnection(this);
    try {
        if (const auto event = getConnectionEvent()) {
            event->onConnected(this, session);
        }
    } catch (...) {
        // The socket will not read, so no closed event would ever part the two.
        getSession()->clearConnection();
        throw;
    }
    const int period = CRMIConfig::instance()->getKeepActiveTime();
    startTimer(ETimer::KeepAlive, period, period);
    return true;
}

bool CRMIConnection::startServer() {
    CHandle<CSession> session;
    if (!CSessionManager::instance()->createSession(session, this)) {
        return false;
    }
    ServantMap servants;
    CObjectAdapter::instance()->findObjects(_endPointName, servants);
    session->binding(servants);
    setSession(session);
    session->setConnection(this);
    startTimer(ETimer::FirstCommand, CRMIConfig::instance()->getFirstCommandTime());
    return true;
}

int CRMIConnection::send(const void* data, int length, void* context) {
    return _protocol && _protocol->sendDataEncrypt(data, length, this, context) > 0 ? 0 : -1;
}

int CRMIConnection::write(const void* data, int length, void* context) {
    _lastWriteTime.set(CDateTime());
    return sendData(data, length, context);
}

void CRMIConnection::flush() {
    if (_protocol) {
        _protocol->flush(this, nullptr);
    }
}

void CRMIConnection::flush(const CDateTime& now) {
    if (now > _lastWriteTime.get()) {
        flush();
    }
}

void CRMIConnection::onSend(int, bool succeeded, const void* context) {
    const int messageId = static_cast<int>(reinterpret_cast<std::intptr_t>(context));
    if (!succeeded && messageId != 0) {
        CIncomming::proccessException(getSession(), messageId, CConnectionWriteException());
    }
}

bool CRMIConnection::onRecv(void* data, unsigned int length) {
    const CHandle<CRMIConnection> self = this;
    const int count = static_cast<int>(length);
    if (!std::exchange(_firstPacketDone, true) && _firstPacketProtocol) {
        if (const int taken = _firstPacketProtocol->handleData(data, count, this, this, nullptr)) {
            return taken != -1 && close(CRMIConfig::instance()->getCloseTime()) != -1;
        }
    }
    try {
        return _protocol && _protocol->handleData(data, count, this, this, nullptr) > 0;
    } catch (...) {
        return false;
    }
}

void CRMIConnection::countPacket() {
    _lastRecvTime = CDateTime();
    const int count = _recvPacketCount.increment();
    if (count == 1 && !isClient()) {
        CReactor::instance()->cancel(this, reinterpret_cast<const void*>(ETimer::FirstCommand));
        const int period = CRMIConfig::instance()->getKeepActiveTime();
        startTimer(ETimer::Activity, period, period);
    } else if (count < 0) {
        // Not 0, or the next record would pass for the first.
        _recvPacketCount.set(2);
    }
}

int CRMIConnection::startTimer(ETimer timer, const CInterval& delay, const CInterval& period) {
    return CReactor::instance()->schedule(this, reinterpret_cast<const void*>(timer), delay, period);
}

int CRMIConnection::handleTimeout(const CDateTime&, const void* arg) {
    const CRMIConfig& config = *CRMIConfig::instance();
    switch (static_cast<ETimer>(reinterpret_cast<std::uintptr_t>(arg))) {
    case ETimer::KeepAlive:
        if (const auto client = CHandle<CClientSession>::dynamicCast(getSessionUnlessReplaced());
            client && CDateTime() - _lastWriteTime.get() > config.getKeepActiveTime()) {
            client->keepActive();
        }
        break;
    case ETimer::FirstCommand:
    case ETimer::DelayedClose:
        close();
        break;
    case ETimer::Activity:
        if (CDateTime() - _lastRecvTime > config.getActiveTime() ||
            (_protocol && _protocol->isDeadSocket(getMsgInSendCount()))) {
            close();
        }
        break;
    }
    return 0;
}

int CRMIConnection::close() {
    const CHandle<CRMIConnection> self = this;
    CReactor::instance()->cancelAll(self);
    INetConnection::close();
    return 0;
}

int CRMIConnection::close(const CInterval& delay) {
    return startTimer(ETimer::DelayedClose, delay);
}

void CRMIConnection::onClosed(bool deferred) {
    if (deferred) {
        close(CInterval::_zero);
        return;
    }
    const CHandle<CRMIConnection> self = this;
    const auto session = getSessionUnlessReplaced();
    _closingSession = session;
    const std::unique_ptr<CHandle<CSession>, void (*)(CHandle<CSession>*)> closed(
        &_closingSession, [](CHandle<CSession>* closing) { *closing = nullptr; });
    // On a server this runs the application's onAbandon(), which must not keep the socket open.
    if (session && !ignoreExceptions([&] { session->clearConnection(); })) {
        session->setConnection(nullptr);
    }
    INetConnection::close();
    if (const auto event = getConnectionEvent()) {
        ignoreExceptions([&] { event->onClosed(self); });
    }
    CReactor::instance()->cancelAll(self);
    if (session) {
        CIncomming::proccessCloseException(session);
    }
    setConnectionImpl(nullptr);
}

void CRMIConnection::onError(int code) {
    const CHandle<CRMIConnection> self = this;
    if (const auto event = getConnectionEvent(); event && isClient()) {
        event->onConnectError(_endPointName, getSession(), code);
    }
    close();
    setConnectionImpl(nullptr);
}

} // namespace cde
