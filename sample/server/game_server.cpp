/*
 * Runs the sample's game server: clients connect, log in by a name, ask for their hero and chat.
 * The constructor puts a Servant for the calls and Sessions for the connections into the
 * framework's managers, and the destructor takes them out; both work on one State. A connection
 * gets its Client in onStart, a login ties that to a hero and adds the session to the listeners,
 * and onAbandon removes it again. Heroes are kept in memory and outlast their connections. No lock
 * guards the State, so the callbacks must run one at a time.
 */
#include "game_server.h"

#include "framework/messaging/message_base.h"
#include "framework/messaging/reactor.h"
#include "framework/rmi/context.h"
#include "framework/rmi/end_point_manager.h"
#include "framework/rmi/object_adapter.h"
#include "framework/rmi/outgoing.h"
#include "framework/rmi/session_manager.h"

#include <algorithm>
#include <map>
#include <vector>

namespace sample {
namespace {

using namespace cde;
using namespace cdf;
using namespace Engine::RMI;

// The servant and the end point made in listen must both be registered under this name.
constexpr char kEndPoint[] = "sample";
// Counted in bytes, not letters. The text of the refusal repeats the number, so change both.
constexpr std::size_t kLongestName = 16;
constexpr std::size_t kLongestLine = 120;
constexpr int kFirstGold = 100;
constexpr int kReturnGift = 10;

struct Hero {
    int id = 0;
    std::string name;
    int level = 1;
    int gold = kFirstGold;
};

// What the server keeps of one connection: the session's user object.
struct Client : CRefShared {
    explicit Client(int clientNumber) : number(clientNumber) {}

    const int number;
    // 0 until a login.
    int heroId = 0;
};

// Names and lines go into the log, so they may not break its lines.
bool hasControls(const std::string& text) {
    // Taken as unsigned char, since a signed one would make UTF-8 bytes above 0x7F negative, and
    // so less than 0x20: 0xC3 would be -61 instead of 195.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

struct Notice : IMessageBase {
    Notice(int noticeKind, std::string noticeText) : kind(noticeKind), text(std::move(noticeText)) {}

    // The receiver has to read the fields in this order.
    void __write(CSerializeStream& out) const override {
        out.write(kind);
        out.write(text);
    }
    IMessageBase* clone() override { return new Notice(*this); }
    int getType() const override { return kNoticeType; }

    int kind;
    std::string text;
};

// A line said in the chat, with its speaker's name.
struct ChatLine : IMessageBase {
    ChatLine(std::string lineSpeaker, std::string lineText)
        : speaker(std::move(lineSpeaker)), text(std::move(lineText)) {}

    void __write(CSerializeStream& out) const override {
        out.write(speaker);
        out.write(text);
    }
    IMessageBase* clone() override { return new ChatLine(*this); }
    int getType() const override { return kChatLineType; }

    std::string speaker;
    std::string text;
};

} // namespace

struct GameServer::State : CRefShared {
    explicit State(LogLine sink) : logLine(std::move(sink)) {}

    void log(const Client& client, const std::string& text) const {
        logLine("client " + std::to_string(client.number) + " " + text);
    }

    LogLine logLine;
    // Hero n is at index n - 1.
    std::vector<Hero> heroes;
    // Only login adds here, together with `heroes`, so that each id has its hero.
    std::map<std::string, int, std::less<>> heroIds;
    // The sessions that hear the chat, those of the clients logged in, by client number.
    std::map<int, CHandle<CSession>> listeners;
    // Counts the connections so far, not the open ones, so no number is given to two clients.
    int clients = 0;
};

namespace {

using State = GameServer::State;

// Pushes a notice once the reply that it follows has gone: timers expire after the tick's reading.
class NoticeSender : public IEventHandler {
public:
    NoticeSender(CHandle<State> state, CHandle<CSession> session, CHandle<Client> client, std::string text)
        : _state(std::move(state)), _session(std::move(session)), _client(std::move(client)),
          _text(std::move(text)) {}

    int handleTimeout(const CDateTime& /*now*/, const void* /*arg*/) override {
        const bool sent = _session->pushMessage(kNoticeType, new Notice(kLoginGift, _text));
        _state->log(*_client, sent ? "was sent the notice: " + _text : "left before its notice");
        return 0;
    }

private:
    // Kept by handle and by copy, as login has returned by the time the timer runs.
    const CHandle<State> _state;
    const CHandle<CSession> _session;
    const CHandle<Client> _client;
    const std::string _text;
};

class Servant : public CRMIObject {
public:
    explicit Servant(CHandle<State> state) : _state(std::move(state)) {
        // A further command needs its entry here, a case in __dispatch and a removeObject in the
        // destructor.
        getRMIInfos()[kLogin] = {"Sample", "login"};
        getRMIInfos()[kGetHero] = {"Sample", "getHero"};
        getRMIInfos()[kSay] = {"Sample", "say"};
    }

    int __dispatch(const CContext& context, const SRMICall& call, CSerializeStream& in,
                   CSerializeStream& out) override {
        // Null unless onStart has put a Client there; then no command is run.
        const auto client = CHandle<Client>::dynamicCast(context.session->getUserObject());
        if (!client) {
            return DispatchNoOperation;
        }
        switch (call.commandId) {
        case kLogin:
            login(context, *client, call, in, out);
            return DispatchOK;
        case kGetHero:
            getHero(*client, call, in, out);
            return DispatchOK;
        case kSay:
            say(*client, call, in, out);
            return DispatchOK;
        default:
            return DispatchNoOperation;
        }
    }

private:
    void login(const CContext& context, Client& client, const SRMICall& call, CSerializeStream& in,
               CSerializeStream& out) {
        std::string name;
        in.read(name);
        // Checked before the map is touched, so a refused name leaves no hero behind. The log gets
        // only its length, as the name itself could break the line.
        if (name.empty() || name.size() > kLongestName || hasControls(name)) {
            _state->log(client, "was refused a name of " + std::to_string(name.size()) + " bytes");
            throw CException("a hero's name has 1 to 16 bytes and no control characters", kBadName);
        }
        // Finds the name or adds it with the next id in one step. With two heroes known, a new
        // name gets id 3 and the push_back below puts it at index 2; for a known name the offered
        // id is ignored.
        const auto [found, isNew] = _state->heroIds.try_emplace(name, _state->heroes.size() + 1);
        if (isNew) {
            _state->heroes.push_back({.id = found->second, .name = name});
        }
        // Taken after the push_back, which may move the heroes.
        Hero& hero = _state->heroes[found->second - 1];
        if (!isNew) {
            hero.gold += kReturnGift;
        }
        client.heroId = hero.id;
        // Keyed by client number, so a second login on the same connection replaces the entry and
        // no line is heard twice.
        _state->listeners[client.number] = context.session;
        _state->log(client, "logged in as " + name + ", hero " + std::to_string(hero.id));

        startReply(call, out);
        out.write(hero.id);
        out.write((isNew ? "Welcome, " : "Welcome back, ") + name + "!");
        const std::string notice =
            isNew ? name + " starts with " + std::to_string(kFirstGold) + " gold."
                  : name + " gets " + std::to_string(kReturnGift) + " gold for coming back.";
        CReactor::instance()->schedule(new NoticeSender(_state, context.session, &client, notice), nullptr,
                                       CInterval::_zero, CInterval::_zero);
    }

    void getHero(const Client& client, const SRMICall& call, CSerializeStream& in, CSerializeStream& out) {
        int heroId = 0;
        in.read(heroId);
        // A client sees only its own hero. The test for 0 is needed too: before a login, asking
        // for hero 0 would match heroId and lead to index -1.
        if (client.heroId == 0 || heroId != client.heroId) {
            _state->log(client, "asked for hero " + std::to_string(heroId) + " without its login");
            throw CException("log in first", kNotLoggedIn);
        }
        const Hero& hero = _state->heroes[heroId - 1];
        _state->log(client, "asked for hero " + std::to_string(heroId));
        startReply(call, out);
        out.write(hero.name);
        out.write(hero.level);
        out.write(hero.gold);
    }

    // Every client logged in hears the line, its speaker included.
    void say(const Client& client, const SRMICall& call, CSerializeStream& in, CSerializeStream& out) {
        std::string text;
        in.read(text);
        // Comes before the check of the line, so a client without a login gets kNotLoggedIn
        // whatever it sent.
        if (client.heroId == 0) {
            _state->log(client, "spoke without its login");
            throw CException("log in first", kNotLoggedIn);
        }
        if (text.empty() || text.size() > kLongestLine || hasControls(text)) {
            _state->log(client, "was refused a line of " + std::to_string(text.size()) + " bytes");
            throw CException("a line has 1 to 120 bytes and no control characters", kBadLine);
        }
        const Hero& hero = _state->heroes[client.heroId - 1];
        _state->log(client, "said: " + text);
        startReply(call, out);
        for (const auto& [number, session] : _state->listeners) {
            session->pushMessage(kChatLineType, new ChatLine(hero.name, text));
        }
    }

    // Opens a successful reply, so it comes after the checks that can throw and before the first
    // result is written.
    static void startReply(const SRMICall& call, CSerializeStream& out) {
        SRMIReturn reply;
        COutgoing::perpareToDispatch(out, call, reply, DispatchOK);
    }

    const CHandle<State> _state;
};

class Sessions : public CSessionEvent {
public:
    explicit Sessions(CHandle<State> state) : _state(std::move(state)) {}

    bool onStart(CHandle<CSession>& session, const CHandle<CRMIConnection>& connection) override {
        CSessionEvent::onStart(session, connection);
        const auto client = makeHandle<Client>(++_state->clients);
        session->setUserObject(client);
        _state->log(*client, "connected");
        return true;
    }

    void onAbandon(CHandle<CSession>& session) override {
        if (const auto client = CHandle<Client>::dynamicCast(session->getUserObject())) {
            // Does nothing for a client that never logged in. The hero stays, so the same name can
            // come back to it.
            _state->listeners.erase(client->number);
            _state->log(*client, "left");
        }
    }

private:
    const CHandle<State> _state;
};

} // namespace

GameServer::GameServer(LogLine log) : _state(makeHandle<State>(std::move(log))) {
    // The managers are reached through shared instances, so a second GameServer would put its own
    // Sessions in place of this one's.
    CSessionManager::instance()->setSessionEvent(new Sessions(_state));
    CObjectAdapter::instance()->addObject(kEndPoint, 0, new Servant(_state));
}

GameServer::~GameServer() {
    // The end point goes before the servant that answers for it. A plain CSessionEvent then
    // replaces Sessions, which would otherwise stay installed with its State.
    CEndPointManager::instance()->removeEndPoint(kEndPoint);
    CObjectAdapter::instance()->removeObject(kEndPoint, kLogin);
    CObjectAdapter::instance()->removeObject(kEndPoint, kGetHero);
    CObjectAdapter::instance()->removeObject(kEndPoint, kSay);
    CSessionManager::instance()->setSessionEvent(makeHandle<CSessionEvent>());
}

SInetAddress GameServer::listen(const std::string& address) {
    const auto endPoint = makeHandle<CEndPoint>();
    // Named before it is inserted; the address returned is read from the end point afterwards.
    endPoint->setName(kEndPoint);
    CEndPointManager::instance()->insertEndPoint(SInetAddress(address), endPoint);
    return endPoint->getLocalAddress();
}

} // namespace sample
