/*
 * Talks to the server over loopback sockets while the test itself plays the main loop. The Lua
 * handler runs on the thread that calls frame(), so replyOn() alternates frames with reads until
 * the server closes the connection. The fixture starts the singleton and registers a handler that
 * logs each request in the Lua table `seen` and answers by URL. Tests that need several requests
 * waiting at once send them before running a frame.
 */
#include "devtools/qz_http_server.h"

#include "engine/core/main_thread_queue.h"
#include "engine/core/scheduler.h"
#include "engine/script/lua_engine.h"
#include "platform/helper_jni.h"
#include "tests/support/lua_run.h"
#include "tests/support/raw_socket.h"
#include "tests/support/temporary_folder.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <system_error>

namespace {

using support::RawSocket;
using support::runLua;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using namespace std::literals;

// The server listens on all seven ports from the first to the last, not on one picked from the
// range.
constexpr int kFirstPort = 13140;
constexpr int kLastPort = 13146;
// What the handler of the fixture answers to "/answer".
const std::string kAnswer = "HTTP/1.0 200 OK\r\nX-Rate: 100%\r\n\r\n%s %d \0 after a zero"s;

// One pass of the main loop, as far as the bridge sees it.
void frame() {
    eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
    eng::runMainThreadTasks();
    // Drained last, so that objects autoreleased by the callbacks above are let go within the same
    // frame.
    eng::drainAutoreleasePool();
}

// Runs frames until the server has closed the connection, and gives all it sent.
std::string replyOn(RawSocket& client) {
    std::string reply;
    // Turns a connection that never ends into a failed test instead of a hang; the exception
    // carries the part of the reply that did arrive.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!client.sawEnd()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("no end of the reply; so far: " + reply);
        }
        frame();
        reply += client.read();
    }
    return reply;
}

// Returns with the request sent but no frame run, so that a caller can line up several requests
// before the main loop handles one.
RawSocket requestOn(int port, std::string_view request) {
    RawSocket client = RawSocket::connectTo(port);
    client.send(request);
    return client;
}

std::string fetch(std::string_view request, int port = kFirstPort) {
    RawSocket client = requestOn(port, request);
    return replyOn(client);
}

bool accepts(int port) {
    try {
        // The connection is a temporary and ends with this statement. Only std::system_error
        // counts as a refusal; other exceptions reach the test.
        RawSocket::connectTo(port);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// Holds a port on every interface, as another program would.
class PortHolder {
public:
    explicit PortHolder(int port) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        const int on = 1;
        // Lets the bind succeed while closed connections of an earlier test still linger on the
        // port.
        setsockopt(_socket.descriptor(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_ANY)}, {}};
        if (bind(_socket.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(_socket.descriptor(), 1) != 0) {
            // The member is already constructed when this throws, so it is destroyed even though
            // the destructor of PortHolder does not run.
            throw std::system_error(errno, std::generic_category(), "holding a port");
        }
    }

private:
    RawSocket _socket;
};

struct QZHttpServerTest : testing::Test {
    void SetUp() override {
        HelperJni::setExternalAssetPath(folder.path() + "data");
        // Lies inside the root that getRoot() reports, so a server that gave out files could be
        // caught giving this one.
        folder.write("data/secret.txt", "not to be served");
        // Each request leaves "METHOD url [query] [user_data]" in `seen`, and "/answer" calls mgprintf.
        runLua(R"(
            seen = {}
            server = QZHttpServer:getInstance()
            server:start()
            server:registerRequestScript(function(request)
                assert(request.self == server)
                seen[#seen + 1] = string.format("%s %s [%s] [%s]", request.request_method, request.url,
                                                request.query_string, request.user_data)
                if request.url == "/answer" then
                    server:mgprintf("an earlier text")
                    server:mgprintf("HTTP/1.0 200 OK\r\nX-Rate: 100%\r\n\r\n%s %d \0 after a zero")
                elseif request.url == "/raises" then
                    server:mgprintf("given before the error")
                    error("a script error")
                end
            end)
        )");
    }
    void TearDown() override {
        // Also runs after the test whose handler has already destroyed the instance, so it has to
        // cope with there being none. The frame that follows runs tasks still queued and drains
        // the pool.
        QZHttpServer::destroyInstance();
        frame();
    }

    std::string seen() const { return runLua("return table.concat(seen, ', ')"); }

    support::TemporaryFolder folder;
};

// A later mgprintf() replaces the text of an earlier one. The text is not used as a format: "%s
// %d" and the zero byte arrive unchanged, and the query keeps its "%25s" undecoded.
TEST_F(QZHttpServerTest, TheHandlerAnswersEachRequestWithTheLastTextItGave) {
    EXPECT_EQ(fetch("GET /answer?a=1&b=%25s HTTP/1.1\r\nHost: x\r\n\r\n"), kAnswer)
        << "bytes as they are, and only the second text";
    EXPECT_EQ(fetch("POST /silent HTTP/1.0\r\nContent-Length: 4\r\n\r\nbody"), "") << "no mgprintf";
    // The script error is reported on stderr and does not cancel the reply: the text given before
    // it is still sent.
    testing::internal::CaptureStderr();
    EXPECT_EQ(fetch("GET /raises HTTP/1.0\r\n\r\n"), "given before the error");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("a script error"));
    EXPECT_EQ(fetch("GET /answer HTTP/1.0\r\n\r\n", kLastPort), kAnswer) << "on every port";
    EXPECT_EQ(seen(),
              "GET /answer [a=1&b=%25s] [], POST /silent [] [], GET /raises [] [], GET /answer [] []");
}

TEST_F(QZHttpServerTest, WithoutAHandlerARequestIsRefusedAndNoFileIsServed) {
    runLua("server:unregisterRequestScript()");
    const std::string refused = fetch("GET /secret.txt HTTP/1.0\r\n\r\n");
    EXPECT_THAT(refused, StartsWith("HTTP/1.0 403 "));
    EXPECT_THAT(refused, Not(HasSubstr("served")));
    EXPECT_THAT(fetch("GET / HTTP/1.0\r\n\r\n"), Not(HasSubstr("secret"))) << "no listing of the root";

    // Registering something that is not a function raises no Lua error and leaves the server
    // without a handler, so the next request gets the 403 again.
    EXPECT_EQ(runLua("server:registerRequestScript('not a function') return 'returned'"), "returned");
    EXPECT_THAT(fetch("GET /answer HTTP/1.0\r\n\r\n"), StartsWith("HTTP/1.0 403 "));
    EXPECT_EQ(seen(), "");
}

// A query containing compare_marks gets a fixed reply. `seen` stays empty although the handler is
// registered, so the request never reached Lua.
TEST_F(QZHttpServerTest, TheMarksKeywordIsAnsweredWithoutTheScript) {
    EXPECT_EQ(fetch("GET /answer?x=compare_marks HTTP/1.0\r\n\r\n"), "<br/> begin ... <br/>");
    EXPECT_EQ(seen(), "");
}

TEST_F(QZHttpServerTest, StopInTheHandlerReleasesTheRequestAndOneQueuedBehindItCannotHoldItUp) {
    runLua(R"(
        server:registerRequestScript(function(request)
            seen[#seen + 1] = request.url
            server:mgprintf("given before the stop")
            server:stop()
        end)
    )");
    RawSocket first = requestOn(kFirstPort, "GET /first HTTP/1.0\r\n\r\n");
    RawSocket second = requestOn(kFirstPort + 1, "GET /second HTTP/1.0\r\n\r\n");
    // No frame has run yet, so both requests are waiting when the first is handled. Without this
    // wait the second might arrive only after the stop, and the test would not cover a queued
    // request.
    second.waitUntilDelivered();
    EXPECT_EQ(replyOn(first), "") << "a stopped request has no reply";
    // The frames run by replyOn() have also ended the second request. It gets no reply and, as
    // `seen` shows, never reaches the script.
    EXPECT_EQ(second.read(), "");
    EXPECT_EQ(seen(), "/first");
    EXPECT_FALSE(accepts(kFirstPort));

    runLua("server:start() server:registerRequestScript(function() server:mgprintf('again') end)");
    EXPECT_EQ(fetch("GET / HTTP/1.0\r\n\r\n"), "again");
}

TEST_F(QZHttpServerTest, AHandlerThatDestroysTheBridgeStillAnswersAndTheServerStops) {
    runLua(R"(
        server:registerRequestScript(function()
            QZHttpServer:destroyInstance()
            server:mgprintf("answered by the destroyed bridge")
        end)
    )");
    // Counted after the handler above was registered, so the expected drop of one is the release
    // of that handler when the bridge is destroyed.
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    EXPECT_EQ(fetch("GET / HTTP/1.0\r\n\r\n"), "answered by the destroyed bridge");
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers - 1) << "its handler is released";
    EXPECT_FALSE(accepts(kFirstPort));
    // The Lua variable still holds its wrapper, but the object behind it is gone, so the call ends
    // in a Lua error whose text runLua() returns.
    EXPECT_THAT(runLua("return server:getPort()"), HasSubstr("invalid 'cobj'"));
    // Runs frames after the bridge is gone, so that a scheduled call left behind would have a
    // chance to show itself.
    for (int count = 0; count < 3; ++count) {
        frame();
    }
}

TEST_F(QZHttpServerTest, APortInUseMakesTheStartFailSilently) {
    runLua("server:stop()");
    {
        // One port taken is enough to fail the whole start: the last is held, yet the first does
        // not accept either. The block's end gives the port up before the server is started again.
        const PortHolder held(kLastPort);
        runLua("server:start()");
        EXPECT_FALSE(accepts(kFirstPort));
        runLua("server:stop()");
    }
    // The handler from SetUp() is not registered again, yet the fetch below gets its answer, so it
    // outlives stop().
    runLua("server:start()");
    // A bridge of its own beside the singleton, which already holds all the ports, so this start
    // cannot succeed.
    QZHttpServer second;
    second.init();
    second.start();
    EXPECT_EQ(fetch("GET /answer HTTP/1.0\r\n\r\n"), kAnswer) << "the first server still answers";
    second.stop();
}

TEST_F(QZHttpServerTest, TheBridgeTellsItsPortsRootAndAddresses) {
    EXPECT_EQ(runLua("return server:getPort()"), "13140,13141,13142,13143,13144,13145,13146");
    // SetUp() set the path without a final slash; the root is reported with one.
    EXPECT_EQ(runLua("return server:getRoot()"), folder.path() + "data/");
    EXPECT_EQ(runLua("return server:getRootFolder()"), folder.path() + "data/");
    EXPECT_EQ(runLua("return server:getHost()"), QZHttpServer::getLocalIPAddress());
    EXPECT_EQ(runLua("return server:getIpByDomainName('localhost')"), "127.0.0.1");
    EXPECT_EQ(runLua("return server:getIpByDomainName('')"), "0.0.0.0");
}

// Does not use the fixture, so no server is running. An object from new() has no ports or root,
// and its start() opens nothing. The final 0 means that new() with an argument returns no value at
// all, not even nil.
TEST(QZHttpServer, ABridgeMadeWithNewHasNoPortsAndIsSafeToUse) {
    EXPECT_EQ(runLua(R"(
        local bridge = QZHttpServer:new()
        bridge:registerRequestScript(function() end)
        bridge:start()
        bridge:mgprintf("nothing waits")
        bridge:stop()
        bridge:unregisterRequestScript()
        return string.format("[%s] [%s] %d", bridge:getPort(), bridge:getRoot(), select("#", QZHttpServer:new(1)))
    )"),
              "[] [] 0");
    EXPECT_FALSE(accepts(kFirstPort));
}

} // namespace
