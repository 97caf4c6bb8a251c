#pragma once

#include "framework/transport/inet_address.h"
#include "framework/util/handle.h"

#include <functional>
#include <string>

// The server of the sample game: its commands, results and notice are those of docs/sample-protocol.md.
namespace sample {

constexpr unsigned short kLogin = 100;
constexpr unsigned short kGetHero = 101;
constexpr unsigned short kSay = 102;
constexpr int kNoticeType = 50;
constexpr int kLoginGift = 1;
constexpr int kChatLineType = 51;

constexpr int kBadName = 1001;
constexpr int kNotLoggedIn = 1002;
constexpr int kBadLine = 1003;

// Receives one line for each event, without its end of line.
using LogLine = std::function<void(const std::string&)>;

// Serves the game on one end point. It needs the RMI layer started (CRMIServer::init), takes over the
// session manager's session event, and does all its work inside the reactor's ticks, on that thread.
class GameServer {
public:
    explicit GameServer(LogLine log);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Starts listening; returns the address bound, with the port taken for port 0. Throws the
    // framework's CException when the address cannot be bound.
    cdf::SInetAddress listen(const std::string& address);

    struct State;

private:
    const cdf::CHandle<State> _state;
};

} // namespace sample
