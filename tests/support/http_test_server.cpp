/*
 * Serves scripted HTTP answers on the loopback address, plain or under TLS. One thread accepts
 * connections and starts another for each; that thread reads requests, records them, looks up the
 * handler for the path and lets it answer through a reply object. Handlers made by serve() can
 * honour ranges, pause or break off in the middle of a body. One lock guards the state that these
 * threads share with the test. The destructor wakes all of them by shutting their sockets down and
 * then joins them.
 */
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace support {
namespace {

// A head may grow to about 64 KiB and a body to 16 MiB before the request is given up. Generated
// bodies are made in pieces of 64 KiB, so a huge one never lies in memory whole.
constexpr std::size_t kHeadLimit = 1 << 16;
constexpr std::int64_t kBodyLimit = 1 << 24;
constexpr std::int64_t kPiece = 1 << 16;

std::string lowerCase(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone must leave here, as substr would throw on npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

const char* reasonFor(int code) {
    switch (code) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 301:
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    default:
        return "Answer";
    }
}

// The request line and the header lines, up to the blank line.
std::optional<HttpTestRequest> parseHead(std::string_view head) {
    // Traced for "GET /a?b=1 HTTP/1.1": the method is GET, the path /a and the query b=1. Without
    // a question mark the whole target is the path.
    HttpTestRequest request;
    std::size_t end = head.find("\r\n");
    const std::string_view line = head.substr(0, end);
    const std::size_t space = line.find(' ');
    // If there is no first space, npos + 1 wraps to 0 and this search finds nothing either; both
    // are checked before use.
    const std::size_t second = line.find(' ', space + 1);
    if (space == std::string_view::npos || second == std::string_view::npos) {
        return std::nullopt;
    }
    request.method = line.substr(0, space);
    const std::string_view target = line.substr(space + 1, second - space - 1);
    const std::size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string_view::npos) {
        request.query = target.substr(question + 1);
    }
    // Here end is the line break that closes the previous line; the loop stops when nothing
    // follows it. Lines without a colon are skipped, and a repeated header keeps its last value.
    while (end != std::string_view::npos && end + 2 < head.size()) {
        const std::size_t start = end + 2;
        end = head.find("\r\n", start);
        const std::string_view field = head.substr(start, end - start);
        const std::size_t colon = field.find(':');
        if (colon != std::string_view::npos) {
            request.headers[lowerCase(std::string(field.substr(0, colon)))] =
                trimmed(field.substr(colon + 1));
        }
    }
    return request;
}

} // namespace

// One connection, plain or under TLS.
class HttpChannel {
public:
    // Does the TLS handshake at once, on the connection's own thread. A failure marks the channel
    // as broken, so no request is read from it. The socket stays the caller's to close.
    HttpChannel(int socket, SSL_CTX* tls) : _socket(socket) {
        if (tls) {
            _ssl = SSL_new(tls);
            if (!_ssl || SSL_set_fd(_ssl, socket) != 1 || SSL_accept(_ssl) != 1) {
                _broken = true;
            }
        }
    }
    HttpChannel(const HttpChannel&) = delete;
    // SSL_free accepts null, as on a plain connection, and leaves the socket open.
    ~HttpChannel() { SSL_free(_ssl); }

    bool broken() const { return _broken; }

    bool send(std::string_view bytes) {
        while (!bytes.empty() && !_broken) {
            // One call may take just a part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // client that has gone into an error instead of a SIGPIPE; SSL_write has no such flag,
            // so the TLS constructor ignores the signal.
            const ssize_t sent = _ssl ? SSL_write(_ssl, bytes.data(), static_cast<int>(bytes.size()))
                                      : ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && !_ssl && errno == EINTR) {
                continue;
            }
            if (sent <= 0) {
                _broken = true;
                break;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return !_broken;
    }

    // Appends what arrives; false at the end of the data or on an error.
    bool receive(std::string& into) {
        char buffer[1 << 14];
        for (;;) {
            const ssize_t count =
                _ssl ? SSL_read(_ssl, buffer, sizeof buffer) : recv(_socket, buffer, sizeof buffer, 0);
            if (count > 0) {
                into.append(buffer, static_cast<std::size_t>(count));
                return true;
            }
            // An interrupted plain read is tried again. Under TLS a failure is not judged by errno
            // and ends the channel.
            if (count < 0 && !_ssl && errno == EINTR) {
                continue;
            }
            _broken = true;
            return false;
        }
    }

    void cut() {
        // Shuts down without closing, so the descriptor's number cannot be reused while
        // serveConnection still holds it.
        shutdown(_socket, SHUT_RDWR);
        _broken = true;
    }

private:
    int _socket;
    SSL* _ssl = nullptr;
    bool _broken = false;
};

struct HttpTestServer::Tls {
    explicit Tls(const TestCertificate& certificate) : context(SSL_CTX_new(TLS_server_method())) {
        const auto read = [](const std::string& pem) {
            // The BIO reads the text in place without copying it, so the certificate's strings
            // must outlive it.
            return std::unique_ptr<BIO, int (*)(BIO*)>(
                BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
        };
        const auto certificateBio = read(certificate.certificate);
        const auto keyBio = read(certificate.key);
        X509* x509 = PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr);
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr);
        const bool loaded = context && x509 && key && SSL_CTX_use_certificate(context, x509) == 1 &&
                            SSL_CTX_use_PrivateKey(context, key) == 1;
        // The context holds its own references by now, so these are released whether or not
        // loading succeeded; both calls accept null.
        X509_free(x509);
        EVP_PKEY_free(key);
        if (!loaded) {
            throw std::runtime_error("the loopback server cannot take its certificate");
        }
    }
    Tls(const Tls&) = delete;
    ~Tls() { SSL_CTX_free(context); }

    SSL_CTX* context;
};

void clearProxyVariables() {
    // HTTP clients such as libcurl read these variables and could send requests for the loopback
    // address to a proxy.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY",
                             "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"}) {
        unsetenv(name);
    }
}

std::string generatedBytes(std::int64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t index = 0; index < count; ++index) {
        const std::int64_t at = offset + static_cast<std::int64_t>(index);
        // A byte depends on its position alone, so a range can be made and checked without the
        // bytes before it. The block number is mixed in so that neighbouring blocks of 251 differ:
        // byte 0 is 0, byte 250 is 250, and byte 251 is 0 ^ 1 = 1.
        bytes[index] = static_cast<char>((at % 251) ^ ((at / 251) & 0xff));
    }
    return bytes;
}

std::string HttpTestRequest::header(const std::string& lowerCaseName) const {
    // Names are stored in lower case, so another spelling finds nothing. A missing header and an
    // empty one look alike.
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

std::optional<std::int64_t> HttpTestRequest::rangeStart() const {
    const std::string range = header("range");
    if (range.rfind("bytes=", 0) != 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long long start = std::strtoll(range.c_str() + 6, &end, 10);
    // "bytes=400-" and "bytes=400-499" both give 400, as the end is not looked at. "bytes=-500" is
    // read as a negative number with no dash after it and gives nothing.
    if (end == range.c_str() + 6 || *end != '-' || start < 0) {
        return std::nullopt;
    }
    return start;
}

bool HttpTestReply::head(int code, std::int64_t length, const std::vector<std::string>& headers) {
    std::string text = "HTTP/1.1 " + std::to_string(code) + ' ' + reasonFor(code) + "\r\n";
    for (const std::string& line : headers) {
        text += line + "\r\n";
    }
    // A negative length means that the size is not announced: the client then knows the end of the
    // body by the closing of the connection, so no further request may follow on it.
    if (length >= 0) {
        text += "Content-Length: " + std::to_string(length) + "\r\n";
    } else {
        text += "Connection: close\r\n";
        _ended = true;
    }
    // Set even if the write fails, so that serveConnection does not add a second head.
    _headSent = true;
    return write(text + "\r\n");
}

bool HttpTestReply::write(std::string_view bytes) {
    if (!_channel.send(bytes)) {
        _ended = true;
        return false;
    }
    return true;
}

bool HttpTestReply::writeGenerated(std::int64_t offset, std::int64_t count) {
    for (std::int64_t done = 0; done < count; done += kPiece) {
        // The last piece is shorter: 100,000 bytes go out as 65,536 and 34,464.
        if (!write(generatedBytes(offset + done, static_cast<std::size_t>(std::min(kPiece, count - done))))) {
            return false;
        }
    }
    return true;
}

bool HttpTestReply::pause(std::chrono::milliseconds duration) {
    // False means that the server is stopping, and the handler should return without sending more.
    return _server.waitUnlessStopped(duration);
}

void HttpTestReply::cut() {
    _channel.cut();
    _ended = true;
}

HttpTestHandler serve(Resource resource) {
    return [resource = std::move(resource)](const HttpTestRequest& request, HttpTestReply& reply) {
        // An empty text selects generated bytes, of the size that the resource gives.
        const bool generated = resource.text.empty();
        const std::int64_t total =
            generated ? resource.size : static_cast<std::int64_t>(resource.text.size());
        std::int64_t start = 0;
        int code = resource.code;
        std::vector<std::string> headers = resource.headers;
        const std::optional<std::int64_t> range = request.rangeStart();
        if (resource.honourRange && code == 200 && range) {
            // A start equal to the size is already past the last byte. With 1000 bytes, a start of
            // 400 gives a 206 of 600 bytes marked 400-999/1000, and 1000 gives a 416.
            if (*range >= total) {
                reply.head(416, 0, {"Content-Range: bytes */" + std::to_string(total)});
                return;
            }
            start = *range;
            code = 206;
            headers.push_back("Content-Range: bytes " + std::to_string(start) + '-' +
                              std::to_string(total - 1) + '/' + std::to_string(total));
        }
        if (!reply.head(code, total - start, headers)) {
            return;
        }
        // Body bytes sent so far, and the marks at which the answer pauses or breaks off.
        std::int64_t sent = 0;
        const std::int64_t length = total - start;
        // Marks count from the first byte sent, not from the start of the resource, and are capped
        // at the length. With a pause after 100 and a cut after 250, this sends 100 bytes and then
        // 150. A mark already passed sends nothing and counts as success.
        auto sendUpTo = [&](std::int64_t mark) {
            const std::int64_t count = std::min(mark, length) - sent;
            if (count <= 0) {
                return true;
            }
            const bool written = generated ? reply.writeGenerated(start + sent, count)
                                           : reply.write(std::string_view(resource.text)
                                                             .substr(static_cast<std::size_t>(start + sent),
                                                                     static_cast<std::size_t>(count)));
            sent += count;
            return written;
        };
        // A negative mark switches the pause off; 0 pauses right after the head.
        if (resource.pauseAfter >= 0 && (!sendUpTo(resource.pauseAfter) || !reply.pause(resource.pauseFor))) {
            return;
        }
        // The head has announced the full length, so a cut before the end leaves the client with a
        // body that is too short.
        if (resource.cutAfter >= 0) {
            if (sendUpTo(resource.cutAfter)) {
                reply.cut();
            }
            return;
        }
        sendUpTo(length);
    };
}

HttpTestHandler redirect(std::string location, int code) {
    return [location = std::move(location), code](const HttpTestRequest&, HttpTestReply& reply) {
        reply.head(code, 0, {"Location: " + location});
    };
}

HttpTestServer::HttpTestServer() {
    clearProxyVariables();
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free one; getsockname writes the choice back into the same
    // address.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t size = sizeof address;
    if (_listener == -1 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 128) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "loopback HTTP server");
    }
    _port = ntohs(address.sin_port);
    // Started last, when the socket listens and the port is known.
    _acceptor = std::thread(&HttpTestServer::acceptConnections, this);
}

HttpTestServer::HttpTestServer(const TestCertificate& certificate) : HttpTestServer() {
    // A TLS write to a client that has gone would raise it.
    std::signal(SIGPIPE, SIG_IGN);
    // Set before any connection is served: no client knows the port yet.
    const std::lock_guard guard(_lock);
    _tls = std::make_shared<Tls>(certificate);
}

HttpTestServer::~HttpTestServer() {
    {
        const std::lock_guard guard(_lock);
        // Set under the lock, so that a pause about to begin sees it and one already waiting is
        // woken by the notification below.
        _stopped = true;
        // Shutting the sockets down wakes threads blocked in accept, in reads and in writes. The
        // lock is released before the joins because those threads need it to finish.
        shutdown(_listener, SHUT_RDWR);
        for (const int socket : _open) {
            shutdown(socket, SHUT_RDWR);
        }
    }
    _stopping.notify_all();
    _acceptor.join();
    // No connection is added once the acceptor has ended.
    for (std::thread& connection : _connections) {
        connection.join();
    }
    // Closed after the join, so the acceptor never uses a descriptor that has been given away.
    close(_listener);
}

void HttpTestServer::on(const std::string& path, HttpTestHandler handler) {
    const std::lock_guard guard(_lock);
    // Replaces an earlier handler for the path; a request already being answered keeps its own
    // copy.
    _handlers[path] = std::move(handler);
}

std::string HttpTestServer::url(const std::string& path) const {
    return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port) + path;
}

int HttpTestServer::acceptedConnections() const {
    const std::lock_guard guard(_lock);
    return _accepted;
}

std::vector<HttpTestRequest> HttpTestServer::received() const {
    const std::lock_guard guard(_lock);
    return _received;
}

int HttpTestServer::requestsTo(const std::string& path) const {
    const std::lock_guard guard(_lock);
    return static_cast<int>(std::count_if(_received.begin(), _received.end(),
                                          [&](const HttpTestRequest& r) { return r.path == path; }));
}

void HttpTestServer::acceptConnections() {
    for (;;) {
        const int socket = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket == -1 && errno == EINTR) {
            continue;
        }
        // Checking for the stop and adding the socket happen under one lock. A connection is
        // therefore either in the list when the destructor shuts sockets down, or closed here.
        const std::lock_guard guard(_lock);
        if (socket == -1 || _stopped) {
            if (socket != -1) {
                close(socket);
            }
            return;
        }
        const int on = 1;
        // Small writes go out at once instead of being held back to be joined with later ones.
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ++_accepted;
        _open.push_back(socket);
        _connections.emplace_back(&HttpTestServer::serveConnection, this, socket);
    }
}

void HttpTestServer::serveConnection(int socket) {
    std::shared_ptr<Tls> tls;
    {
        const std::lock_guard guard(_lock);
        // The shared copy keeps the TLS context alive as long as this connection uses it.
        tls = _tls;
    }
    HttpChannel channel(socket, tls ? tls->context : nullptr);
    // Lives across requests: bytes read beyond one request are the start of the next on the same
    // connection.
    std::string pending;
    while (!channel.broken()) {
        std::optional<HttpTestRequest> request = readRequest(channel, pending);
        if (!request) {
            break;
        }
        {
            const std::lock_guard guard(_lock);
            // Recorded before the handler runs, so a client that has its answer can count on
            // finding the request in received().
            _received.push_back(*request);
        }
        HttpTestReply reply(*this, channel);
        if (const HttpTestHandler handler = handlerFor(request->path)) {
            handler(*request, reply);
        } else {
            reply.head(404, 9);
            reply.write("not found");
        }
        // A handler that sent no head would leave the client waiting, so it gets an empty 500.
        if (!reply.headSent()) {
            reply.head(500, 0);
        }
        if (reply.ended() || lowerCase(request->header("connection")) == "close") {
            break;
        }
    }
    const std::lock_guard guard(_lock);
    // Removed and closed under one lock, so the destructor cannot shut down a number that the
    // system has since given to another socket.
    _open.erase(std::find(_open.begin(), _open.end(), socket));
    close(socket);
}

std::optional<HttpTestRequest> HttpTestServer::readRequest(HttpChannel& channel, std::string& pending) {
    auto readMore = [&] { return channel.receive(pending); };
    std::size_t end;
    while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        if (pending.size() > kHeadLimit || !readMore()) {
            return std::nullopt;
        }
    }
    // Two bytes past the end keep the last header line's own line break; the erase then takes the
    // blank line too.
    std::optional<HttpTestRequest> request = parseHead(std::string_view(pending).substr(0, end + 2));
    pending.erase(0, end + 4);
    if (!request) {
        return std::nullopt;
    }
    // A missing header reads as an empty text, and so as a length of 0.
    const std::int64_t length = std::atoll(request->header("content-length").c_str());
    if (length < 0 || length > kBodyLimit) {
        return std::nullopt;
    }
    // Such a client holds its body back until it gets this interim answer, so it must go out
    // before the body is awaited.
    if (lowerCase(request->header("expect")) == "100-continue" &&
        !channel.send("HTTP/1.1 100 Continue\r\n\r\n")) {
        return std::nullopt;
    }
    while (static_cast<std::int64_t>(pending.size()) < length) {
        if (!readMore()) {
            return std::nullopt;
        }
    }
    // Only the announced length is taken; what lies behind it stays for the next request.
    request->body = pending.substr(0, static_cast<std::size_t>(length));
    pending.erase(0, static_cast<std::size_t>(length));
    return request;
}

HttpTestHandler HttpTestServer::handlerFor(const std::string& path) const {
    const std::lock_guard guard(_lock);
    const auto found = _handlers.find(path);
    // Returned as a copy, so the handler runs without the lock and may pause while other
    // connections go on.
    return found == _handlers.end() ? HttpTestHandler() : found->second;
}

bool HttpTestServer::waitUnlessStopped(std::chrono::milliseconds duration) {
    std::unique_lock guard(_lock);
    // The wait gives the lock up while it sleeps and yields the value of _stopped, so true here
    // means that the whole time has passed.
    return !_stopping.wait_for(guard, duration, [&] { return _stopped; });
}

} // namespace support
