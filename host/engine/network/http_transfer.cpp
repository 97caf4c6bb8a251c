#include "engine/network/http_transfer.h"

#include "engine/files/file_io.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <limits>
#include <mutex>
#include <string_view>
#include <vector>

namespace eng {
namespace {

static_assert(CURL_ERROR_SIZE <= HttpRequest::kErrorTextSize);

// Redirects followed before a transfer is given up, so that a loop of them ends.
constexpr long kMaxRedirects = 20;
constexpr const char* kProtocols = "http,https";

// One libcurl easy handle and the header list last built for it. A reset handle keeps its connections,
// so the pool hands out the one returned last: sequential requests to one server share its connection.
struct PooledCurlHandle {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
};

// Process-wide, never destroyed: network threads may still use it while static objects go.
struct Curl {
    Curl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        dnsShare = curl_share_init();
        if (dnsShare) {
            curl_share_setopt(dnsShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
            // One store of cookies, so that every handle sends and keeps the same ones.
            curl_share_setopt(dnsShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
            curl_share_setopt(dnsShare, CURLSHOPT_LOCKFUNC, &lock_function);
            curl_share_setopt(dnsShare, CURLSHOPT_UNLOCKFUNC, &unlock_function);
        }
    }

    // The share object's locks, whatever the data kind.
    static void lock_function(CURL*, curl_lock_data, curl_lock_access, void*);
    static void unlock_function(CURL*, curl_lock_data, void*);

    std::mutex shareLock;
    // The DNS cache of every handle, and their cookies.
    CURLSH* dnsShare = nullptr;
    std::mutex poolLock;
    std::vector<PooledCurlHandle> handlePool;
};

Curl& curl() {
    static Curl& instance = *new Curl;
    return instance;
}

void Curl::lock_function(CURL*, curl_lock_data, curl_lock_access, void*) {
    curl().shareLock.lock();
}

void Curl::unlock_function(CURL*, curl_lock_data, void*) {
    curl().shareLock.unlock();
}

// An empty handle when none could be made.
PooledCurlHandle takeHandle() {
    Curl& state = curl();
    {
        const std::lock_guard guard(state.poolLock);
        if (!state.handlePool.empty()) {
            const PooledCurlHandle handle = state.handlePool.back();
            state.handlePool.pop_back();
            return handle;
        }
    }
    return {curl_easy_init(), nullptr};
}

void returnHandle(PooledCurlHandle handle) {
    curl_slist_free_all(std::exchange(handle.headers, nullptr));
    curl_easy_reset(handle.easy);
    Curl& state = curl();
    const std::lock_guard guard(state.poolLock);
    state.handlePool.push_back(handle);
}

// What the Content-Range of the answer under way starts at, when it has none or one whose start cannot
// be read.
constexpr std::int64_t kNoRange = -1;
constexpr std::int64_t kUnreadableRange = -2;

// What libcurl's callbacks of one transfer share.
struct Transfer {
    HttpRequest& request;
    HttpResponse& response;
    CURL* easy;
    const std::atomic<bool>* quit;
    File file{nullptr, &std::fclose};
    bool openFailed = false;
    std::int64_t rangeStart = kNoRange;
};

// Whether a successful answer to a resumed request carries the resource from the offset on. libcurl
// refuses one without a Content-Range, or with one that starts elsewhere, but takes one whose start it
// cannot read for the whole resource, which would then be appended to the part on disk.
bool startsAtTheOffset(const Transfer& transfer, long code) {
    const std::int64_t offset = transfer.request.getResumeOffset();
    return offset <= 0 || code < 200 || code > 299 || transfer.rangeStart == kNoRange ||
           transfer.rangeStart == offset;
}

// The first byte of a Content-Range line, read as libcurl reads it: the first number after the name.
std::int64_t rangeStartOf(std::string_view value) {
    const std::size_t first = value.find_first_of("0123456789*");
    if (first == std::string_view::npos || value[first] == '*') {
        return kUnreadableRange;
    }
    std::int64_t start = 0;
    for (std::size_t at = first; at < value.size() && std::isdigit(static_cast<unsigned char>(value[at]));
         ++at) {
        if (start > (std::numeric_limits<std::int64_t>::max() - 9) / 10) {
            return kUnreadableRange;
        }
        start = start * 10 + (value[at] - '0');
    }
    return start;
}

long answerCode(const Transfer& transfer) {
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

bool isSpilled(Transfer& transfer) {
    if (!transfer.request.getSaveToFile() || transfer.request.getSavePath().empty() || transfer.openFailed) {
        return false;
    }
    // A redirect's body never reaches the writer, so this is the code of the answer that it takes.
    const long code = answerCode(transfer);
    return code == 200 || code == 206;
}

// False when the file took less than all of it.
bool spill(Transfer& transfer) {
    if (!transfer.file) {
        transfer.file = openFile(transfer.request.getSavePath(), "ab");
        if (!transfer.file) {
            transfer.openFailed = true;
            return true;
        }
    }
    std::string& body = transfer.response.getResponseData();
    if (std::fwrite(body.data(), 1, body.size(), transfer.file.get()) != body.size()) {
        transfer.response.setSaveFailed();
        return false;
    }
    transfer.response.addSavedBytes(static_cast<std::int64_t>(body.size()));
    body.clear();
    return true;
}

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (!data || !transfer) {
        return 0;
    }
    const std::size_t bytes = size * count;
    if (!startsAtTheOffset(*transfer, answerCode(*transfer))) {
        transfer->response.setRangeRefused();
        return 0;
    }
    std::string& body = transfer->response.getResponseData();
    const bool spilled = isSpilled(*transfer);
    const std::size_t limit = transfer->request.getBodyLimit();
    if (!spilled && bytes > limit - body.size()) {
        transfer->response.setBodyLimitExceeded();
        return 0;
    }
    try {
        body.append(data, bytes);
    } catch (const std::exception&) {
        return 0;
    }
    if (spilled && body.size() > HttpRequest::kSpillThreshold && !spill(*transfer)) {
        return 0;
    }
    if (body.size() > limit) {
        transfer->response.setBodyLimitExceeded();
        return 0;
    }
    return bytes;
}

std::size_t writeHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // libcurl itself gives up a head of more than 300 KiB.
    if (!data || !transfer) {
        return 0;
    }
    try {
        transfer->response.responseHeader().append(data, bytes);
    } catch (const std::exception&) {
        return 0;
    }
    // One line at a time; a status line begins the head of another answer.
    const std::string_view line(data, bytes);
    constexpr std::string_view kRange = "content-range:";
    if (line.starts_with("HTTP/")) {
        transfer->rangeStart = kNoRange;
    } else if (line.size() >= kRange.size() &&
               std::equal(kRange.begin(), kRange.end(), line.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
        transfer->rangeStart = rangeStartOf(line.substr(kRange.size()));
    }
    return bytes;
}

int progressCallback(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    const auto* transfer = static_cast<const Transfer*>(user);
    if (!transfer) {
        return 0;
    }
    if (transfer->quit && transfer->quit->load()) {
        return 1;
    }
    const HttpRequest::ProgressCallback& selector = transfer->request.getProgressCallback();
    if (!selector) {
        return 0;
    }
    // Nothing may unwind through libcurl: a callback that throws aborts its transfer.
    try {
        return selector(static_cast<double>(dlTotal), static_cast<double>(dlNow),
                        static_cast<double>(ulTotal), static_cast<double>(ulNow));
    } catch (...) {
        return 1;
    }
}

bool setBody(CURL* easy, const std::string& body) {
    // Never null: with no fields, libcurl would read the body from standard input.
    return curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str()) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) ==
               CURLE_OK;
}

bool setType(CURL* easy, const HttpRequest& request) {
    switch (request.getRequestType()) {
    case HttpRequest::Type::kGet:
        return curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    case HttpRequest::Type::kPost:
        return curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK &&
               setBody(easy, request.getRequestData());
    case HttpRequest::Type::kPut:
        return curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT") == CURLE_OK &&
               setBody(easy, request.getRequestData());
    case HttpRequest::Type::kDelete:
        return curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE") == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    case HttpRequest::Type::kUnknown:
        break;
    }
    return false;
}

// False when an option that matters could not be set.
bool configure(Transfer& transfer, PooledCurlHandle& handle, const TransferSettings& settings) {
    CURL* easy = handle.easy;
    if (curl_easy_setopt(easy, CURLOPT_TIMEOUT, settings.transferTimeout) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeout) != CURLE_OK) {
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_SHARE, curl().dnsShare);
    curl_easy_setopt(easy, CURLOPT_DNS_CACHE_TIMEOUT, 300L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 0L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPIDLE, 10L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPINTVL, 60L);
    const HttpRequest& request = transfer.request;
    if (!request.getHeaders().empty()) {
        for (const std::string& line : request.getHeaders()) {
            curl_slist* longer = curl_slist_append(handle.headers, line.c_str());
            if (!longer) {
                return false;
            }
            handle.headers = longer;
        }
        if (curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handle.headers) != CURLE_OK) {
            return false;
        }
    }

    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    if (!settings.cookieFile.empty() &&
        (curl_easy_setopt(easy, CURLOPT_COOKIEFILE, settings.cookieFile.c_str()) != CURLE_OK ||
         curl_easy_setopt(easy, CURLOPT_COOKIEJAR, settings.cookieFile.c_str()) != CURLE_OK)) {
        return false;
    }

    // Progress reports always run: they are where a transfer hears that the client ends.
    const bool options =
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &progressCallback) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
        (request.getResumeOffset() < 0 ||
         curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE,
                          static_cast<curl_off_t>(request.getResumeOffset())) == CURLE_OK) &&
        curl_easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeBody) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &writeHeader) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.request.errorTextBuffer()) == CURLE_OK;
    return options && setType(easy, request);
}

// Sets the code and tells whether the answer counts as a success.
bool judge(Transfer& transfer, CURLcode result) {
    long code = -1;
    HttpResponse& response = transfer.response;
    if (result == CURLE_OK) {
        if (curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK) {
            return false;
        }
        response.setResponseCode(code);
        if (startsAtTheOffset(transfer, code)) {
            return code >= 200 && code <= 299;
        }
    } else if (result != CURLE_RANGE_ERROR && !response.isRangeRefused()) {
        return false;
    }
    // libcurl, or the body writer, gives up before the body of any answer that lacks the range asked for.
    // Only one that served the whole resource refused the range; any other keeps its own code.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 200 && code <= 299) {
        code = 206;
        response.setRangeRefused();
    }
    response.setResponseCode(code);
    return false;
}

// False when the last bytes could not be written.
bool closeFile(Transfer& transfer) {
    if (!transfer.file) {
        return true;
    }
    if (std::fclose(transfer.file.release()) != 0) {
        transfer.response.setSaveFailed();
        return false;
    }
    return true;
}

} // namespace

void performTransfer(HttpRequest& request, HttpResponse& response, const TransferSettings& settings) {
    char* errorText = request.errorTextBuffer();
    errorText[0] = '\0';
    response.setResponseCode(-1);
    PooledCurlHandle handle = takeHandle();
    if (!handle.easy) {
        response.setSucceed(false);
        response.setErrorBuffer("No transfer could be set up");
        return;
    }
    Transfer transfer{request, response, handle.easy, settings.quit};
    bool succeeded = false;
    if (configure(transfer, handle, settings)) {
        const CURLcode result = curl_easy_perform(handle.easy);
        succeeded = judge(transfer, result);
        if (result != CURLE_OK && errorText[0] == '\0') {
            std::snprintf(errorText, HttpRequest::kErrorTextSize, "%s", curl_easy_strerror(result));
        }
    } else if (errorText[0] == '\0') {
        std::snprintf(errorText, HttpRequest::kErrorTextSize, "The transfer could not be set up");
    }
    if (!closeFile(transfer) && errorText[0] == '\0') {
        std::snprintf(errorText, HttpRequest::kErrorTextSize, "The target file could not be closed");
    }
    succeeded = succeeded && !response.hasSaveFailed();
    curl_off_t speed = 0;
    if (curl_easy_getinfo(handle.easy, CURLINFO_SPEED_DOWNLOAD_T, &speed) == CURLE_OK) {
        response.setDownloadSpeed(static_cast<double>(speed));
    }
    if (!settings.cookieFile.empty()) {
        // The jar is otherwise written only when the handle is cleaned up, which a pooled one never is.
        curl_easy_setopt(handle.easy, CURLOPT_COOKIELIST, "FLUSH");
        // A reset would drop the list of cookie files without freeing it. The shared cookies stay.
        curl_easy_setopt(handle.easy, CURLOPT_COOKIEFILE, static_cast<const char*>(nullptr));
    }
    returnHandle(handle);
    response.setSucceed(succeeded);
    response.setErrorBuffer(succeeded ? std::string() : std::string(errorText));
}

} // namespace eng
