/*
 * Drives CAsioHttp from the outside, with a raw loopback listener as the server, and checks how a
 * header is formatted. Http::exchange takes one request from send_asyn to its ending, and the
 * Request it returns holds the body and endings for the test to judge. The responses state no
 * length, so the peer's close is what ends a body.
 */
#include "framework/transport/asio_http.h"

#include "tests/support/network.h"

#include <gmock/gmock.h>

#include <sstream>

namespace cdf {
namespace {

using namespace support;
using testing::ElementsAre;

// Request sets just the method, host and path, so the other fields show what the client sends by
// default. exchange reads exactly this many bytes.
const std::string kRequest = "GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n\r\n";

struct Request : CAsioHttpCtx {
    Request() {
        req_header_.method_ = "GET";
        req_header_.host_ = "127.0.0.1";
        req_header_.path_ = "/a";
    }
    void read_fun(unsigned long count) override { body.append(buffer_.data(), count); }
    void complete_fun() override { endings.push_back("complete"); }
    void error_fun(const std::string& message) override { endings.push_back(message); }

    std::string body;
    // Success and failure share one list, so matching a single element also shows that no second
    // ending had come.
    std::vector<std::string> endings;
};

class Http : public testing::Test, public Network {
protected:
    // Keeps the copy of each body off the standard output.
    Http() : output(std::cout.rdbuf(echoed.rdbuf())) {}
    // echoed is destroyed right after this body, so std::cout must have its old buffer back first.
    ~Http() override { std::cout.rdbuf(output); }

    CHandle<Request> exchange(const std::string& response) {
        auto request = makeHandle<Request>();
        client->send_asyn(request);
        RawSocket peer = accept(listener);
        EXPECT_EQ(receive(peer, kRequest.size()), kRequest);
        std::string_view rest = response;
        // Sends in pieces while the client's loop runs, as a long response may not fit the
        // socket's buffers at once. It stops early if the request has already ended, as it can
        // when the client gives up on an overlong head.
        runUntil([&] {
            rest.remove_prefix(peer.send(rest));
            return rest.empty() || !request->endings.empty();
        });
        peer.close();
        runUntil([&] { return !request->endings.empty(); });
        return request;
    }

    // Must be declared before output, whose initialiser already points std::cout at this stream's
    // buffer.
    std::ostringstream echoed;
    std::streambuf* const output;
    RawListener listener;
    const CHandle<CAsioHttp> client = makeHandle<CAsioHttp>(std::to_string(listener.port()));
};

TEST_F(Http, DeliversEachBodyIntactOverAConnectionOfItsOwn) {
    std::string body;
    for (int number = 0; number < 5000; ++number) {
        body += std::to_string(number) + "\r\n";
    }
    for (const std::string& head : {"HTTP/1.1 200 OK\r\nX: " + std::string(9000, 'x') + "\r\n\r\n",
                                    std::string("HTTP/1.0 200 OK\r\n\r\n")}) {
        const auto request = exchange(head + body);
        EXPECT_THAT(request->endings, ElementsAre("complete"));
        EXPECT_TRUE(request->body == body);
    }
}

TEST_F(Http, NamesWhatIsWrongWithAResponse) {
    const std::pair<std::string, const char*> cases[] = {
        {"HTTP/1.1 404 Not Found\r\n\r\nbody", "HTTP status 404"},
        {"FTP/1.1 200 OK\r\n\r\n", "invalid HTTP status line"},
        {"HTTP/1.1 200 OK\r\nX: y\r\n", "End of file"},
        {"HTTP/1.1 200 OK\r\nX: " + std::string(100'000, 'x'), "the HTTP response head is too long"},
        {std::string(100'000, 'x'), "the HTTP response head is too long"},
    };
    for (const auto& [response, message] : cases) {
        const auto request = exchange(response);
        EXPECT_THAT(request->endings, ElementsAre(message));
        EXPECT_EQ(request->body, "");
    }
}

TEST_F(Http, RefusesInjectedHeadersAndASecondRequestAtOnce) {
    listener.refuse();
    // The first two fail on their line breaks without occupying the client, the third takes it and
    // meets the refusing listener, and the fourth comes while the third is under way.
    const CHandle<Request> requests[] = {new Request, new Request, new Request, new Request};
    requests[0]->req_header_.path_ = "/ HTTP/1.1\nX: y";
    requests[1]->req_header_.cookie_ = "a\rX: y";
    for (const auto& request : requests) {
        client->send_asyn(request);
    }
    runUntil([&] { return !requests[2]->endings.empty(); });
    EXPECT_THAT(requests[0]->endings, ElementsAre("a line break in a field of the HTTP request"));
    EXPECT_EQ(requests[1]->endings, requests[0]->endings);
    EXPECT_THAT(requests[2]->endings, ElementsAre("Connection refused"));
    EXPECT_THAT(requests[3]->endings, ElementsAre("another HTTP request is under way"));
}

TEST(HttpHeader, WritesEveryFieldInOrder) {
    // The extra header brings its own line end, and the body follows the blank line unchanged.
    const CHttpHeader header{"POST", "h",          "/p", "HTTP/1.0", "a",        "u",
                             "c",    "keep-alive", 5,    "x",        "E: 1\r\n", "b\n"};
    std::ostringstream out;
    header.format_req_header(out);
    EXPECT_EQ(out.str(), "POST /p HTTP/1.0\r\nHost: h\r\nAccept: a\r\nUser-Agent: u\r\nCookie: c\r\n"
                         "Connection: keep-alive\r\nProxy-Connection: x\r\nKeep-Alive :5\r\nE: 1\r\n\r\nb\n");
}

} // namespace
} // namespace cdf
