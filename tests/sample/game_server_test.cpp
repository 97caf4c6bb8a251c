/*
 * Runs the game server and its clients in one process and checks logins, heroes, notices and chat
 * through real remote calls. A test writes a call's arguments, drives the network until the reply
 * or exception has come, and compares it as text. Notices and chat lines arrive apart from the
 * replies and are gathered by recorders, so tests wait for a number of them before comparing. The
 * server's log lines are kept as well and show which client did what.
 */
#include "game_server.h"

#include "framework/messaging/big_message_queue.h"
#include "framework/rmi/outgoing.h"
#include "tests/support/failure.h"
#include "tests/support/network.h"
#include "tests/support/rmi_peers.h"

#include <gmock/gmock.h>

namespace sample {
namespace {

using namespace cde;
using namespace cdf;
using namespace Engine::RMI;
using namespace support;
using testing::ElementsAre;
using testing::StartsWith;

using Writer = std::function<void(CSerializeStream&)>;
using Reader = std::function<std::string(CSerializeStream&)>;

// Records how a call ends: its results as the reader gives them, or "<code> <message>".
struct Outcome : CRMIObject {
    explicit Outcome(Reader results) : read(std::move(results)) {}

    // The reader's text must not be empty, since call() takes an empty ending to mean that no
    // reply has come.
    void __response(CSerializeStream& results) override { ending = read(results); }
    using CRMIObject::cdeException;
    // The using declaration keeps the base's other overloads of this name visible, which this
    // override alone would hide.
    void cdeException(const CException& exception) override { ending = describe(exception); }

    Reader read;
    std::string ending;
};

// While it lives, records the chat's lines as "channel <id>: <speaker>: <text>".
class LineRecorder {
public:
    LineRecorder() {
        struct Handler : IMessageHandler {
            // Holds a reference to the recorder's lines, so the handler must be removed before
            // they go; the recorder's destructor does that.
            explicit Handler(Texts& target) : recorded(target) {}
            void onMessage(const CHandle<CMessageBlock>& block, CSerializeStream* body) override {
                int messageType = 0;
                std::string speaker;
                std::string text;
                // The fields are read in the order in which they lie in the body; the type is read
                // just to get past it to the speaker.
                body->read(messageType);
                body->read(speaker);
                body->read(text);
                recorded.push_back("channel " + std::to_string(block->_head.channelId) + ": " + speaker +
                                   ": " + text);
            }
            Texts& recorded;
        };
        CBigMessageQueue::instance()->registeHandler(kChatLineType, new Handler(lines));
    }
    ~LineRecorder() { CBigMessageQueue::instance()->removeHandler(kChatLineType); }
    LineRecorder(const LineRecorder&) = delete;
    LineRecorder& operator=(const LineRecorder&) = delete;

    Texts lines;
};

// The server in this process, and one client of ours connected to it.
class GameServerTest : public testing::Test, public Network {
protected:
    // The members below are initialised before this body runs, so the session is already open
    // here.
    GameServerTest() { connect(session); }

    std::string call(unsigned short command, const Writer& write, const Reader& read) {
        // The outcome is held by a handle for the whole call, as it is read again after the reply
        // has come.
        const auto outcome = makeHandle<Outcome>(read);
        const CContext context(caller);
        const PooledStream record = PooledStream::borrow();
        SRMICall header{.commandId = static_cast<short>(command)};
        CHandle<CRMIObjectBind> bind;
        // The order matters: the record is prepared first, then the arguments go into the same
        // stream, and then it is sent, with the header and bind that the preparation was given.
        COutgoing::perpareInvoke(context, *record, header, outcome, bind, MessageTypeCall);
        write(*record);
        COutgoing::invokeAsync(context, header, *record, bind);
        runUntil([&] { return !outcome->ending.empty(); });
        return outcome->ending;
    }

    // "<hero id> <greeting>", noting how many notices had come before the reply.
    std::string login(const std::string& name) {
        return call(
            kLogin, [&](auto& out) { out.write(name); },
            [&](auto& in) {
                // Counted while the reply is being read. After call() returns, the network may
                // already have delivered the notice too, and the order of the two would be lost.
                noticesBeforeReply = notices.pushes.size();
                int heroId = 0;
                std::string greeting;
                in.read(heroId);
                in.read(greeting);
                return std::to_string(heroId) + " " + greeting;
            });
    }

    // "<name> <level> <gold>".
    std::string getHero(int heroId) {
        return call(
            kGetHero, [&](auto& out) { out.write(heroId); },
            [](auto& in) {
                std::string name;
                int level = 0;
                int gold = 0;
                in.read(name);
                in.read(level);
                in.read(gold);
                return name + " " + std::to_string(level) + " " + std::to_string(gold);
            });
    }

    // Empty once the line is said, or "<code> <message>".
    std::string say(const std::string& text) {
        // The reply has no fields to read, so a fixed word marks success; an empty text would
        // leave call() waiting.
        return call(
            kSay, [&](auto& out) { out.write(text); }, [](auto&) { return std::string("said"); });
    }

    // Waits for at least this many, so a surplus is left for the caller's own comparison to find.
    void waitForNotices(std::size_t count) {
        runUntil([&] { return notices.pushes.size() >= count; });
    }

    // The order of the members matters: the lines exist before the server that logs into them, and
    // the server listens before a session is opened to its address. Destruction runs the other way
    // round.
    Texts lines;
    GameServer server{[this](const std::string& line) { lines.push_back(line); }};
    // Port 0 lets the system choose, and the returned address carries the real port.
    const SInetAddress address = server.listen("127.0.0.1:0");
    const PushRecorder notices{kNoticeType};
    const LineRecorder chat;
    const CHandle<CClientSession> session = openSession(address.toString());
    // The session that the calls go over.
    CHandle<CClientSession> caller = session;
    std::size_t noticesBeforeReply = 0;
};

TEST_F(GameServerTest, ALoginIsAnsweredThenFollowedByItsNoticeAndOpensTheHero) {
    EXPECT_EQ(login("Aria"), "1 Welcome, Aria!");
    waitForNotices(1);
    // The reply came first, although the login also causes a notice.
    EXPECT_EQ(noticesBeforeReply, 0U);
    EXPECT_EQ(getHero(1), "Aria 1 100");

    // A name keeps its hero, which gains a gift at each later login; another name makes a new hero.
    EXPECT_EQ(login("Aria"), "1 Welcome back, Aria!");
    // 100 gold at the start and 10 for coming back.
    EXPECT_EQ(getHero(1), "Aria 1 110");
    EXPECT_EQ(login("Bram"), "2 Welcome, Bram!");
    EXPECT_EQ(getHero(2), "Bram 1 100");
    waitForNotices(3);
    EXPECT_THAT(notices.pushes, ElementsAre("channel 1: 1 Aria starts with 100 gold.",
                                            "channel 1: 1 Aria gets 10 gold for coming back.",
                                            "channel 1: 1 Bram starts with 100 gold."));

    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0], StartsWith("client 1 connected"));
    EXPECT_THAT(Texts(lines.begin() + 1, lines.begin() + 4),
                ElementsAre("client 1 logged in as Aria, hero 1",
                            "client 1 was sent the notice: Aria starts with 100 gold.",
                            "client 1 asked for hero 1"));
}

TEST_F(GameServerTest, RefusesBadNamesAndHeroesOfOthersWithoutANotice) {
    EXPECT_EQ(getHero(1), "1002 log in first");
    const std::string badName = "1001 a hero's name has 1 to 16 bytes and no control characters";
    // The second name has 17 bytes, one over the limit; the last two hold a line break and the
    // delete character, which count as control characters.
    for (const std::string name : {"", "seventeen letters", "Aria\n[server] x", "\x7f"}) {
        EXPECT_EQ(login(name), badName) << name;
    }
    EXPECT_EQ(getHero(0), "1002 log in first");
    // Sixteen bytes are still allowed. The hero gets number 1, so the refused names used up none.
    EXPECT_EQ(login(std::string(16, 'n')), "1 Welcome, " + std::string(16, 'n') + "!");
    EXPECT_EQ(getHero(2), "1002 log in first");
    EXPECT_EQ(getHero(-1), "1002 log in first");
    // A surplus notice could still be under way when the first has come, so the exact count is
    // taken after settle().
    waitForNotices(1);
    settle();
    EXPECT_EQ(notices.pushes.size(), 1U);
    EXPECT_EQ(lines.at(1), "client 1 asked for hero 1 without its login");
    EXPECT_EQ(lines.at(2), "client 1 was refused a name of 0 bytes");
}

TEST_F(GameServerTest, EachConnectionLogsInForItselfAndIsForgottenWhenItLeaves) {
    EXPECT_EQ(login("Aria"), "1 Welcome, Aria!");
    // A second connection to the same server. It names the host differently from the first, so
    // that giving up the first address below ends client 1 and leaves this one working.
    caller = openSession("localhost:" + std::to_string(address.port));
    connect(caller);
    EXPECT_EQ(getHero(1), "1002 log in first");
    // The hero belongs to the name and not to the connection: number 1 again, now with 110 gold.
    EXPECT_EQ(login("Aria"), "1 Welcome back, Aria!");
    EXPECT_EQ(getHero(1), "Aria 1 110");
    waitForNotices(2);
    EXPECT_THAT(notices.pushes, ElementsAre("channel 1: 1 Aria starts with 100 gold.",
                                            "channel 2: 1 Aria gets 10 gold for coming back."));

    // The client closes its connection half a second after it gives the session up.
    abandon(address.toString());
    // The closing depends on time passing, so each check ticks first. The log is not empty here,
    // which back() needs.
    runUntil([&] {
        tick(100);
        return lines.back() == "client 1 left";
    });
    EXPECT_EQ(getHero(1), "Aria 1 110");
}

TEST_F(GameServerTest, EveryoneLoggedInHearsALineWithItsSpeakerAndBadLinesAreRefused) {
    EXPECT_EQ(say("hello"), "1002 log in first");
    EXPECT_EQ(login("Aria"), "1 Welcome, Aria!");
    // Kept so that the test can speak as Aria again after calls have moved to the second
    // connection.
    const CHandle<CClientSession> aria = caller;
    caller = openSession("localhost:" + std::to_string(address.port));
    connect(caller);
    // Not yet logged in on this connection, which may not speak then.
    EXPECT_EQ(say("你好 <FONT>"), "1002 log in first");
    EXPECT_EQ(login("Bram"), "2 Welcome, Bram!");
    EXPECT_EQ(say("你好 <FONT>"), "said");
    caller = aria;
    EXPECT_EQ(say("hi, Bram"), "said");
    // Two lines, each heard by both clients, the speaker included, make four. Their order across
    // the two channels is not fixed, hence the unordered comparison.
    runUntil([&] { return chat.lines.size() >= 4; });
    EXPECT_THAT(chat.lines,
                testing::UnorderedElementsAre("channel 1: Bram: 你好 <FONT>", "channel 2: Bram: 你好 <FONT>",
                                              "channel 1: Aria: hi, Bram", "channel 2: Aria: hi, Bram"));

    const std::string badLine = "1003 a line has 1 to 120 bytes and no control characters";
    for (const std::string& text :
         {std::string(), std::string(121, 'x'), std::string("two\nlines"), std::string("\x7f")}) {
        EXPECT_EQ(say(text), badLine) << text;
    }
    // 120 bytes are just allowed. This line adds one record per client, so six in all show that
    // the four refused lines reached nobody.
    EXPECT_EQ(say(std::string(120, 'x')), "said");
    runUntil([&] { return chat.lines.size() >= 6; });
    settle();
    EXPECT_EQ(chat.lines.size(), 6U);
    EXPECT_THAT(lines, testing::Contains("client 2 said: 你好 <FONT>"));
    EXPECT_THAT(lines, testing::Contains("client 1 was refused a line of 121 bytes"));
}

} // namespace
} // namespace sample
