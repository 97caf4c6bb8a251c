#pragma once

#include "engine/core/export.h"
#include "engine/core/ref.h"
#include "engine/network/http_request.h"
#include "engine/network/http_response.h"

namespace eng {

// The process's HTTP client. Sent requests wait in one queue for network threads, which transfer them
// side by side; each response is handed to the main thread, where its request's response callback runs,
// in the order in which the transfers ended. A thread is started whenever queued requests outnumber the
// threads free to take them, and a thread that finds nothing to do while two others wait ends. The
// handles, their connections and the DNS cache outlive the client.
// Main thread, unless a member says otherwise.
class ENG_EXPORT HttpClient : public Ref {
public:
    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultTransferTimeout = 60;
    // What the system calls a network thread.
    static constexpr const char* kThreadName = "http-client";

    // Runs reset() and makes a client with the default time-outs if there is none.
    static HttpClient* getInstance();
    // Null when there is none.
    static HttpClient* existingInstance();
    // Ends the network threads: running transfers give up within about a second, and the thread waits for
    // them. Requests still queued and responses not yet handed over are released without their callbacks.
    // The director's purge calls it.
    static void destroyInstance();
    // Forgets the CA and cookie files.
    static void reset();

    // Queues the request; the client holds it until its response has been handed over. Null is ignored.
    void send(HttpRequest* request);
    // Transfers a GET or a POST on the calling thread; any other type gives a succeeded response with code
    // -1 and no traffic. Any thread. Throws std::invalid_argument for a null request.
    RefPtr<HttpResponse> sendSyn(HttpRequest* request);

    // Verifies servers against this file of certificates; null means "data/sslCaFile.txt" in the
    // writable folder.
    void enableSSL(const char* caFile);
    // Reads and keeps cookies in this file; null means "data/cookieFile.txt" in the writable folder.
    void enableCookies(const char* cookieFile);

    // Seconds; each transfer reads both when it starts, whoever queued it.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTransferTimeout(int seconds);
    int getTransferTimeout() const;

    // Network threads alive, and those of them waiting for a request. Any thread.
    static int getRunningThreads();
    static int getIdleThreads();

    HttpClient();
};

} // namespace eng
