#include "devtools/qz_http_server.h"

#include "engine-patches/qz_map.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scheduler.h"
#include "engine/files/file_utils.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <netdb.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

constinit eng::Singleton<QZHttpServer> instance;

constexpr std::string_view kBusy = "HTTP/1.0 200 OK\r\n\r\n it's busy now ...";
constexpr std::string_view kRefusal = "HTTP/1.0 403 Forbidden\r\n\r\nno request handler\r\n";
// What begin_request gives the server for a request that it has answered itself: the status of its
// log, which nobody reads.
constexpr int kClaimed = 200;
// How long a stop waits for a reply that is being written.
constexpr std::chrono::seconds kReplyTime(2);

const char* orEmpty(const char* text) {
    return text ? text : "";
}

std::optional<std::string> firstIPv4(const char* name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) {
        return std::nullopt;
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool written = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return written ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace

struct QZHttpServer::Exchange : std::enable_shared_from_this<Exchange> {
    struct Request {
        std::string method;
        std::string url;
        std::string query;
        // Tells a request from the one before it on the same worker.
        unsigned long serial;
    };

    // Worker thread: hands the request over and waits until the main thread has answered it.
    int answer(mg_connection* connection);
    // Worker thread, after every request.
    void finish();

    std::mutex lock;
    // Signalled when a request is answered, and when it ends.
    std::condition_variable changed;
    // All of these under the lock.
    bool hasHandler = false;
    // While the server stops, nothing waits for the main thread, which is waiting for the server.
    bool stopping = false;
    bool answered = false;
    std::optional<Request> pending;
    std::optional<std::string> response;
    unsigned long requests = 0;

    // Main thread; null once the bridge is gone.
    QZHttpServer* owner = nullptr;
};

int QZHttpServer::Exchange::answer(mg_connection* connection) {
    std::unique_lock guard(lock);
    if (stopping) {
        return kClaimed;
    }
    if (!hasHandler || pending) {
        guard.unlock();
        const std::string_view reply = hasHandler ? kBusy : kRefusal;
        mg_write(connection, reply.data(), reply.size());
        return kClaimed;
    }
    const mg_request_info* info = mg_get_request_info(connection);
    pending = Request{orEmpty(info->request_method), orEmpty(info->request_uri), orEmpty(info->query_string),
                      ++requests};
    answered = false;
    response.reset();
    eng::runOnMainThread([exchange = shared_from_this()] {
        if (exchange->owner) {
            eng::Scheduler::getInstance()->resumeTarget(exchange->owner);
        }
    });
    changed.wait(guard, [this] { return answered; });
    const std::optional<std::string> reply = std::exchange(response, std::nullopt);
    guard.unlock();
    if (reply) {
        mg_write(connection, reply->data(), reply->size());
    }
    return kClaimed;
}

void QZHttpServer::Exchange::finish() {
    {
        const std::lock_guard guard(lock);
        pending.reset();
        response.reset();
    }
    changed.notify_all();
}

QZHttpServer::QZHttpServer() : _exchange(std::make_shared<Exchange>()) {
    _exchange->owner = this;
}

QZHttpServer::~QZHttpServer() {
    stop();
    _exchange->owner = nullptr;
}

QZHttpServer* QZHttpServer::getInstance() {
    if (!instance.existing()) {
        instance.get()->init();
    }
    return instance.get();
}

void QZHttpServer::destroyInstance() {
    instance.destroy();
}

void QZHttpServer::init() {
    _ports = kPorts;
    _root = getRootFolder();
    _host = getLocalIPAddress();
}

void QZHttpServer::start() {
    if (_root.empty() || _ports.empty() || _server) {
        return;
    }
    eng::Scheduler* scheduler = eng::Scheduler::getInstance();
    scheduler->schedule(this, &QZHttpServer::timeCallback, {.paused = true});
    scheduler->pauseTarget(this);

    // Once in the process, before the first server.
    [[maybe_unused]] static const unsigned features = mg_init_library(0);
    mg_callbacks callbacks{};
    callbacks.begin_request = [](mg_connection* connection) {
        return static_cast<Exchange*>(mg_get_request_info(connection)->user_data)->answer(connection);
    };
    callbacks.end_request = [](const mg_connection* connection, int) {
        static_cast<Exchange*>(mg_get_request_info(connection)->user_data)->finish();
    };
    callbacks.log_message = [](const mg_connection*, const char*) { return 1; };
    // One worker, and every connection closes after its reply.
    const char* options[] = {"listening_ports",   _ports.c_str(), "document_root",
                             _root.c_str(),       "num_threads",  "1",
                             "enable_keep_alive", "no",           nullptr};
    _server = mg_start(&callbacks, _exchange.get(), options);
    if (!_server) {
        scheduler->unschedule(this, &QZHttpServer::timeCallback);
    }
}

void QZHttpServer::stop() {
    if (_server) {
        std::unique_lock guard(_exchange->lock);
        _exchange->stopping = true;
        if (!_exchange->answered) {
            _exchange->response.reset();
            _exchange->answered = true;
        }
        _exchange->changed.notify_all();
        // The server drops what is still to be written once it stops, so a reply under way goes out first.
        _exchange->changed.wait_for(guard, kReplyTime, [this] { return !_exchange->pending; });
        guard.unlock();
        mg_stop(std::exchange(_server, nullptr));
        guard.lock();
        _exchange->stopping = false;
        _exchange->pending.reset();
        _exchange->response.reset();
    }
    eng::Scheduler::getInstance()->unschedule(this, &QZHttpServer::timeCallback);
}

void QZHttpServer::registerRequestScript(eng::ScriptHandler handler) {
    _requestHandler = std::move(handler);
    const std::lock_guard guard(_exchange->lock);
    _exchange->hasHandler = _requestHandler.getId() > 0;
}

void QZHttpServer::unregisterRequestScript() {
    registerRequestScript({});
}

void QZHttpServer::mgprintf(std::string_view text) {
    const std::lock_guard guard(_exchange->lock);
    if (_exchange->pending && !_exchange->answered) {
        _exchange->response.emplace(text);
    }
}

void QZHttpServer::timeCallback(float /*elapsed*/) {
    // The handler may stop the server, or restart the game and so destroy the bridge.
    const eng::RefPtr<QZHttpServer> self(this);
    std::optional<Exchange::Request> request;
    {
        const std::lock_guard guard(_exchange->lock);
        if (!_exchange->answered) {
            request = _exchange->pending;
        }
    }
    eng::Scheduler::getInstance()->pauseTarget(this);
    if (!request) {
        return;
    }
    if (request->query.find(kMarksKeyword) != std::string::npos) {
        mgprintf(kMarksReport);
    } else if (_requestHandler) {
        QZMap::call(_requestHandler, {{"self", this},
                                      {"url", request->url},
                                      {"query_string", request->query},
                                      {"user_data", ""},
                                      {"request_method", request->method}});
    } else {
        mgprintf(kRefusal);
    }
    {
        const std::lock_guard guard(_exchange->lock);
        if (!_exchange->pending || _exchange->pending->serial != request->serial) {
            return;
        }
        _exchange->answered = true;
    }
    _exchange->changed.notify_all();
}

std::string QZHttpServer::getRootFolder() {
    return eng::FileUtils::getInstance()->getWritablePath();
}

std::string QZHttpServer::getLocalIPAddress() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return "";
    }
    return firstIPv4(name).value_or("");
}

std::string QZHttpServer::getIpByDomainName(const std::string& name) {
    return firstIPv4(name.c_str()).value_or("0.0.0.0");
}
