// The file side of the script HTTP client: file downloads behind a text head, appending to the target
// file, the MD5 check, inflating bodies and unpacking archives, here or on a worker thread.
#include "app/packs/qz_file.h"
#include "app/packs/qz_zip.h"
#include "app/qz_http_client.h"
#include "app/qz_report_bug.h"
#include "engine-patches/qz_map.h"
#include "engine/core/scheduler.h"
#include "engine/core/values.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "engine/network/http_response.h"
#include "framework/util/allocator.h"
#include "resources/body_inflater.h"
#include "resources/file_digest.h"

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

// Largest piece given to one fwrite in saveFile().
constexpr std::size_t kWritePiece = 1024;
// The worker's record starts in state 3 and ends in 1 or 2; dispatchUnzipCallback() polls it to
// learn which.
constexpr int kUnzipRunning = 3;
constexpr int kUnzipDone = 1;
constexpr int kUnzipFailed = 2;
// The allocator's option that the script reload runs under.
constexpr int kReloadOption = 99;

// Owns only its record, so a restart may take the object away meanwhile.
void unzipWorker(const std::shared_ptr<QZHttpClient::unzipData>& data) {
    // Linux allows 15 characters for a thread name, so a longer one would be refused.
    pthread_setname_np(pthread_self(), "http-unzip");
    std::string error;
    bool unpacked = false;
    eng::File file = eng::openFile(data->zipPath, "rb");
    if (!file) {
        QZReportBug::reportBug(data->zipPath + " open zip file fail");
    } else {
        QZZip zip;
        if (!zip.unZipOpenMem(file.get())) {
            file.reset();
            QZReportBug::reportBug(data->zipPath + " unzip zip file fail");
        } else {
            unpacked = zip.unZipFileToSafeThread(data->targetDir, true, data->progress, data->lock, error);
            zip.unZipCloseFile();
            file.reset();
            if (unpacked) {
                // Only an unpacked archive is deleted here; after a failure it stays on disk,
                // whereas toUnzipFile() removes it in both cases.
                std::remove(data->zipPath.c_str());
            }
        }
    }
    // State and message change under one lock, so a poll that sees the end also sees the message
    // that belongs to it.
    const std::lock_guard guard(data->lock);
    data->state = unpacked ? kUnzipDone : kUnzipFailed;
    data->workerMessage = error;
}

} // namespace

QZHttpClient* QZHttpClient::toGetFile(eng::ScriptHandler response, eng::ScriptHandler progress,
                                      const char* url, const char* fileName, int timeout,
                                      const char* directory) {
    if (!url || !fileName) {
        return nullptr;
    }
    const eng::RefPtr<QZHttpClient> client = make(std::move(response), std::move(progress), directory);
    client->_saveToFile = true;
    client->_filePath = client->_directory + fileName;
    // saveFile() appends, so the bytes of an older file would otherwise stay in front of the new
    // ones.
    client->removeTarget();
    client->_resumeOffset = 0;
    client->send(eng::HttpRequest::Type::kGet, url, {}, timeout, true);
    return eng::autoreleased(client);
}

// The body is a text head, kHeadSeparator and then the bytes of the file; without a separator all
// of it is text. The head goes to the response handler, the rest to the target file. A worker that
// takes over the unpacking also takes over the final report.
void QZHttpClient::onSpecialRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!beginCompletion(response)) {
        return;
    }
    // Keeps the object to the end of this method, even if a handler called on the way drops the
    // last other reference.
    const eng::RefPtr<QZHttpClient> self(this);
    const std::int64_t code = response->getResponseCode();
    std::string& body = response->getResponseData();
    // Counts the whole body, head included, until saveFile() puts the size of the file on disk in
    // its place.
    int total = countForScripts(static_cast<double>(body.size()));
    eng::RefPtr<eng::String> data;
    if (getStatus() == kNoError && (code == 200 || code == 206 || code == 416)) {
        const std::size_t separator = body.find(kHeadSeparator);
        if (body.empty()) {
            setStatus(kEmptyBody);
        } else if (separator == std::string::npos) {
            data = eng::makeRef<eng::String>(toUnzipBuff(body));
        } else {
            data = eng::makeRef<eng::String>(toUnzipBuff(body.substr(0, separator)));
            body.erase(0, separator + kHeadSeparator.size());
            // A 416 says that the requested range holds no bytes, so nothing is appended, but the
            // file already on disk still goes through the digest check and the unpacking.
            if (code != 416 && !saveFile(body, total)) {
                reportSaveFailure();
            } else if (!acceptSavedFile()) {
                // No report yet: dispatchUnzipCallback() calls the response handler when the
                // worker has ended.
                return;
            }
        }
    } else if (getStatus() == kNoError) {
        setStatus(kBadResponse);
    }
    reportResponse(data.get(), code, total);
}

// False means that a worker has taken over and the caller must not report. True says nothing about
// success: a wrong digest also gives true, and the status carries the error.
bool QZHttpClient::acceptSavedFile() {
    if (!checkMD5()) {
        removeTarget();
        QZReportBug::reportBug(_filePath + " md5 fail");
        return true;
    }
    if (createUnzipThread()) {
        return false;
    }
    // An archive that a registered unzip handler asked for is unpacked here when no worker could start.
    _unzipFlag = _unzipFlag || _unzipRegistered;
    toUnzipFile();
    return true;
}

// Appends the body and then clears it. An empty body succeeds without touching the file or `size`.
bool QZHttpClient::saveFile(std::string& body, int& size) {
    // The transfer may have written the file already; either way it is new to the file utilities.
    eng::FileUtils::getInstance()->forgetFullPath(_filePath);
    if (body.empty()) {
        return true;
    }
    eng::File file = eng::openFile(_filePath, "ab+");
    if (!file) {
        setStatus(kOpenFailed);
        return false;
    }
    // A body of 2500 bytes goes out in pieces of 1024, 1024 and 452.
    for (std::size_t offset = 0; offset < body.size(); offset += kWritePiece) {
        const std::size_t piece = std::min(kWritePiece, body.size() - offset);
        if (std::fwrite(body.data() + offset, 1, piece, file.get()) != piece) {
            setStatus(kWriteFailed);
            break;
        }
    }
    // The last bytes are only written by the close.
    if (std::fclose(file.release()) != 0) {
        setStatus(kWriteFailed);
    }
    // Asked after the close, when buffered bytes have reached the file; the size includes what the
    // file held before this append.
    struct stat status {};
    if (stat(_filePath.c_str(), &status) == 0) {
        size = countForScripts(static_cast<double>(status.st_size));
    }
    body.clear();
    return getStatus() == kNoError;
}

// An empty list means no check. Otherwise one equal entry is enough, compared exactly, so upper
// and lower case differ.
bool QZHttpClient::checkMD5() {
    if (_md5List.empty()) {
        return true;
    }
    // An unreadable file has no digest, and matches nothing.
    const std::string digest = plainFileMD5(_filePath);
    if (!digest.empty() && std::ranges::find(_md5List, digest) != _md5List.end()) {
        return true;
    }
    setStatus(kWrongDigest);
    return false;
}

std::string QZHttpClient::toUnzipBuff(std::string body) {
    body.push_back('\0');
    std::string text;
    // The added zero byte counts: a text of three bytes has size 4 and is inflated, one of two has
    // size 3 and passes unchanged.
    if (_unzipFlag && body.size() > 3) {
        std::optional<std::string> inflated = inflateBody(body, kFirstInflateBuffer, kMaxInflated);
        if (inflated && !inflated->empty()) {
            text = std::move(*inflated);
        } else {
            setStatus(kUnpackFailed);
            text = "-1";
        }
    } else {
        text = std::move(body);
    }
    // Cuts at the first zero byte, which also drops the one added above.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// True also when no unpacking was asked for; the file then stays. Otherwise the archive is removed
// whether or not it could be unpacked.
bool QZHttpClient::toUnzipFile() {
    if (!_unzipFlag) {
        return true;
    }
    eng::File file = eng::openFile(_filePath, "rb");
    if (!file) {
        setStatus(kOpenFailed);
        QZReportBug::reportBug(_filePath + " open file fail when to unzip");
        return false;
    }
    bool unpacked = false;
    {
        // The inner scope ends the zip object before the file it was opened on is closed.
        QZZip zip;
        if (zip.unZipOpenMem(file.get())) {
            unpacked = zip.unZipFileTo(_directory, true, _message);
            zip.unZipCloseFile();
        } else {
            _message = "open file:" + _filePath + " fail !";
        }
    }
    file.reset();
    if (!unpacked) {
        setStatus(kUnpackFailed);
        QZReportBug::reportBug(_filePath + " unzip file fail when to unzip");
    }
    removeTarget();
    return unpacked;
}

// False, without a registered handler or when no thread can start, leaves the unpacking to the
// caller. The record is shared, so it lives until both the worker and this object have let go of
// it.
bool QZHttpClient::createUnzipThread() {
    if (!_unzipRegistered) {
        return false;
    }
    auto data = std::make_shared<unzipData>();
    data->zipPath = _filePath;
    data->targetDir = _directory;
    // Set before the thread starts, or it could overwrite the worker's result.
    data->state = kUnzipRunning;
    try {
        std::thread(&unzipWorker, data).detach();
    } catch (const std::system_error&) {
        return false;
    }
    _unzipState = std::move(data);
    // The dispatch keeps the object until it has reported the worker's end.
    eng::Scheduler::getInstance()->schedule(
        this, &QZHttpClient::dispatchUnzipCallback,
        [self = eng::RefPtr<QZHttpClient>(this)](float elapsed) { self->dispatchUnzipCallback(elapsed); },
        {.interval = 1});
    return true;
}

// Runs repeatedly while the worker is busy, passing progress to the unzip handler, and once more
// at its end, when it unschedules itself and calls the response handler.
void QZHttpClient::dispatchUnzipCallback(float) {
    int state = 0;
    int progress = 0;
    {
        // Copies under the lock and releases it before any script runs, so a slow handler does not
        // hold up the worker.
        const std::lock_guard guard(_unzipState->lock);
        state = _unzipState->state;
        progress = _unzipState->progress;
        _message = _unzipState->workerMessage;
    }
    if (state == kUnzipRunning) {
        int total = 0;
        {
            const std::lock_guard guard(_progressLock);
            total = _unzipTotal;
        }
        QZMap::call(_unzipHandler, {{"unzipTotal", static_cast<float>(total)},
                                    {"unzipNow", static_cast<float>(progress)},
                                    {"dlmsg", _message}});
        return;
    }
    if (state == kUnzipDone) {
        // Comes before the response handler, which therefore runs after any script reload.
        toLoadScriptFile();
    } else {
        setStatus(kUnpackFailed);
        QZReportBug::reportBug(_filePath);
    }
    // The running callback still holds the object until this returns.
    eng::Scheduler::getInstance()->unschedule(this, &QZHttpClient::dispatchUnzipCallback);
    // The HTTP answer was accepted before the worker started, so status is fixed; dlstatus tells
    // how the unpacking ended.
    QZMap::call(_responseHandler,
                {{"status", 200}, {"dlstatus", getStatus()}, {"dlmsg", _message}, {"dlspeed", _dlSpeed}});
}

bool QZHttpClient::toLoadScriptFile() {
    if (_isScriptFile) {
        // The option is on only while the scripts are being updated.
        cdf::CAllocator::instance()->mallopt(kReloadOption, 1);
        QZFile::getInstance()->updateLuaFile();
        cdf::CAllocator::instance()->mallopt(kReloadOption, 0);
    }
    return true;
}
