#pragma once

#include "framework/rmi/client_session.h"
#include "framework/rmi/end_point.h"
#include "tests/support/manual_clock.h"
#include "tests/support/raw_socket.h"

#include <functional>

namespace support {

// The RMI layer, started on a clock that moves by hand. Its destructor ends what was opened through it,
// and aborts if a connection is left behind.
class Network {
public:
    Network();
    ~Network();

    // One tick, that much later.
    void tick(long long milliseconds = 1);
    // Ticks until the condition holds; throws if it never does. Flushes need the clock to move, but it
    // does so ever more rarely while nothing happens, so a slow machine causes no time-out.
    void runUntil(const std::function<bool()>& condition);
    // Lets what is ready happen, for a test of something that must not.
    void settle();

    // A client session that has not connected yet.
    cdf::CHandle<cde::CClientSession>
    openSession(const std::string& url,
                const cdf::CHandle<cde::IRMIConnectionEvent>& listener = new cde::CRMIConnectionEvent);
    void connect(const cdf::CHandle<cde::CClientSession>& session);
    void abandon(const std::string& url);
    // An end point on a free loopback port.
    cdf::CHandle<cde::CEndPoint> listen(const std::string& name);

    // These tick while they wait. receive() gives fewer bytes if the other side closes.
    RawSocket accept(RawListener& listener);
    std::string receive(RawSocket& socket, std::size_t count);
    void send(RawSocket& socket, std::string_view data);

private:
    ManualClock _clock;
    std::vector<std::string> _urls;
};

// One plain frame that holds these records, built without the framework.
std::string frameOf(const std::vector<std::string>& records);
std::string littleEndian(int value);

} // namespace support
