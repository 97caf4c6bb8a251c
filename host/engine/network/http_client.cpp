#include "engine/network/http_client.h"

#include "engine/core/main_thread_queue.h"
#include "engine/files/file_utils.h"
#include "engine/network/http_transfer.h"
#include "services/system_log.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace eng {
namespace {

// A thread that finds nothing to do ends when this many others wait already.
constexpr int kMaxIdleThreads = 2;

// Process-wide and never destroyed, so that a network thread never meets it gone.
struct Machinery {
    // Guards the request queue, the wake-up and the thread counts.
    std::mutex queueLock;
    std::condition_variable wakeUp;
    std::condition_variable threadEnded;
    std::deque<RefPtr<HttpRequest>> requests;
    // Threads that will take a request without another being started: starting, waiting, or done with
    // a transfer.
    int freeThreads = 0;
    std::atomic<int> idleThreads = 0;
    // Counted from the send that starts a thread, so that a destruction right after it waits for it too.
    std::atomic<int> runningThreads = 0;
    std::atomic<bool> quitRequested = false;

    std::mutex responseLock;
    std::deque<RefPtr<HttpResponse>> responses;

    std::mutex settingsLock;
    std::string caFile;
    std::string cookieFile;
    std::atomic<int> connectTimeout = HttpClient::kDefaultConnectTimeout;
    std::atomic<int> transferTimeout = HttpClient::kDefaultTransferTimeout;
};

Machinery& machinery() {
    static Machinery& instance = *new Machinery;
    return instance;
}

constinit Singleton<HttpClient> instance;

TransferSettings currentSettings() {
    Machinery& state = machinery();
    TransferSettings settings;
    settings.connectTimeout = state.connectTimeout;
    settings.transferTimeout = state.transferTimeout;
    settings.quit = &state.quitRequested;
    const std::lock_guard guard(state.settingsLock);
    settings.caFile = state.caFile;
    settings.cookieFile = state.cookieFile;
    return settings;
}

// The types that are transferred; any other gives a succeeded response with code -1.
template <class... Types>
RefPtr<HttpResponse> transferOfType(HttpRequest* request, Types... types) {
    auto response = makeRef<HttpResponse>(request);
    if (((request->getRequestType() == types) || ...)) {
        performTransfer(*request, *response, currentSettings());
    } else {
        response->setSucceed(true);
    }
    return response;
}

// Hands the oldest finished response to its request's callback.
void dispatchResponse() {
    // A dispatch posted before a destruction finds no client, or a new one whose queue held nothing then.
    const RefPtr<HttpClient> client = instance.existing();
    if (!client) {
        return;
    }
    RefPtr<HttpResponse> response;
    {
        Machinery& state = machinery();
        const std::lock_guard guard(state.responseLock);
        if (state.responses.empty()) {
            return;
        }
        response = std::move(state.responses.front());
        state.responses.pop_front();
    }
    if (const HttpRequest::ResponseCallback& callback = response->getHttpRequest()->getResponseCallback()) {
        callback(client.get(), response.get());
    }
}

void networkThread() {
    pthread_setname_np(pthread_self(), HttpClient::kThreadName);
    Machinery& state = machinery();
    std::unique_lock guard(state.queueLock);
    while (!state.quitRequested) {
        if (state.requests.empty()) {
            if (state.idleThreads >= kMaxIdleThreads) {
                break;
            }
            ++state.idleThreads;
            state.wakeUp.wait(guard);
            --state.idleThreads;
            continue;
        }
        RefPtr<HttpRequest> request = std::move(state.requests.front());
        state.requests.pop_front();
        --state.freeThreads;
        guard.unlock();
        RefPtr<HttpResponse> response =
            transferOfType(request.get(), HttpRequest::Type::kGet, HttpRequest::Type::kPost,
                           HttpRequest::Type::kPut, HttpRequest::Type::kDelete);
        // The response alone holds the request now, and the queue alone the response: whatever it
        // releases at the end is released on the main thread.
        request = nullptr;
        guard.lock();
        ++state.freeThreads;
        guard.unlock();
        {
            const std::lock_guard responses(state.responseLock);
            state.responses.push_back(std::move(response));
        }
        runOnMainThread(&dispatchResponse);
        guard.lock();
    }
    --state.freeThreads;
    --state.runningThreads;
    state.threadEnded.notify_all();
}

} // namespace

HttpClient::HttpClient() {
    machinery().connectTimeout = kDefaultConnectTimeout;
    machinery().transferTimeout = kDefaultTransferTimeout;
}

HttpClient* HttpClient::getInstance() {
    if (!instance.existing()) {
        reset();
    }
    return instance.get();
}

HttpClient* HttpClient::existingInstance() {
    return instance.existing();
}

void HttpClient::destroyInstance() {
    // Only a client starts threads and queues what would be released here.
    if (!instance.existing()) {
        return;
    }
    Machinery& state = machinery();
    std::deque<RefPtr<HttpRequest>> requests;
    {
        std::unique_lock guard(state.queueLock);
        state.quitRequested = true;
        state.wakeUp.notify_all();
        state.threadEnded.wait(guard, [&] { return state.runningThreads == 0; });
        requests.swap(state.requests);
    }
    std::deque<RefPtr<HttpResponse>> responses;
    {
        const std::lock_guard guard(state.responseLock);
        responses.swap(state.responses);
    }
    // Released outside the locks: their destructors may do anything.
    requests.clear();
    responses.clear();
    instance.destroy();
}

void HttpClient::reset() {
    Machinery& state = machinery();
    state.quitRequested = false;
    const std::lock_guard guard(state.settingsLock);
    state.caFile.clear();
    state.cookieFile.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        return;
    }
    Machinery& state = machinery();
    const std::lock_guard guard(state.queueLock);
    state.requests.emplace_back(request);
    if (state.requests.size() > static_cast<std::size_t>(state.freeThreads)) {
        try {
            std::thread(&networkThread).detach();
            ++state.freeThreads;
            ++state.runningThreads;
        } catch (const std::system_error& error) {
            // The request waits for a thread that is free or started later.
            services::writeLog(services::LogPriority::Error, "Engine",
                               std::string("no network thread could be started: ") + error.what());
        }
    }
    state.wakeUp.notify_one();
}

RefPtr<HttpResponse> HttpClient::sendSyn(HttpRequest* request) {
    if (!request) {
        throw std::invalid_argument("sendSyn needs a request");
    }
    return transferOfType(request, HttpRequest::Type::kGet, HttpRequest::Type::kPost);
}

void HttpClient::enableSSL(const char* caFile) {
    std::string path = caFile ? caFile : FileUtils::getInstance()->getWritablePath() + "data/sslCaFile.txt";
    Machinery& state = machinery();
    const std::lock_guard guard(state.settingsLock);
    state.caFile = std::move(path);
}

void HttpClient::enableCookies(const char* cookieFile) {
    std::string path =
        cookieFile ? cookieFile : FileUtils::getInstance()->getWritablePath() + "data/cookieFile.txt";
    Machinery& state = machinery();
    const std::lock_guard guard(state.settingsLock);
    state.cookieFile = std::move(path);
}

void HttpClient::setTimeoutForConnect(int seconds) {
    machinery().connectTimeout = seconds;
}

int HttpClient::getTimeoutForConnect() const {
    return machinery().connectTimeout;
}

void HttpClient::setTransferTimeout(int seconds) {
    machinery().transferTimeout = seconds;
}

int HttpClient::getTransferTimeout() const {
    return machinery().transferTimeout;
}

int HttpClient::getRunningThreads() {
    return machinery().runningThreads;
}

int HttpClient::getIdleThreads() {
    return machinery().idleThreads;
}

} // namespace eng
