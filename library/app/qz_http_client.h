#pragma once

#include "engine/core/ref.h"
#include "engine/core/values.h"
#include "engine/network/http_request.h"
#include "engine/script/script_handler.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng

// One HTTP request of a script: a GET into memory or into a file, a GET of a file behind a text head, or
// a POST of a text or of a file's bytes. It follows the transfer's progress, and on the main thread saves,
// checks and unpacks the result and reports it to the script's handlers. Main thread, but for
// onProgressCallback.
//
// The object lives until its last report: the request holds it until the response has been handed over,
// and an unzip worker's dispatch until the worker's end has been reported. Nothing else keeps it, so a
// report that starts no worker leaves nothing behind, and a restart, which drops the client's requests
// and every scheduled callback, releases it too.
class QZHttpClient : public eng::Ref {
public:
    // "dlstatus". Once set it stays, and the completion skips all its steps.
    enum Status {
        kNoError = 0,
        // The answer is not 200, 206 or 416, none came, or a resume was refused with no MD5 to decide.
        kBadResponse = 1,
        kWriteFailed = 2,
        kWrongDigest = 3,
        kOpenFailed = 4,
        kUnpackFailed = 5,
        // Twice the expected total exceeds the free storage.
        kNoStorage = 6,
        // Five progress reports, at least a second apart, without a new byte.
        kStalled = 7,
        kEmptyBody = 8,
    };

    // The most body bytes held in memory, and the most that an inflated body may give.
    static constexpr std::size_t kMaxBodyInMemory = std::size_t{128} << 20;
    static constexpr std::size_t kMaxInflated = std::size_t{128} << 20;
    static constexpr std::size_t kFirstInflateBuffer = 3145728;
    // Ends the text head of a file download.
    static constexpr std::string_view kHeadSeparator = "|{&&}|";

    // Free bytes of storage, 0 or less when unknown. Called on the main thread.
    using FreeSpace = long (*)();
    // For a test that fakes the storage: gives the probe in use before.
    static FreeSpace replaceFreeSpace(FreeSpace replacement);

    // What the unzip worker shares with the object; the worker owns a reference to it, so it may outlive
    // the object.
    struct unzipData {
        // Guards progress, state and workerMessage.
        std::mutex lock;
        // The compressed bytes of the entries unpacked so far.
        int progress = 0;
        // 3 while the worker runs, 1 when it unpacked the archive, 2 when it failed.
        int state = 0;
        // Written before the worker starts.
        std::string zipPath;
        std::string targetDir;
        std::string workerMessage;
    };

    // Each gives the new object, autoreleased, or null without a url (or file name). A directory ends in
    // '/'; without one, the update directory is used.
    static QZHttpClient* toGet(eng::ScriptHandler response, eng::ScriptHandler progress, const char* url,
                               bool save, bool unzip, int timeout, const char* directory,
                               const char* fileName);
    // The file is deleted first, and the whole body is held in memory until its head is cut off.
    static QZHttpClient* toGetFile(eng::ScriptHandler response, eng::ScriptHandler progress, const char* url,
                                   const char* fileName, int timeout, const char* directory);
    // The two trailing texts are not used. A save forms no target file, so it fails with status 4.
    static QZHttpClient* toPost(eng::ScriptHandler response, eng::ScriptHandler progress, const char* url,
                                const std::string& body, bool save, bool unzip, int timeout,
                                const char* first, const char* second);
    // The body is the file's bytes; an unreadable file sends an empty body.
    static QZHttpClient* toPostFile(eng::ScriptHandler response, eng::ScriptHandler progress, const char* url,
                                    const char* filePath, int timeout);
    // The calling thread sleeps that long.
    static void QZSleepFor(int milliseconds);

    // Before the completion: an MD5 in lower-case hexadecimal that the saved file may have. With none,
    // any file is accepted.
    void addMD5Str(const std::string& md5);
    // Before the completion: every accepted saved download is then unpacked on a worker thread, which
    // reports its progress every second and its end to the response handler; when no worker can start,
    // on the main thread at the completion.
    void registUnzipScript(eng::ScriptHandler handler);
    // After an unpack, reloads the script patch packs.
    void setScriptFile(bool scriptFile);
    // The transfer is aborted at its next progress report.
    void stop();

    // The request's selectors.
    void onRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void onSpecialRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // A network thread. -1 aborts the transfer.
    int onProgressCallback(double dlTotal, double dlNow, double ulTotal, double ulNow);
    void dispatchResponseCallback(float elapsed);
    void dispatchUnzipCallback(float elapsed);

    int getStatus() const;
    const std::string& getFilePath() const { return _filePath; }
    const std::string& getDirectory() const { return _directory; }
    std::int64_t getResumeOffset() const { return _resumeOffset; }

    QZHttpClient();
    ~QZHttpClient() override;

private:
    // Bytes, or bytes a second, as scripts are given them: whole, 0 for none or no number, and at most
    // the largest 32-bit count, which a larger count from a peer or a file reads as.
    static int countForScripts(double bytes);
    // Stores the handlers and the directory, creating the folders along a given one.
    static eng::RefPtr<QZHttpClient> make(eng::ScriptHandler response, eng::ScriptHandler progress,
                                          const char* directory);
    void send(eng::HttpRequest::Type type, const char* url, std::string body, int timeout, bool special);
    void setStatus(int status);
    // Unschedules the progress dispatch and takes the speed. False without a response.
    bool beginCompletion(const eng::HttpResponse* response);
    // "data" is left out when null.
    void reportResponse(const eng::String* data, std::int64_t code, int total);

    // The download side.
    bool saveFile(std::string& body, int& size);
    bool checkMD5();
    // "data" of a memory request or a head: inflated with the unzip flag, and cut at its first zero byte.
    std::string toUnzipBuff(std::string body);
    bool toUnzipFile();
    bool createUnzipThread();
    bool toLoadScriptFile();
    // Checks the saved file, and unpacks it here or on a worker. False when a worker reports instead.
    bool acceptSavedFile();
    // Deletes the target file, unless it is no regular file.
    void removeTarget() const;
    void reportSaveFailure();

    eng::ScriptHandler _responseHandler;
    eng::ScriptHandler _progressHandler;
    eng::ScriptHandler _unzipHandler;
    bool _saveToFile = false;
    bool _unzipFlag = false;
    // Guarded by _progressLock.
    int _dlTotal = 0;
    int _dlNow = 0;
    std::string _filePath;
    std::string _directory;
    std::int64_t _resumeOffset = -1;
    long _freeSpace = 0;
    bool _unzipRegistered = false;
    // Guarded by _progressLock, with the stall and progress marks.
    int _unzipTotal = 0;
    // Bytes as the transfer last reported them: past the largest count that scripts see, only these
    // still tell progress from a stall.
    double _lastDlNow = 0;
    int _stallCount = 0;
    int _status = kNoError;
    std::string _message;
    std::vector<std::string> _md5List;
    bool _stopRequested = false;
    bool _isScriptFile = false;
    int _dlSpeed = 0;
    std::shared_ptr<unzipData> _unzipState;

    mutable std::mutex _progressLock;
    // Milliseconds of the clock when the received count last changed or a stall was last counted;
    // negative before the first report.
    long long _stallMark = -1;
    // A report waits for the progress dispatch.
    bool _progressPending = false;
};
