#include "app/qz_http_client.h"

#include "app/qz_report_bug.h"
#include "engine-patches/qz_map.h"
#include "engine/core/scheduler.h"
#include "engine/core/values.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "engine/network/http_client.h"
#include "engine/network/http_response.h"
#include "framework/util/date_time.h"

#include <sys/stat.h>

#include <climits>
#include <thread>

namespace {

long storageFreeSpace() {
    return eng::FileUtils::getInstance()->getAvailableSize();
}

constinit std::atomic<QZHttpClient::FreeSpace> freeSpaceProbe{&storageFreeSpace};

// A fresh reading of the framework's clock, which tests move by hand. Any thread.
long long nowMs() {
    cdf::CDateTime now(0, 0);
    now.update();
    return now.getTotalMill();
}

// An unchanged count is counted as a stall at most this often.
constexpr long long kStallInterval = 1000;
constexpr int kStallsBeforeAbort = 4;

} // namespace

QZHttpClient::FreeSpace QZHttpClient::replaceFreeSpace(FreeSpace replacement) {
    return freeSpaceProbe.exchange(replacement ? replacement : &storageFreeSpace);
}

QZHttpClient::QZHttpClient() : _freeSpace(freeSpaceProbe.load()()) {}

QZHttpClient::~QZHttpClient() {
    eng::Scheduler::getInstance()->unscheduleAllForTarget(this);
}

eng::RefPtr<QZHttpClient> QZHttpClient::make(eng::ScriptHandler response, eng::ScriptHandler progress,
                                             const char* directory) {
    auto client = eng::makeRef<QZHttpClient>();
    client->_responseHandler = std::move(response);
    client->_progressHandler = std::move(progress);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!directory) {
        client->_directory = files->getResUpdtDirectory();
        return client;
    }
    client->_directory = directory;
    const std::string& path = client->_directory;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash + 1);
        if (!files->isDirectoryExist(folder)) {
            files->createDirectory(folder);
        }
    }
    return client;
}

QZHttpClient* QZHttpClient::toGet(eng::ScriptHandler response, eng::ScriptHandler progress, const char* url,
                                  bool save, bool unzip, int timeout, const char* directory,
                                  const char* fileName) {
    if (!url) {
        return nullptr;
    }
    const eng::RefPtr<QZHttpClient> client = make(std::move(response), std::move(progress), directory);
    client->_saveToFile = save;
    client->_unzipFlag = unzip;
    if (save) {
        const std::string_view address = url;
        const std::size_t slash = address.rfind('/');
        client->_filePath =
            client->_directory +
            (fileName ? std::string(fileName)
                      : std::string(slash == std::string_view::npos ? address : address.substr(slash + 1)));
        // A saved download always goes on from what is there.
        struct stat status {};
        client->_resumeOffset =
            stat(client->_filePath.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
    }
    client->send(eng::HttpRequest::Type::kGet, url, {}, timeout, false);
    return eng::autoreleased(client);
}

QZHttpClient* QZHttpClient::toPost(eng::ScriptHandler response, eng::ScriptHandler progress, const char* url,
                                   const std::string& body, bool save, bool unzip, int timeout, const char*,
                                   const char*) {
    if (!url) {
        return nullptr;
    }
    const eng::RefPtr<QZHttpClient> client = make(std::move(response), std::move(progress), nullptr);
    client->_saveToFile = save;
    client->_unzipFlag = unzip;
    client->send(eng::HttpRequest::Type::kPost, url, body, timeout, false);
    return eng::autoreleased(client);
}

QZHttpClient* QZHttpClient::toPostFile(eng::ScriptHandler response, eng::ScriptHandler progress,
                                       const char* url, const char* filePath, int timeout) {
    if (!url) {
        return nullptr;
    }
    const eng::RefPtr<QZHttpClient> client = make(std::move(response), std::move(progress), nullptr);
    std::string body;
    if (filePath) {
        body = eng::FileUtils::getInstance()->getFileData(filePath).value_or(std::string());
    }
    client->send(eng::HttpRequest::Type::kPost, url, std::move(body), timeout, false);
    return eng::autoreleased(client);
}

void QZHttpClient::send(eng::HttpRequest::Type type, const char* url, std::string body, int timeout,
                        bool special) {
    const auto request = eng::makeRef<eng::HttpRequest>();
    request->setRequestType(type);
    request->setUrl(url);
    request->setRequestData(std::move(body));
    request->setResponseCallback(this, special ? &QZHttpClient::onSpecialRequestCompleted
                                               : &QZHttpClient::onRequestCompleted);
    request->setProgressCallback(this, &QZHttpClient::onProgressCallback);
    request->setResumeOffset(_resumeOffset);
    request->setSavePath(_filePath);
    request->setSaveToFile(_saveToFile && !special);
    request->setBodyLimit(kMaxBodyInMemory);
    // The network thread's reports are picked up here, at most once a frame.
    eng::Scheduler::getInstance()->schedule(this, &QZHttpClient::dispatchResponseCallback);
    eng::HttpClient* client = eng::HttpClient::getInstance();
    client->setTransferTimeout(timeout);
    client->send(request.get());
}

void QZHttpClient::QZSleepFor(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void QZHttpClient::addMD5Str(const std::string& md5) {
    _md5List.push_back(md5);
}

void QZHttpClient::registUnzipScript(eng::ScriptHandler handler) {
    _unzipHandler = std::move(handler);
    _unzipRegistered = true;
    const std::lock_guard guard(_progressLock);
    _unzipTotal = countForScripts(static_cast<double>(_resumeOffset));
}

void QZHttpClient::setScriptFile(bool scriptFile) {
    _isScriptFile = scriptFile;
}

void QZHttpClient::stop() {
    const std::lock_guard guard(_progressLock);
    _stopRequested = true;
}

int QZHttpClient::getStatus() const {
    const std::lock_guard guard(_progressLock);
    return _status;
}

int QZHttpClient::countForScripts(double bytes) {
    if (!(bytes > 0)) {
        return 0;
    }
    return bytes >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(bytes);
}

void QZHttpClient::setStatus(int status) {
    const std::lock_guard guard(_progressLock);
    _status = status;
}

int QZHttpClient::onProgressCallback(double dlTotal, double dlNow, double, double) {
    const std::lock_guard guard(_progressLock);
    if (std::exchange(_stopRequested, false)) {
        return -1;
    }
    if (dlTotal <= 0) {
        return 0;
    }
    const double offset = _resumeOffset >= 0 ? static_cast<double>(_resumeOffset) : 0;
    _dlTotal = countForScripts(dlTotal + offset);
    _dlNow = countForScripts(dlNow + offset);
    _unzipTotal = _dlTotal;
    if (_freeSpace > 0 && 2 * (dlTotal + offset) > static_cast<double>(_freeSpace)) {
        _status = kNoStorage;
    }
    // libcurl reports many times a second while nothing arrives, so only the clock tells a stall.
    const long long now = nowMs();
    if (_stallMark < 0 || dlNow != _lastDlNow) {
        _lastDlNow = dlNow;
        _stallCount = 0;
        _stallMark = now;
    } else if (now - _stallMark >= kStallInterval) {
        _stallMark = now;
        if (_stallCount >= kStallsBeforeAbort) {
            _status = kStalled;
        } else {
            ++_stallCount;
        }
    }
    _progressPending = true;
    return _status != kNoError ? -1 : 0;
}

void QZHttpClient::dispatchResponseCallback(float) {
    int total = 0;
    int now = 0;
    int status = 0;
    {
        const std::lock_guard guard(_progressLock);
        if (!std::exchange(_progressPending, false)) {
            return;
        }
        total = _dlTotal;
        now = _dlNow;
        status = _status;
    }
    const eng::RefPtr<QZHttpClient> self(this);
    QZMap::call(
        _progressHandler,
        {{"dltotal", static_cast<float>(total)}, {"dlnow", static_cast<float>(now)}, {"dlstatus", status}});
}

bool QZHttpClient::beginCompletion(const eng::HttpResponse* response) {
    eng::Scheduler::getInstance()->unschedule(this, &QZHttpClient::dispatchResponseCallback);
    if (response) {
        _dlSpeed = countForScripts(response->getDownloadSpeed());
    }
    return response != nullptr;
}

void QZHttpClient::reportResponse(const eng::String* data, std::int64_t code, int total) {
    QZMap::call(_responseHandler, {{"data", const_cast<eng::String*>(data)},
                                   {"status", static_cast<int>(code)},
                                   {"dlstatus", getStatus()},
                                   {"dltotal", total},
                                   {"dlmsg", _message},
                                   {"dlspeed", _dlSpeed}});
}

void QZHttpClient::onRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!beginCompletion(response)) {
        return;
    }
    const eng::RefPtr<QZHttpClient> self(this);
    const std::int64_t code = response->getResponseCode();
    std::string& body = response->getResponseData();
    int total = countForScripts(static_cast<double>(body.size()));
    if (!_saveToFile) {
        eng::RefPtr<eng::String> data;
        if (getStatus() == kNoError) {
            if (code == 200 || code == 206 || code == 416) {
                data = eng::makeRef<eng::String>(toUnzipBuff(std::move(body)));
            } else {
                setStatus(kBadResponse);
            }
        }
        reportResponse(data.get(), code, total);
        return;
    }
    if (getStatus() == kNoError) {
        if (response->hasSaveFailed()) {
            setStatus(kWriteFailed);
            reportSaveFailure();
        } else if (code == 206 && response->isRangeRefused()) {
            // Nothing arrived: what is on disk is only known to be whole when an MD5 says so.
            if (_md5List.empty()) {
                removeTarget();
                setStatus(kBadResponse);
            } else if (!acceptSavedFile()) {
                return;
            }
        } else if (code == 200 || code == 206) {
            if (!saveFile(body, total)) {
                reportSaveFailure();
            } else {
                // What the file holds now, also when the whole body went to it while it arrived.
                struct stat status {};
                if (stat(_filePath.c_str(), &status) == 0) {
                    total = countForScripts(static_cast<double>(status.st_size));
                }
                if (!acceptSavedFile()) {
                    return;
                }
            }
        } else if (code == 416) {
            if (!acceptSavedFile()) {
                return;
            }
        } else {
            setStatus(kBadResponse);
        }
    }
    reportResponse(nullptr, code, total);
}

void QZHttpClient::reportSaveFailure() {
    QZReportBug::reportBug(_filePath + " save file fail ");
    removeTarget();
}

void QZHttpClient::removeTarget() const {
    struct stat status {};
    if (!_filePath.empty() && stat(_filePath.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        eng::FileUtils::getInstance()->removeFile(_filePath);
    }
}
