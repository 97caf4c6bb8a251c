#pragma once

#include "framework/rmi/rmi_connection.h"
#include "framework/rmi/rmi_object_bind.h"
#include "framework/rmi/rmi_proxy_object.h"
#include "framework/util/id_map.h"
#include "framework/util/locked_map.h"

namespace cde {

// The RMI state of one peer, which outlives a connection: pending and waiting calls, servants, proxies.
// No lock of it is held while it calls a manager.
class CSession : public cdf::IEventHandler {
public:
    using Bind = cdf::CHandle<CRMIObjectBind>;
    using BackObjects = cdf::CIdMap<int, Bind, cdf::CNullLock>;
    using BindMap = std::map<int, Bind>;
    using BlockList = std::list<cdf::CHandle<cdf::CMessageBlock>>;
    using Proxies = cdf::CLockedMap<std::string, cdf::CHandle<CRMIProxyObject>>;

    explicit CSession(bool client) : _client(client) {}

    bool isClient() const { return _client; }
    // A server session's key in CSessionManager; 0 for a client session.
    void setId(int id) { _id = id; }
    int getId() const { return _id; }
    // A client session's key in CChannelManager; 0 if it is not there.
    void setChannelId(int channelId) { _channelId = channelId; }
    int getChannelId() const { return _channelId; }
    void setUserObject(const cdf::CHandle<cdf::CRefShared>& object) { _userObject.set(object); }
    cdf::CHandle<cdf::CRefShared> getUserObject() const { return _userObject.get(); }

    // Always true.
    bool setConnection(const cdf::CHandle<CRMIConnection>& connection);
    cdf::CHandle<CRMIConnection> getConnection() const { return _connection.get(); }
    // The connection has closed; a server session goes offline or is abandoned. False if it had none.
    bool clearConnection();
    // The tick's flush of the connection, if there is one. It does not throw.
    void flushConnection(const cdf::CDateTime& now);

    // Closes the connection after half a second, and leaves the manager or the channel table. Pending
    // calls end by that close or by their time-outs.
    virtual bool abandon();
    bool isAbandon() const { return _abandoned; }
    // Closes the connection in the same way, and abandons the session that much later.
    virtual bool offline(int seconds);
    virtual bool isOffline() { return _offline; }
    // How long a server session stays offline after its connection has closed.
    virtual void setOfflineInterval(int seconds) { _offlineInterval = seconds; }
    int handleTimeout(const cdf::CDateTime& now, const void* arg) override;

    // Registers a pending call. Returns its message id, or -1 if all are in use.
    int insertBackObject(const Bind& bind);
    bool findRemoveBackObject(int messageId, Bind& bind);
    bool removeBackObject(int messageId);
    // Queues a bind until there is a connection. False for a call that has ended already.
    bool pushWaitToSendMessage(const Bind& bind);
    // Takes out what is queued: pending calls by message id, then the rest in order.
    void peekWaitToSendMessage(BindList& binds);
    // Takes out every pending call. Queued records that expect no reply stay.
    void peekAllMessage(BindList& binds);
    BlockList& getWaitToSendMessage() { return _waitingBlocks; }

    // Replaces all servants. Always true.
    bool binding(const ServantMap& servants);
    void binding(const cdf::CHandle<CRMIObject>& servant);
    bool remove(unsigned short commandId);
    // These two act only if the connection belongs to that end point.
    void binding(const std::string& endPoint, const cdf::CHandle<CRMIObject>& servant);
    void remove(const std::string& endPoint, unsigned short commandId);
    cdf::CHandle<CRMIObject> findRMIObject(unsigned short commandId) const;

    // The proxy and the session then hold each other until abandon().
    void addProxy(const std::string& name, const cdf::CHandle<CRMIProxyObject>& proxy);
    // Replaces all proxies.
    void addProxys(const Proxies& proxies) { _proxies.replace(proxies.copy()); }
    cdf::CHandle<CRMIProxyObject> getProxy(const std::string& name) const { return _proxies.find(name); }
    void removeProxy(const std::string& name) { _proxies.extract(name); }

    // Nothing is queued: all three give false without a connection. The first sends the block's head and
    // what is unread of `body`, with its flags.
    bool pushMessage(const cdf::CHandle<cdf::CMessageBlock>& block, cdf::CSerializeStream& body);
    bool pushMessage(const cdf::CHandle<cdf::CMessageBlock>& block);
    bool pushMessage(int type, const cdf::CHandle<cdf::IMessageBase>& message);
    // `record` is the whole call, with its type and header. Always true.
    bool redirectMessage(const cdf::CHandle<CSession>& target, const Engine::RMI::SRMICall& call,
                         cdf::CSerializeStream& record);

    // Moves the calls to the target, and copies the rest but for id, flags and connection. For this and
    // the rebind operations, no other thread may be using either session.
    virtual void cloneSession(const cdf::CHandle<CSession>& target);
    // Each takes over the binds of another session, in place of its own.
    void rebindBackObject(BackObjects& calls);
    void rebindSendObject(BindMap& calls);
    void rebindSendObjectList(BindList& records);
    // Appends.
    void rebindWaitToSendMessage(BlockList& blocks);

    static cdf::CCountHandler _count;

private:
    bool belongsTo(const std::string& endPoint) const;
    void closeConnectionSoon();
    bool sendRecord(const cdf::CSerializeStream& record);

    const bool _client;
    std::atomic<bool> _abandoned = false;
    std::atomic<bool> _offline = false;
    int _id = 0;
    int _channelId = 0;
    int _offlineInterval = 0;
    cdf::CLocked<cdf::CHandle<cdf::CRefShared>> _userObject;
    cdf::CLocked<cdf::CHandle<CRMIConnection>> _connection;
    Proxies _proxies;
    BlockList _waitingBlocks;

    // Guards the four tables below.
    mutable cdf::CLightLock _lock;
    BackObjects _backObjects;
    // The pending calls that wait for a connection, and the other records that do.
    BindMap _waitingCalls;
    BindList _waitingRecords;
    ServantMap _servants;

    cdf::CCounted<_count> _counted;
};

} // namespace cde
