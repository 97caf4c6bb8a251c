#include "framework/rmi/session.h"

#include "framework/messaging/reactor.h"
#include "framework/rmi/channel_manager.h"
#include "framework/rmi/outgoing.h"
#include "framework/rmi/session_manager.h"

namespace cde {

using namespace cdf;
using namespace Engine::RMI;

CDF_LOAD_FIRST CCountHandler CSession::_count("CSession");

bool CSession::setConnection(const CHandle<CRMIConnection>& connection) {
    _connection.set(connection);
    return true;
}

bool CSession::clearConnection() {
    if (!getConnection()) {
        return false;
    }
    const CHandle<CSession> self = this;
    if (!_client) {
        if (isOffline() || _offlineInterval < 1) {
            abandon();
        } else {
            offline(_offlineInterval);
        }
    }
    return setConnection(nullptr);
}

void CSession::flushConnection(const CDateTime& now) {
    if (const auto connection = getConnection()) {
        ignoreExceptions([&] { connection->flush(now); });
    }
}

void CSession::closeConnectionSoon() {
    // Time for the last records to leave.
    constexpr CInterval kGrace = 500;
    if (const auto connection = getConnection()) {
        connection->flush();
        connection->close(kGrace);
    }
}

bool CSession::abandon() {
    const CHandle<CSession> self = this;
    closeConnectionSoon();
    CSessionManager::instance()->remove(_id);
    _proxies.replace({});
    if (_channelId != 0) {
        CChannelManager::instance()->remove(std::exchange(_channelId, 0));
    }
    _abandoned = true;
    return true;
}

bool CSession::offline(int seconds) {
    if (isOffline()) {
        return false;
    }
    const CHandle<CSession> self = this;
    closeConnectionSoon();
    setConnection(nullptr);
    CReactor::instance()->cancelAll(self);
    CReactor::instance()->schedule(self, nullptr, CInterval(std::max(seconds, 0), 0), CInterval::_zero);
    // Set first, so that the manager leaves onAbandon() to the timer.
    _offline = true;
    CSessionManager::instance()->remove(_id);
    return true;
}

int CSession::handleTimeout(const CDateTime&, const void*) {
    CHandle<CSession> self = this;
    CReactor::instance()->cancelAll(self);
    abandon();
    CSessionManager::instance()->reportAbandoned(self);
    return 0;
}

int CSession::insertBackObject(const Bind& bind) {
    std::lock_guard guard(_lock);
    return _backObjects.insert(bind);
}

bool CSession::findRemoveBackObject(int messageId, Bind& bind) {
    std::unique_lock guard(_lock);
    const auto entry = _backObjects.extract(messageId);
    if (!entry) {
        return false;
    }
    _waitingCalls.erase(messageId);
    guard.unlock();
    bind = entry.mapped();
    return true;
}

bool CSession::removeBackObject(int messageId) {
    Bind removed;
    return findRemoveBackObject(messageId, removed);
}

bool CSession::pushWaitToSendMessage(const Bind& bind) {
    const int messageId = bind->getMessageId();
    std::lock_guard guard(_lock);
    if (messageId == 0 || bind->getWaitKind() != CRMIObjectBind::WaitCall) {
        _waitingRecords.push_back(bind);
    } else if (_backObjects.contains(messageId)) {
        _waitingCalls[messageId] = bind;
    } else {
        return false;
    }
    return true;
}

void CSession::peekWaitToSendMessage(BindList& binds) {
    std::lock_guard guard(_lock);
    for (const auto& [messageId, bind] : std::exchange(_waitingCalls, {})) {
        if (_backObjects.contains(messageId)) {
            binds.push_back(bind);
        }
    }
    binds.splice(binds.end(), _waitingRecords);
}

void CSession::peekAllMessage(BindList& binds) {
    std::lock_guard guard(_lock);
    for (const auto& entry : _backObjects.replace({})) {
        binds.push_back(entry.second);
    }
    _waitingCalls.clear();
}

bool CSession::belongsTo(const std::string& endPoint) const {
    const auto connection = getConnection();
    return connection && connection->getEndPointName() == endPoint;
}

bool CSession::binding(const ServantMap& servants) {
    std::lock_guard guard(_lock);
    _servants = servants;
    return true;
}

void CSession::binding(const CHandle<CRMIObject>& servant) {
    std::lock_guard guard(_lock);
    for (const auto& entry : servant->getRMIInfos()) {
        _servants[entry.first] = servant;
    }
}

void CSession::binding(const std::string& endPoint, const CHandle<CRMIObject>& servant) {
    if (belongsTo(endPoint)) {
        binding(servant);
    }
}

bool CSession::remove(unsigned short commandId) {
    std::lock_guard guard(_lock);
    return !_servants.extract(commandId).empty();
}

void CSession::remove(const std::string& endPoint, unsigned short commandId) {
    if (belongsTo(endPoint)) {
        remove(commandId);
    }
}

CHandle<CRMIObject> CSession::findRMIObject(unsigned short commandId) const {
    std::lock_guard guard(_lock);
    const auto found = _servants.find(commandId);
    return found == _servants.end() ? nullptr : found->second;
}

void CSession::addProxy(const std::string& name, const CHandle<CRMIProxyObject>& proxy) {
    proxy->setIndenty({name});
    proxy->bindSession(this);
    _proxies.assign(name, proxy);
}

bool CSession::sendRecord(const CSerializeStream& record) {
    const auto connection = getConnection();
    return connection && connection->send(record.getData(), record.getDataSize(), nullptr) == 0;
}

bool CSession::pushMessage(const CHandle<CMessageBlock>& block, CSerializeStream& body) {
    const PooledStream record = PooledStream::borrow();
    Engine::RMI::__write(*record, MessageTypeMessage);
    block->__writeHead(*record);
    record->appendUnread(body);
    return sendRecord(*CSerializeHelper::frame(*record));
}

bool CSession::pushMessage(const CHandle<CMessageBlock>& block) {
    if (!getConnection()) {
        return false;
    }
    if (block->_os) {
        return sendRecord(*block->_os);
    }
    const PooledStream record = PooledStream::borrow();
    block->appendRecord(*record);
    return sendRecord(*record);
}

bool CSession::pushMessage(int type, const CHandle<IMessageBase>& message) {
    return pushMessage(new CMessageBlock(type, message));
}

bool CSession::redirectMessage(const CHandle<CSession>& target, const SRMICall& call,
                               CSerializeStream& record) {
    COutgoing::invokeAsyncNoBack(target, call, record, MessageTypeCallRedirect);
    return true;
}

void CSession::cloneSession(const CHandle<CSession>& target) {
    target->setUserObject(getUserObject());
    target->addProxys(_proxies);
    target->binding(_servants);
    target->rebindBackObject(_backObjects);
    target->rebindSendObject(_waitingCalls);
    target->rebindSendObjectList(_waitingRecords);
    target->setChannelId(_channelId);
    target->setOfflineInterval(_offlineInterval);
}

void CSession::rebindBackObject(BackObjects& calls) {
    BackObjects::Map taken = calls.replace({});
    for (const auto& entry : taken) {
        entry.second->setSession(this);
    }
    _backObjects.replace(std::move(taken));
}

void CSession::rebindSendObject(BindMap& calls) {
    _waitingCalls = std::exchange(calls, {});
    for (const auto& entry : _waitingCalls) {
        entry.second->setSession(this);
    }
}

void CSession::rebindSendObjectList(BindList& records) {
    _waitingRecords = std::exchange(records, {});
    for (const Bind& bind : _waitingRecords) {
        bind->setSession(this);
    }
}

void CSession::rebindWaitToSendMessage(BlockList& blocks) {
    _waitingBlocks.splice(_waitingBlocks.end(), std::exchange(blocks, {}));
}

} // namespace cde
