/*
 * Runs the HTTP client against a server in the same process, over real connections. A sent request
 * is carried out by a worker thread, and its callback runs from a task on the main thread, so the
 * tests have to pump the main thread's tasks until the answer arrives. Synchronous sends need
 * neither. The client is one per process, with threads, cookies and settings of its own, so it is
 * destroyed after each test, and some tests destroy it halfway to see that threads, requests and
 * callback targets are let go.
 */
#include "engine/network/http_client.h"

#include "engine/core/main_thread_queue.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace eng {
namespace {

using namespace std::chrono_literals;
using Type = HttpRequest::Type;

// A response callback's target that tells when it is gone.
class Witness : public Ref {
public:
    explicit Witness(std::atomic<bool>& gone) : _gone(gone) {}
    // Tells a test that the last reference is gone, including those held by a request inside the
    // client. The flag is atomic because that reference may be dropped on another thread.
    ~Witness() override { _gone = true; }

    void onResponse(HttpClient*, HttpResponse*) { ++calls; }

    std::atomic<int> calls = 0;

private:
    std::atomic<bool>& _gone;
};

// Runs the main thread's tasks until `done` holds, for at most ten seconds.
template <class Predicate>
bool pumpUntil(Predicate done) {
    // A steady clock, so that a change of the system time neither shortens nor prolongs the wait.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < end) {
        runMainThreadTasks();
        std::this_thread::sleep_for(1ms);
    }
    // Asked once more after the loop, so a condition met just at the deadline still counts, and
    // running out of time gives false.
    return done();
}

RefPtr<HttpRequest> requestFor(const std::string& url, Type type = Type::kGet) {
    auto request = makeRef<HttpRequest>();
    request->setRequestType(type);
    request->setUrl(url);
    return request;
}

class HttpClientTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the server is still there while the
    // client ends its transfers.
    void TearDown() override { HttpClient::destroyInstance(); }

    // Sends the request and runs the main thread until its response has been handed over.
    RefPtr<HttpResponse> fetch(const RefPtr<HttpRequest>& request) {
        // Keeps the response beyond the callback. It stays null if no answer came within the time
        // of `pumpUntil`.
        RefPtr<HttpResponse> answer;
        request->setResponseCallback([&answer](HttpClient*, HttpResponse* response) { answer = response; });
        client.send(request.get());
        EXPECT_TRUE(pumpUntil([&] { return bool(answer); }));
        return answer;
    }

    // A GET that saves into `path`, resumed from `offset` unless it is negative.
    RefPtr<HttpResponse> save(const std::string& url, const std::string& path, std::int64_t offset = -1) {
        const RefPtr<HttpRequest> request = requestFor(url);
        request->setSaveToFile(true);
        request->setSavePath(path);
        // The default of -1 asks for the whole resource; 0 or more continues from that byte.
        request->setResumeOffset(offset);
        return fetch(request);
    }

    support::HttpTestServer server;
    support::TemporaryFolder folder;
    HttpClient& client = *HttpClient::getInstance();
};

TEST_F(HttpClientTest, EachTypeOfRequestReachesTheServerWithItsBodyAndHeaders) {
    server.on("/echo", [](const support::HttpTestRequest& request, support::HttpTestReply& reply) {
        // Method, body and one header joined by blanks, so an empty body shows as two blanks in a
        // row, as in "GET  m".
        const std::string text = request.method + ' ' + request.body + ' ' + request.header("x-mark");
        reply.head(200, static_cast<std::int64_t>(text.size()), {"X-Served: yes"});
        reply.write(text);
    });
    const struct {
        Type type;
        std::string body;
        std::string answer;
    } cases[] = {
        {Type::kGet, "", "GET  m"},       {Type::kPost, "a=1&b=2", "POST a=1&b=2 m"},
        {Type::kPost, "", "POST  m"},     {Type::kPut, "put body", "PUT put body m"},
        {Type::kDelete, "", "DELETE  m"},
    };
    for (const auto& each : cases) {
        const RefPtr<HttpRequest> request = requestFor(server.url("/echo"), each.type);
        request->setRequestData(each.body);
        request->setHeaders({"X-Mark: m"});
        const RefPtr<HttpResponse> response = fetch(request);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->isSucceed()) << each.answer;
        EXPECT_EQ(response->getResponseCode(), 200);
        EXPECT_EQ(response->getResponseData(), each.answer);
        EXPECT_NE(response->getResponseHeader().find("X-Served: yes"), std::string::npos);
        // The response leads back to the very request that was sent, not to a copy.
        EXPECT_EQ(response->getHttpRequest(), request.get());
    }
}

TEST_F(HttpClientTest, AnErrorCodeIsAnAnswerThatFails) {
    server.on("/missing", support::serve({.text = "gone", .code = 404}));
    const RefPtr<HttpResponse> response = fetch(requestFor(server.url("/missing")));
    // Anything the server answered keeps its code and body, even where it counts as a failure.
    // That differs from a transfer that broke off, which reports -1.
    EXPECT_FALSE(response->isSucceed());
    EXPECT_EQ(response->getResponseCode(), 404);
    EXPECT_EQ(response->getResponseData(), "gone");
}

TEST_F(HttpClientTest, ARequestOfUnknownTypeSucceedsWithoutTraffic) {
    const RefPtr<HttpResponse> response = fetch(requestFor(server.url("/any"), Type::kUnknown));
    EXPECT_TRUE(response->isSucceed());
    // No answer came in, so the code stays at -1 although the request counts as succeeded. Success
    // alone therefore does not prove that a server was asked.
    EXPECT_EQ(response->getResponseCode(), -1);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpClientTest, RequestsInARowShareOneConnection) {
    server.on("/a", support::serve({.text = "a"}));
    // Each fetch waits for its answer before the next is sent, so one connection can serve all
    // five.
    for (int count = 0; count < 5; ++count) {
        EXPECT_EQ(fetch(requestFor(server.url("/a")))->getResponseData(), "a");
    }
    EXPECT_EQ(server.acceptedConnections(), 1);
}

TEST_F(HttpClientTest, OnlyHttpIsSpokenInRedirectsToo) {
    // The word "network" in this text is searched for below, to show that nothing of the file
    // reached a response.
    const std::string secret = folder.write("secret.txt", "not for the network");
    server.on("/text", support::serve({.text = "plain"}));
    server.on("/to-text", support::redirect(server.url("/text")));
    server.on("/to-file", support::redirect("file://" + secret));
    // Points at the test server's own port, so that an attempt to speak FTP would show up as one
    // more connection.
    server.on("/to-ftp", support::redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/text"));
    const struct {
        std::string url;
        bool succeeds;
    } cases[] = {
        {server.url("/to-text"), true},
        {"file://" + secret, false},
        {server.url("/to-file"), false},
        {server.url("/to-ftp"), false},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/text", false},
    };
    for (const auto& each : cases) {
        const RefPtr<HttpResponse> response = fetch(requestFor(each.url));
        EXPECT_EQ(response->isSucceed(), each.succeeds) << each.url;
        if (each.succeeds) {
            EXPECT_EQ(response->getResponseData(), "plain");
        } else {
            EXPECT_EQ(response->getResponseData().find("network"), std::string::npos) << each.url;
            EXPECT_FALSE(response->getErrorBuffer().empty()) << each.url;
            // The request carries the same error text as its response.
            EXPECT_STREQ(response->getHttpRequest()->getErrorText(), response->getErrorBuffer().c_str());
        }
    }
    // Only the first case gets to /text. The FTP addresses name the same path but must not arrive.
    EXPECT_EQ(server.requestsTo("/text"), 1);
    // No other protocol got as far as a connection.
    EXPECT_EQ(server.acceptedConnections(), 1);
}

TEST_F(HttpClientTest, ALargeBodySpillsIntoTheFileAndTheRestStaysInTheResponse) {
    server.on("/big", support::serve({.size = 150000}));
    const std::string path = folder.path() + "big.bin";
    const RefPtr<HttpResponse> response = save(server.url("/big"), path);
    // The body goes to the file in portions once enough has gathered, and the last portion,
    // smaller than the threshold, stays in memory. A caller has the whole body only after joining
    // the file and the response data, in that order.
    ASSERT_TRUE(response->isSucceed());
    const std::string file = support::readText(path);
    EXPECT_GT(file.size(), HttpRequest::kSpillThreshold);
    EXPECT_LT(response->getResponseData().size(), HttpRequest::kSpillThreshold);
    EXPECT_EQ(response->getSavedBytes(), static_cast<std::int64_t>(file.size()));
    // Compared inside EXPECT_TRUE so that a failure does not print 150000 bytes twice.
    EXPECT_TRUE(file + response->getResponseData() == support::generatedBytes(0, 150000));

    // A file that cannot be opened leaves all of the body in memory.
    const RefPtr<HttpResponse> kept = save(server.url("/big"), folder.path() + "no/such/folder/big.bin");
    // Failing to open the file is no failure of the request: zero saved bytes tell the caller that
    // everything is in the response.
    EXPECT_TRUE(kept->isSucceed());
    EXPECT_EQ(kept->getSavedBytes(), 0);
    EXPECT_TRUE(kept->getResponseData() == support::generatedBytes(0, 150000));
}

TEST_F(HttpClientTest, AFailedWriteToTheFileFailsTheTransfer) {
    server.on("/big", support::serve({.size = 300000}));
    // On Linux this device can be opened, but each write fails as on a full disk. So it reaches
    // the write error, which fails the transfer, where a file that cannot be opened does not.
    const RefPtr<HttpResponse> response = save(server.url("/big"), "/dev/full");
    EXPECT_TRUE(response->hasSaveFailed());
    EXPECT_FALSE(response->isSucceed());
    EXPECT_FALSE(response->getErrorBuffer().empty());
}

// What a saved download with part of its file on disk sees from servers that answer it in each way.
TEST_F(HttpClientTest, OnlyAGoodAnswerAddsToTheFile) {
    const std::int64_t size = 300000;
    // A range of this form gives the total size but no start, so the client cannot tell where the
    // bytes would belong.
    const std::string starless = "Content-Range: bytes */300000";
    const struct {
        std::string name;
        support::Resource resource;
        // The bytes on disk before; -1 for no file and no resume.
        std::int64_t onDisk;
        // The code that the response reports; 404 and 416 are passed on as they came.
        std::int64_t code;
        bool succeeds;
        // Set where the answer to a resume cannot be joined to the bytes on disk. A plain 404, or
        // the 416 for a file that is already complete, does not set it.
        bool rangeRefused;
        // The bytes on disk after, all generated from the start.
        std::int64_t fileAfter;
    } cases[] = {
        {"resume", {.size = size}, 1000, 206, true, false, -1},
        {"range ignored", {.size = size, .honourRange = false}, 1000, 206, false, true, 1000},
        {"error page to a resume", {.size = size, .code = 404}, 1000, 404, false, false, 1000},
        {"error page", {.size = size, .code = 404}, -1, 404, false, false, 0},
        {"already complete", {.size = size}, size, 416, false, false, size},
        // A range whose start cannot be read is no answer to the one asked for.
        {"unreadable range",
         {.size = size, .code = 206, .headers = {starless}},
         1000,
         206,
         false,
         true,
         1000},
        {"unreadable range, no body", {.code = 206, .headers = {starless}}, 1000, 206, false, true, 1000},
        {"whole resource with a range",
         {.size = size, .honourRange = false, .headers = {"Content-Range: all"}},
         1000,
         206,
         false,
         true,
         1000},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        server.on("/file", support::serve(each.resource));
        const std::string path = folder.path() + "file.bin";
        // The cases share one file name, so what the last one left has to go first. The case with
        // -1 needs to start without a file.
        std::filesystem::remove(path);
        if (each.onDisk >= 0) {
            folder.write("file.bin", support::generatedBytes(0, static_cast<std::size_t>(each.onDisk)));
        }
        // The offset equals the length on disk. For "already complete" it is 300000, which asks
        // for bytes past the end and gets 416.
        const RefPtr<HttpResponse> response = save(server.url("/file"), path, each.onDisk);
        EXPECT_EQ(response->getResponseCode(), each.code);
        EXPECT_EQ(response->isSucceed(), each.succeeds);
        EXPECT_EQ(response->isRangeRefused(), each.rangeRefused);
        const std::string file = support::readText(path);
        if (each.succeeds) {
            // In the resume case the 1000 old bytes, the appended ones and the rest in memory must
            // give the generated 300000 without a gap or an overlap.
            EXPECT_TRUE(file + response->getResponseData() ==
                        support::generatedBytes(0, static_cast<std::size_t>(size)));
            // Counts only what this transfer wrote: the file's length less the 1000 bytes that
            // were there before.
            EXPECT_EQ(response->getSavedBytes(), static_cast<std::int64_t>(file.size()) - each.onDisk);
        } else {
            EXPECT_EQ(response->getSavedBytes(), 0);
            // Compares the content and not just the length, so old bytes overwritten by an error
            // page would be noticed.
            EXPECT_TRUE(file == support::generatedBytes(0, static_cast<std::size_t>(each.fileAfter)));
        }
    }
}

// What arrived before the cut is on disk or in the response, in order, so a resume can build on it.
TEST_F(HttpClientTest, ACutTransferFailsAndKeepsWhatArrived) {
    // The server announces 300000 bytes and closes after 200000.
    server.on("/cut", support::serve({.size = 300000, .cutAfter = 200000}));
    const std::string path = folder.path() + "cut.bin";
    const RefPtr<HttpResponse> response = save(server.url("/cut"), path);
    EXPECT_FALSE(response->isSucceed());
    // A transfer that breaks off reports -1, although part of the body had arrived.
    EXPECT_EQ(response->getResponseCode(), -1);
    // Tells a broken connection from a disk that refuses the data.
    EXPECT_FALSE(response->hasSaveFailed());
    const std::string file = support::readText(path);
    EXPECT_EQ(response->getSavedBytes(), static_cast<std::int64_t>(file.size()));
    EXPECT_GT(file.size(), HttpRequest::kSpillThreshold);
    EXPECT_TRUE(file + response->getResponseData() == support::generatedBytes(0, 200000));
}

TEST_F(HttpClientTest, AServerThatNeverEndsItsHeadOrItsRedirectsIsGivenUp) {
    server.on("/loop", support::redirect("/loop"));
    server.on("/flood", [](const support::HttpTestRequest&, support::HttpTestReply& reply) {
        // Each header has 510 characters, so 3000 of them make about 1.5 million bytes, well above
        // the limit of 1048576 tested below.
        const std::vector<std::string> headers(3000, "X-Filler: " + std::string(500, 'f'));
        reply.head(200, 2, headers);
        reply.write("ok");
    });
    for (const std::string path : {"/loop", "/flood"}) {
        const RefPtr<HttpResponse> response = fetch(requestFor(server.url(path)));
        ASSERT_TRUE(response) << path;
        EXPECT_FALSE(response->isSucceed()) << path;
        EXPECT_LE(response->getResponseHeader().size(), 1u << 20) << path;
    }
    // The first request and at most 20 redirects that are followed.
    EXPECT_LE(server.requestsTo("/loop"), 21);
}

TEST_F(HttpClientTest, ABodyBeyondTheLimitFailsTheTransfer) {
    server.on("/big", support::serve({.size = 5000}));
    const RefPtr<HttpRequest> request = requestFor(server.url("/big"));
    // The limit is a fifth of the body, so the transfer must stop early, and what is kept must not
    // exceed the limit.
    request->setBodyLimit(1000);
    const RefPtr<HttpResponse> response = fetch(request);
    EXPECT_TRUE(response->isBodyLimitExceeded());
    EXPECT_FALSE(response->isSucceed());
    EXPECT_LE(response->getResponseData().size(), 1000u);
}

TEST_F(HttpClientTest, AProgressCallbackSeesTheCountsAndCanAbort) {
    // Sends 100 bytes and then pauses for 30 seconds, longer than `pumpUntil` waits. An abort
    // therefore has to take effect during the pause, when no data arrives.
    server.on("/slow", support::serve({.size = 20000, .pauseAfter = 100, .pauseFor = 30s}));
    server.on("/quick", support::serve({.size = 20000}));
    // Atomic because the progress callback runs on the worker thread while the test reads here.
    std::atomic<double> total = 0;
    std::atomic<double> now = 0;
    const RefPtr<HttpRequest> request = requestFor(server.url("/quick"));
    // Returning 0 lets the transfer go on; anything else ends it.
    request->setProgressCallback([&](double dlTotal, double dlNow, double, double) {
        total = dlTotal;
        now = dlNow;
        return 0;
    });
    EXPECT_TRUE(fetch(request)->isSucceed());
    // The last call must have seen the complete body, with both counts at 20000.
    EXPECT_EQ(total, 20000);
    EXPECT_EQ(now, 20000);

    // A callback that throws aborts its transfer as well; nothing unwinds through libcurl.
    const HttpRequest::ProgressCallback aborting[] = {
        [](double, double dlNow, double, double) { return dlNow >= 100 ? 1 : 0; },
        [](double, double dlNow, double, double) -> int {
            // Throws at the same count at which the callback above returns 1, so both must end in
            // the same kind of failure.
            if (dlNow >= 100) {
                throw std::runtime_error("no more");
            }
            return 0;
        },
    };
    for (const HttpRequest::ProgressCallback& callback : aborting) {
        const RefPtr<HttpRequest> aborted = requestFor(server.url("/slow"));
        aborted->setProgressCallback(callback);
        const RefPtr<HttpResponse> response = fetch(aborted);
        EXPECT_FALSE(response->isSucceed());
        EXPECT_EQ(response->getResponseCode(), -1);
    }
}

TEST_F(HttpClientTest, TheTransferTimeOutAppliesToTransfersStartedAfterItIsSet) {
    server.on("/slow", support::serve({.size = 100, .pauseAfter = 10, .pauseFor = 30s}));
    // One second, against a server that stalls for 30, so the time-out has to come well before
    // `pumpUntil` gives up.
    client.setTransferTimeout(1);
    EXPECT_EQ(HttpClient::getInstance()->getTransferTimeout(), 1);
    const RefPtr<HttpResponse> response = fetch(requestFor(server.url("/slow")));
    EXPECT_FALSE(response->isSucceed());
    EXPECT_EQ(response->getResponseCode(), -1);
    EXPECT_NE(response->getErrorBuffer().find("timed out"), std::string::npos) << response->getErrorBuffer();
}

TEST_F(HttpClientTest, ThreadsGrowWhileAllAreBusyAndAtMostTwoStayIdle) {
    // Holds the server's answers back until the test opens it; written here and read by the
    // server's handler, hence atomic.
    std::atomic<bool> open = false;
    server.on("/held", [&](const support::HttpTestRequest&, support::HttpTestReply& reply) {
        while (!open && reply.pause(5ms)) {
        }
        reply.head(200, 4);
        reply.write("done");
    });
    std::atomic<int> answered = 0;
    // Each request is sent only once the earlier ones are held at the server. No thread is idle
    // then, so every send has to start one, and the count goes 1, 2, 3.
    for (int count = 1; count <= 3; ++count) {
        const RefPtr<HttpRequest> request = requestFor(server.url("/held"));
        request->setResponseCallback(
            [&](HttpClient*, HttpResponse* response) { answered += response->getResponseData() == "done"; });
        client.send(request.get());
        ASSERT_TRUE(pumpUntil([&] { return server.requestsTo("/held") == count; }));
        EXPECT_EQ(HttpClient::getRunningThreads(), count);
    }
    open = true;
    ASSERT_TRUE(pumpUntil([&] { return answered == 3; }));
    // The third thread finds two others waiting and ends. The running count includes the idle
    // threads, so both counts settle at 2.
    EXPECT_TRUE(pumpUntil([] { return HttpClient::getRunningThreads() == 2; }));
    EXPECT_EQ(HttpClient::getIdleThreads(), 2);
}

TEST_F(HttpClientTest, ASynchronousSendTransfersOnTheCallingThread) {
    server.on("/a", support::serve({.text = "a"}));
    const RefPtr<HttpRequest> request = requestFor(server.url("/a"));
    bool called = false;
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
    const RefPtr<HttpResponse> response = client.sendSyn(request.get());
    EXPECT_TRUE(response->isSucceed());
    EXPECT_EQ(response->getResponseData(), "a");
    // No worker was started, so the transfer ran on this thread.
    EXPECT_EQ(HttpClient::getRunningThreads(), 0);

    // A synchronous PUT is not carried out: it reports success with code -1, like a request of
    // unknown type, and the server's count stays at 1.
    const RefPtr<HttpResponse> put = client.sendSyn(requestFor(server.url("/a"), Type::kPut).get());
    EXPECT_TRUE(put->isSucceed());
    EXPECT_EQ(put->getResponseCode(), -1);
    EXPECT_EQ(server.requestsTo("/a"), 1);
    // A dispatch posted by a synchronous send would run here and call the callback.
    runMainThreadTasks();
    EXPECT_FALSE(called);
    EXPECT_THROW(client.sendSyn(nullptr), std::invalid_argument);
}

TEST_F(HttpClientTest, CookiesComeBackAndAreKeptInTheFile) {
    server.on("/set", [](const support::HttpTestRequest&, support::HttpTestReply& reply) {
        reply.head(200, 0, {"Set-Cookie: flavour=plain; Path=/"});
    });
    server.on("/echo", [](const support::HttpTestRequest& request, support::HttpTestReply& reply) {
        const std::string cookie = request.header("cookie");
        reply.head(200, static_cast<std::int64_t>(cookie.size()));
        reply.write(cookie);
    });
    const std::string jar = folder.path() + "cookies.txt";
    client.enableCookies(jar.c_str());
    EXPECT_TRUE(fetch(requestFor(server.url("/set")))->isSucceed());
    EXPECT_EQ(fetch(requestFor(server.url("/echo")))->getResponseData(), "flavour=plain");
    // The cookie is already in the file while the client still exists.
    EXPECT_NE(support::readText(jar).find("flavour"), std::string::npos);

    // The cookie goes out again afterwards, so a reset does not lose it.
    HttpClient::reset();
    EXPECT_EQ(fetch(requestFor(server.url("/echo")))->getResponseData(), "flavour=plain");
}

// A thread that was started by a send just before has to end, and the queued request goes without a call.
TEST_F(HttpClientTest, ADestructionRightAfterASendWaitsForTheNewThread) {
    server.on("/a", support::serve({.text = "a"}));
    // Whether the new thread has begun when the destruction comes depends on timing, so several
    // rounds are run to meet different orders.
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> gone = false;
        const auto witness = makeRef<Witness>(gone);
        {
            const RefPtr<HttpRequest> request = requestFor(server.url("/a"));
            request->setResponseCallback(witness.get(), &Witness::onResponse);
            // Asked for anew in each round, since the round before destroyed the instance.
            HttpClient::getInstance()->send(request.get());
        }
        // Has to wait for the thread just started, or the count of running threads would not be
        // zero straight after it.
        HttpClient::destroyInstance();
        EXPECT_EQ(HttpClient::getRunningThreads(), 0);
        // With a new client in place, a task left from the old one would have something to work
        // on, and still must not deliver the old response.
        HttpClient::getInstance();
        runMainThreadTasks();
        EXPECT_EQ(witness->calls, 0);
        // Only the test's own reference is left, so the request and its hold on the target were
        // freed without a call.
        EXPECT_EQ(witness->getReferenceCount(), 1);
        // Gives a thread that started too late the time to show up in the counts.
        std::this_thread::sleep_for(1ms);
        ASSERT_EQ(HttpClient::getRunningThreads(), 0);
        ASSERT_EQ(HttpClient::getIdleThreads(), 0);
    }
}

TEST_F(HttpClientTest, ADispatchPostedBeforeADestructionFindsNothing) {
    server.on("/a", support::serve({.text = "a"}));
    std::atomic<bool> gone = false;
    {
        // When this block ends, only the client's side still holds the request and, through it,
        // the witness.
        const auto witness = makeRef<Witness>(gone);
        const RefPtr<HttpRequest> request = requestFor(server.url("/a"));
        request->setResponseCallback(witness.get(), &Witness::onResponse);
        client.send(request.get());
    }
    // The thread waits again once it has queued the response and posted its dispatch.
    const auto end = std::chrono::steady_clock::now() + 10s;
    // Waits without `pumpUntil`, which would run the posted dispatch. That task has to stay
    // pending until after the destruction.
    while (HttpClient::getIdleThreads() == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    HttpClient::destroyInstance();
    // The response still in the queue was dropped together with its request and target.
    EXPECT_TRUE(gone);
    HttpClient::getInstance();
    // The old dispatch runs now, with a new client whose queue is empty.
    runMainThreadTasks();
    HttpClient::destroyInstance();
    runMainThreadTasks();
}

// With no time-out, the transfer would otherwise outlast the test.
TEST_F(HttpClientTest, ADestructionEndsATransferThatIsUnderWay) {
    server.on("/slow", support::serve({.size = 1000, .pauseAfter = 10, .pauseFor = 300s}));
    // 0 means no time limit, so only the destruction can end this transfer.
    client.setTransferTimeout(0);
    std::atomic<bool> gone = false;
    {
        const auto witness = makeRef<Witness>(gone);
        const RefPtr<HttpRequest> request = requestFor(server.url("/slow"));
        request->setResponseCallback(witness.get(), &Witness::onResponse);
        client.send(request.get());
    }
    // Makes sure that the request has reached the server, so the destruction meets a running
    // transfer and not a queued request.
    ASSERT_TRUE(pumpUntil([&] { return server.requestsTo("/slow") == 1; }));
    HttpClient::destroyInstance();
    EXPECT_EQ(HttpClient::getRunningThreads(), 0);
    // The test gave up its reference before, so the aborted transfer must have let go of its
    // request as well.
    EXPECT_TRUE(gone);
}

// The client's default store knows no test certificate, and a certificate for another name is refused
// even where its signer is trusted.
TEST(HttpClientTlsTest, CertificatesAreAlwaysVerified) {
    const support::TemporaryFolder folder;
    // The first certificate names the address that the tests connect to, the second another host.
    // Each is self-signed, so its own file serves as the authority that makes it trusted.
    const auto here = support::TestCertificate::selfSigned("IP:127.0.0.1");
    const auto elsewhere = support::TestCertificate::selfSigned("DNS:elsewhere.invalid");
    const std::string hereFile = folder.write("here.pem", here.certificate);
    const std::string elsewhereFile = folder.write("elsewhere.pem", elsewhere.certificate);
    support::HttpTestServer hereServer(here);
    support::HttpTestServer elsewhereServer(elsewhere);
    for (support::HttpTestServer* server : {&hereServer, &elsewhereServer}) {
        server->on("/a", support::serve({.text = "secure"}));
    }
    // In turn: no authority given, the authority of the other certificate, a trusted certificate
    // with the wrong name, and a trusted one with the right name. Only the last may succeed.
    const struct {
        support::HttpTestServer& server;
        std::string caFile;
        bool succeeds;
    } cases[] = {
        {hereServer, "", false},
        {hereServer, elsewhereFile, false},
        {elsewhereServer, elsewhereFile, false},
        {hereServer, hereFile, true},
    };
    for (const auto& each : cases) {
        HttpClient::reset();
        if (!each.caFile.empty()) {
            HttpClient::getInstance()->enableSSL(each.caFile.c_str());
        }
        const RefPtr<HttpRequest> request = requestFor(each.server.url("/a"));
        // Sent synchronously, so no main thread tasks have to be pumped here.
        const RefPtr<HttpResponse> response = HttpClient::getInstance()->sendSyn(request.get());
        EXPECT_EQ(response->isSucceed(), each.succeeds) << each.caFile << ' ' << response->getErrorBuffer();
        // A refused certificate ends the connection before any content, so the body stays empty.
        EXPECT_EQ(response->getResponseData(), each.succeeds ? "secure" : "");
    }
    HttpClient::destroyInstance();
}

} // namespace
} // namespace eng
