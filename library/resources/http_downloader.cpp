#include "resources/http_downloader.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// The share object is the process's, like its lock, which libcurl takes around the DNS cache from any
// thread that uses it.
constinit std::mutex shareLock;
constinit CURLSH* share = nullptr;

void lock(CURL* /*handle*/, curl_lock_data /*data*/, curl_lock_access /*access*/, void* /*user*/) {
    shareLock.lock();
}

void unlock(CURL* /*handle*/, curl_lock_data /*data*/, void* /*user*/) {
    shareLock.unlock();
}

} // namespace

HttpDownloader* HttpDownloader::getInstance() {
    static HttpDownloader* const instance = new HttpDownloader;
    return instance;
}

bool HttpDownloader::init() {
    if (!share) {
        share = curl_share_init();
        if (share) {
            curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &lock);
            curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &unlock);
            curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        }
    }
    return true;
}

void HttpDownloader::clean() {
    if (share) {
        curl_share_cleanup(std::exchange(share, nullptr));
    }
}

void HttpDownloader::registHandler(eng::ScriptHandler handler) {
    if (!_batchRunning) {
        _resultHandler = std::move(handler);
    }
}

void* HttpDownloader::getShare() const {
    return share;
}
