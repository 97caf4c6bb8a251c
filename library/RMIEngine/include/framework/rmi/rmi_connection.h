#pragma once

#include "framework/rmi/connection_event.h"
#include "framework/rmi/prepare_command_handler.h"
#include "framework/transport/cd_check.h"
#include "framework/transport/net_connection.h"
#include "framework/transport/protocol.h"
#include "framework/util/event_handler.h"

namespace cde {

// Joins one socket to the RMI layer: calls go to servants, replies to pending calls, pushes to the
// message queue. Its events come on the reactor's thread; any thread may send and flush.
class CRMIConnection : public cdf::INetConnection,
                       public cdf::IIOHandler,
                       public cdf::IBusinessHandler,
                       public cdf::IEventHandler {
public:
    // The one message-type flag that is tested. Without it, a push closes the connection.
    static constexpr int kAcceptPushes = 4;

    // Takes ownership of both protocols. The second may be null; it is offered the first bytes only, and
    // if it takes them the connection is closed after the configured close time.
    CRMIConnection(cdf::CProtocol* protocol, cdf::CProtocol* firstPacketProtocol, int messageTypeFlags);
    ~CRMIConnection() override;

    // Hands one record to the protocol, which may hold it until a flush. 0, or -1 if it was refused.
    virtual int send(const void* data, int length, void* context);
    void flush();
    // Flushes unless something has been written at this time already: one write to a tick.
    void flush(const cdf::CDateTime& now);
    // The closed event follows in the poll.
    int close() override;
    int close(const cdf::CInterval& delay) override;

    cdf::CHandle<CSession> getSession() const;
    // The session while this is its connection, and through the closed event of this connection when it
    // was; empty once the session has gone on to another connection or lost this one, for nothing that
    // this connection does may then act for the session.
    cdf::CHandle<CSession> getSessionUnlessReplaced() const;
    void setSession(const cdf::CHandle<CSession>& session);
    cdf::CHandle<IRMIConnectionEvent> getConnectionEvent() const { return _connectionEvent.get(); }
    void setConnectionEvent(const cdf::CHandle<IRMIConnectionEvent>& event) { _connectionEvent.set(event); }
    cdf::CHandle<IPrepareCommandHandler> getPrepareCommandHandler() const { return _prepareHandler; }
    void setPrepareCommandHandler(const cdf::CHandle<IPrepareCommandHandler>& handler) {
        _prepareHandler = handler;
    }
    // A client's server address, or the name of a server's end point.
    const std::string& getEndPointName() const { return _endPointName; }
    void setEndPointName(const std::string& name) { _endPointName = name; }
    cdf::CCDCheck& getCDCheck() { return _cdCheck; }
    bool checkCd(const cdf::SCDIdentity& key, const cdf::CDateTime& now);
    int getRecvPacketCount() const { return _recvPacketCount.get(); }

    // From the socket.
    bool onConnected() override;
    void onClosed(bool deferred) override;
    void onError(int code) override;
    void onSend(int length, bool succeeded, const void* context) override;
    bool onRecv(void* data, unsigned int length) override;
    // From the protocol.
    int write(const void* data, int length, void* context) override;
    int handlePacket(const void* data, int length, IBusinessHandler* next) override;
    // From the reactor.
    int handleTimeout(const cdf::CDateTime& now, const void* arg) override;

    // One for each kind of record. False, or a throw, closes the connection.
    bool onCall(cdf::CSerializeStream& in);
    bool onCallBack(const Engine::RMI::SRMIReturn& header, cdf::CSerializeStream& in);
    bool onCallBackRedirect(const Engine::RMI::SRMIReturn& header, cdf::CSerializeStream& in);
    virtual bool onMessage(cdf::CSerializeStream& in);

    static cdf::CCountHandler _count;

private:
    enum class ETimer : std::uintptr_t { KeepAlive = 1, FirstCommand, DelayedClose, Activity };

    int startTimer(ETimer timer, const cdf::CInterval& delay, const cdf::CInterval& period = {});
    bool startClient();
    bool startServer();
    void countPacket();
    CContext makeContext();

    const std::unique_ptr<cdf::CProtocol> _protocol;
    const std::unique_ptr<cdf::CProtocol> _firstPacketProtocol;
    const int _messageTypeFlags;
    bool _firstPacketDone = false;
    std::string _endPointName;
    cdf::CLocked<cdf::CHandle<CSession>> _session;
    // The session of which this was the connection when it closed, while the closed event runs.
    cdf::CHandle<CSession> _closingSession;
    cdf::CLocked<cdf::CHandle<IRMIConnectionEvent>> _connectionEvent;
    cdf::CHandle<IPrepareCommandHandler> _prepareHandler;
    cdf::CLightLock _cdLock;
    cdf::CCDCheck _cdCheck;
    cdf::CLocked<cdf::CDateTime> _lastWriteTime;
    cdf::CDateTime _lastRecvTime;
    cdf::CAtomic _recvPacketCount;
    cdf::CCounted<_count> _counted;
};

} // namespace cde
