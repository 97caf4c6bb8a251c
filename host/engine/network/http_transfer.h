#pragma once

#include "engine/network/http_request.h"
#include "engine/network/http_response.h"

#include <atomic>
#include <string>

namespace eng {

// What the client's settings were when a transfer started.
struct TransferSettings {
    // Seconds.
    long connectTimeout = 30;
    long transferTimeout = 60;
    // Empty: libcurl's own certificate store. Certificates and host names are always verified.
    std::string caFile;
    // Empty: no file of cookies is read or written; cookies that handles already hold stay in use.
    std::string cookieFile;
    // When it turns true, a running transfer gives up at libcurl's next progress report, which comes
    // at least once a second. May be null.
    const std::atomic<bool>* quit = nullptr;
};

// Transfers the request by its type, on the calling thread, into the response: its code, body, headers,
// speed and verdict, and, on failure, the request's error text. Only http and https are spoken, in
// redirects too. Never throws. Any thread.
void performTransfer(HttpRequest& request, HttpResponse& response, const TransferSettings& settings);

} // namespace eng
