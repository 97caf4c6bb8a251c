/*
 * Records, uploads, downloads, plays and transcribes voice messages through the voice engine, and
 * answers the script that asked. A request calls the engine, parks its handler in the slot of its
 * kind, and is answered when the matching notification arrives through Notify. Recording runs
 * through _state, while a playback is described by its id, path, download path and key flag.
 * Refusals that can be mended are retried, and a missing message key suspends the request until
 * onApplyMessageKey. Handlers leave their slot before they are called, as they may make a new
 * request at once.
 */
#include "platform/voice_manager.h"

#include "engine-patches/qz_map.h"
#include "engine/core/scheduler.h"
#include "framework/util/singleton.h"
#include "platform/voice_cache.h"
#include "services/voice_engine.h"

namespace {

namespace voice = services::voice;

// Bounds the retries, so that an engine that keeps giving the same mendable code cannot hold the
// main thread in a loop.
constexpr int kTries = 5;
constexpr int kKeyTimeout = 10'000;
constexpr int kTransferTimeout = 60'000;
// Ten minutes.
constexpr int kTextTimeout = 600'000;
constexpr int kDefaultLanguage = 0;
constexpr eng::Timing kPoll{.interval = 0.1F};

bool present(const char* text) {
    return text && *text;
}

void answerPlain(const eng::ScriptHandler& handler, int result) {
    QZMap::call(handler, {{"result", result}});
}

void answerUpload(const eng::ScriptHandler& handler, int result, const std::string& fileId, float seconds) {
    QZMap::call(handler, {{"result", result}, {"id", fileId}, {"seconds", seconds}});
}

// Shares its signature with answerPlain and failText, so that replace can answer any kind of
// handler through one function pointer.
void failUpload(const eng::ScriptHandler& handler, int result) {
    answerUpload(handler, result, {}, 0);
}

void answerText(const eng::ScriptHandler& handler, int result, const std::string& fileId,
                const std::string& text) {
    QZMap::call(handler, {{"result", result}, {"id", fileId}, {"text", text}});
}

void failText(const eng::ScriptHandler& handler, int result) {
    answerText(handler, result, {}, {});
}

// Puts the handler into its slot, and answers the one that waited there. False if that answer made a
// newer request, which then holds the slot.
bool replace(eng::ScriptHandler& slot, eng::ScriptHandler handler,
             void (*answer)(const eng::ScriptHandler&, int), int result) {
    // Read before the move below, which hands the id over to the slot.
    const int id = handler.getId();
    // The slot is filled before the old handler runs, because that handler may make a request
    // itself. With 7 waiting and 9 arriving, 9 takes the slot and 7 is answered; if 7 then
    // registers 12, the slot holds 12 and the caller of 9 learns that it was replaced.
    const eng::ScriptHandler old = std::exchange(slot, std::move(handler));
    answer(old, result);
    return slot.getId() == id;
}

} // namespace

// Passes the voice engine's notifications to the manager.
class CVoiceManager::Notify final : public services::VoiceNotify {
public:
    void onUploadFile(int code, const char* path, const char* fileId) override {
        instance()->onUploadFile(code, path, fileId);
    }
    void onDownloadFile(int code, const char* path, const char* fileId) override {
        instance()->onDownloadFile(code, path, fileId);
    }
    void onPlayRecordedFile(int code, const char* path) override {
        instance()->onPlayRecordedFile(code, path);
    }
    void onApplyMessageKey(int code) override { instance()->onApplyMessageKey(code); }
    void onSpeechToText(int code, const char* fileId, const char* text) override {
        instance()->onSpeechToText(code, fileId, text);
    }
};

CVoiceManager* CVoiceManager::instance() {
    return cdf::immortal<CVoiceManager>();
}

CVoiceManager::~CVoiceManager() = default;

// Stores the values without touching the engine, so they have to be set before init passes them
// on.
void CVoiceManager::setInitInfo(const std::string& appId, const std::string& appKey,
                                const std::string& openId) {
    _appId = appId;
    _appKey = appKey;
    _openId = openId;
}

void CVoiceManager::setServerInfo(const std::string& address) {
    // The address goes straight to the engine and is not kept here.
    if (services::VoiceEngine* engine = services::getVoiceEngine()) {
        engine->setServerInfo(address);
    }
}

void CVoiceManager::init() {
    services::VoiceEngine* engine = services::getVoiceEngine();
    // One run per engine: a second call for the same generation does nothing.
    if (isInitialised() || !engine) {
        return;
    }
    _initialisedEngine = services::getVoiceEngineGeneration();
    // The engine is given the application's identity before it is initialised.
    engine->setAppInfo(_appId, _appKey, _openId);
    engine->init();
}

// Two things are tracked apart: the timer is started once for the manager, and the notify object
// is registered once for each engine generation. A replaced engine therefore gets the existing
// object without a second timer.
void CVoiceManager::schedulePoll() {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (!engine) {
        return;
    }
    if (!_pollScheduled) {
        _pollScheduled = true;
        eng::Scheduler::getInstance()->schedule(this, &CVoiceManager::update, kPoll);
        // Owned by the manager, because the engine is handed a raw pointer.
        _notify = std::make_unique<Notify>();
    }
    if (const unsigned long generation = services::getVoiceEngineGeneration();
        _notifiedEngine != generation) {
        _notifiedEngine = generation;
        engine->setNotify(_notify.get());
    }
}

bool CVoiceManager::isInitialised() const {
    // A new engine generation makes this false by itself, with no flag to reset.
    return _initialisedEngine == services::getVoiceEngineGeneration();
}

void CVoiceManager::restorePoll() {
    // _pollScheduled tells that polling was wanted, the scheduler whether the timer still exists.
    // The timer comes back only if it was started before and has since been lost.
    if (_pollScheduled && !eng::Scheduler::getInstance()->isScheduled(this, &CVoiceManager::update)) {
        eng::Scheduler::getInstance()->schedule(this, &CVoiceManager::update, kPoll);
    }
}

void CVoiceManager::update(float) {
    if (services::VoiceEngine* engine = services::getVoiceEngine()) {
        engine->poll();
    }
}

void CVoiceManager::pause() {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (engine && isInitialised()) {
        engine->pause();
    }
}

void CVoiceManager::resume() {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (engine && isInitialised()) {
        engine->resume();
    }
}

// Tries to remove the cause of a refusal. True means that the same call is worth repeating, false
// that the code is final.
bool CVoiceManager::mend(int code, Tries tries) {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (!engine) {
        return false;
    }
    switch (code) {
    case voice::kStopRecordingFirst:
        // A download must not end a recording that is under way, so this cure is kept for a new
        // recording.
        if (tries != Tries::Start) {
            return false;
        }
        engine->stopRecording();
        return true;
    case voice::kNotInitialised:
        // Falls through because an engine just initialised needs its mode set as well.
        init();
        schedulePoll();
        [[fallthrough]];
    case voice::kWrongMode:
        engine->setMode(voice::kMessageMode);
        return true;
    default:
        return false;
    }
}

void CVoiceManager::startRecording(eng::ScriptHandler handler) {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (!engine) {
        return answerPlain(handler, kNoVoiceEngine);
    }
    // Other states do not refuse: a start during a recording goes to the engine, whose refusal
    // mend may cure by stopping the old one.
    if (_state == Uploading) {
        return answerPlain(handler, kBusy);
    }
    // A path left by a cancelled or failed attempt is used again; stopRecording is what empties
    // it.
    if (_recordingPath.empty()) {
        _recordingPath = CVoiceCache::instance()->getNewVoiceFileName();
    }
    int code = voice::kOk;
    // For example, the first try reports an uninitialised engine, mend initialises it, and the
    // second try succeeds and answers the handler.
    for (int tries = 0; tries < kTries; ++tries) {
        code = engine->startRecording(_recordingPath);
        if (code == voice::kOk) {
            _state = Recording;
            return answerPlain(handler, voice::kOk);
        }
        if (code == voice::kNeedsMessageKey) {
            // Marks the request for onApplyMessageKey, which starts the recording again with the
            // handler stored below.
            _state = WaitingForKey;
            engine->applyMessageKey(kKeyTimeout);
            // An empty handler leaves the slot alone, so a request already waiting there is kept.
            if (handler) {
                replace(_startHandler, std::move(handler), &answerPlain, kReplacedRecording);
            }
            return;
        }
        if (!mend(code, Tries::Start)) {
            break;
        }
    }
    // A refusal, or the last of the tries.
    answerPlain(handler, code);
}

void CVoiceManager::stopRecording(eng::ScriptHandler handler) {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (!engine) {
        return failUpload(handler, kNoVoiceEngine);
    }
    // The busy code also answers a stop when nothing is being recorded.
    if (_state != Recording) {
        return failUpload(handler, kBusy);
    }
    _state = Stopped;
    if (const int stopped = engine->stopRecording(); stopped != voice::kOk) {
        _state = Idle;
        return failUpload(handler, stopped);
    }
    // The next recording takes a new file.
    const std::string path = std::exchange(_recordingPath, {});
    CVoiceCache::instance()->waitForId(path);
    // A refused upload leaves the state at Stopped, from which a new recording can start.
    if (const int code = engine->uploadRecordedFile(path, kTransferTimeout); code != voice::kOk) {
        return failUpload(handler, code);
    }
    // Set before replace, whose answer to the older handler runs script code: a startRecording
    // from there must find the upload in progress.
    _state = Uploading;
    replace(_uploadHandler, std::move(handler), &failUpload, kReplacedRecording);
}

// Ends the recording without an upload or an answer. The file path stays for the next recording.
void CVoiceManager::cancelRecording() {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (engine && _state == Recording) {
        engine->stopRecording();
        _state = Idle;
    }
}

void CVoiceManager::playRecord(const std::string& fileId, eng::ScriptHandler handler) {
    if (!services::getVoiceEngine()) {
        return answerPlain(handler, kNoVoiceEngine);
    }
    // The new playback is described completely before replace answers the old handler. That
    // handler may start yet another playback, and its fields must not be overwritten afterwards;
    // hence the early return when replace gives false.
    _playId = fileId;
    _playPath.clear();
    _playDownloadPath.clear();
    _playWaitsForKey = false;
    if (!replace(_playHandler, std::move(handler), &answerPlain, kReplaced)) {
        return;
    }
    const std::string cached = CVoiceCache::instance()->getFileName(fileId);
    // A message without a local file is downloaded first, and onDownloadFile then starts it.
    if (cached.empty()) {
        return download(fileId);
    }
    _playPath = cached;
    playFile();
}

void CVoiceManager::stopPlayRecord() {
    if (services::VoiceEngine* engine = services::getVoiceEngine()) {
        // The handler stays in its slot; nothing is answered here.
        engine->stopPlayFile();
    }
}

void CVoiceManager::speechToText(const std::string& fileId, eng::ScriptHandler handler) {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (!engine) {
        return failText(handler, kNoVoiceEngine);
    }
    // The handler enters the slot after the engine has accepted. A refused request is answered
    // directly and leaves an earlier one waiting.
    if (const int code = engine->speechToText(fileId, kTextTimeout, kDefaultLanguage); code != voice::kOk) {
        return failText(handler, code);
    }
    replace(_textHandler, std::move(handler), &failText, kReplaced);
}

void CVoiceManager::forgetGame() {
    // An engine that was not initialised has nothing to stop.
    if (isInitialised()) {
        cancelRecording();
        stopPlayRecord();
    }
    // The handlers are released without an answer. An upload under way goes on, and onUploadFile
    // later sets the state back to Idle.
    _startHandler = {};
    _uploadHandler = {};
    _textHandler = {};
    _playHandler = {};
    _playId.clear();
    _playPath.clear();
    _playDownloadPath.clear();
    _playWaitsForKey = false;
}

// Takes a copy of the id, because onApplyMessageKey passes _playId itself. Through a reference,
// the comparisons below would test _playId against itself.
void CVoiceManager::download(std::string fileId) {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (!engine) {
        return;
    }
    int code = voice::kOk;
    for (int tries = 0; tries < kTries; ++tries) {
        // Each try takes a new path, since the cache does not give a number twice.
        const std::string path = CVoiceCache::instance()->getNewVoiceFileName();
        code = engine->downloadRecordedFile(fileId, path, kTransferTimeout);
        if (code == voice::kOk) {
            if (fileId == _playId) {
                // Lets onDownloadFile recognise a failure of this very download.
                _playDownloadPath = path;
            }
            return;
        }
        if (code == voice::kNeedsMessageKey) {
            engine->applyMessageKey(kKeyTimeout);
            // Keeps a wait that is already noted, and adds one if this download belongs to the
            // current playback.
            _playWaitsForKey = _playWaitsForKey || fileId == _playId;
            return;
        }
        if (!mend(code, Tries::Download)) {
            break;
        }
    }
    // A refusal, or the last of the tries.
    if (fileId == _playId) {
        answerPlayback(code);
    }
}

// Answers the handler only when the engine refuses; otherwise onPlayRecordedFile does so at the
// end.
void CVoiceManager::playFile() {
    services::VoiceEngine* engine = services::getVoiceEngine();
    if (!engine || _playPath.empty()) {
        return;
    }
    if (const int code = engine->playRecordedFile(_playPath); code != voice::kOk) {
        answerPlayback(code);
    }
}

void CVoiceManager::answerPlayback(int result) {
    // The handler is moved out and the fields are cleared before the answer. The script may call
    // playRecord from it, and clearing later would wipe out that new playback.
    const eng::ScriptHandler handler = std::move(_playHandler);
    _playId.clear();
    _playPath.clear();
    _playDownloadPath.clear();
    _playWaitsForKey = false;
    answerPlain(handler, result);
}

void CVoiceManager::onUploadFile(int code, const char* path, const char* fileId) {
    // Another state belongs to something other than this upload and is left alone.
    if (_state == Uploading) {
        _state = Idle;
    }
    const eng::ScriptHandler handler = std::move(_uploadHandler);
    if (code != voice::kUploadDone || !present(path) || !present(fileId)) {
        return failUpload(handler, code);
    }
    // With the path recorded, the player's own message can be played from the local file without a
    // download.
    CVoiceCache::instance()->setFileId(path, fileId);
    unsigned int bytes = 0;
    // Stays 0 if there is no engine to measure the file.
    float seconds = 0;
    if (services::VoiceEngine* engine = services::getVoiceEngine()) {
        engine->getFileParameters(path, bytes, seconds);
    }
    answerUpload(handler, voice::kOk, fileId, seconds);
}

void CVoiceManager::onDownloadFile(int code, const char* path, const char* fileId) {
    if (code != voice::kDownloadDone) {
        // The file tells the download apart from an older one of the same id; the id serves without it.
        const bool isPlayed = !_playId.empty() && (present(path) ? _playDownloadPath == path
                                                                 : present(fileId) && _playId == fileId);
        // Suppose a message is requested twice, into files p1 and then p2. A failure of p1 does
        // not match _playDownloadPath, which holds p2, so the second request goes on waiting.
        if (isPlayed) {
            answerPlayback(code);
        }
        return;
    }
    if (!present(path) || !present(fileId)) {
        return;
    }
    // Recorded even if the script has moved on to another message, so that a later playRecord
    // finds the file.
    CVoiceCache::instance()->setFileId(path, fileId);
    if (_playId == fileId) {
        _playPath = path;
        _playDownloadPath.clear();
        playFile();
    }
}

void CVoiceManager::onPlayRecordedFile(int code, const char* path) {
    // A late notification about an earlier file does not match and leaves the current playback
    // alone. The check for an empty path matters because _playPath is empty while nothing plays.
    if (present(path) && _playPath == path) {
        answerPlayback(code == voice::kPlayDone ? voice::kOk : code);
    }
}

void CVoiceManager::onApplyMessageKey(int code) {
    bool restarted = false;
    if (_state == WaitingForKey && _startHandler) {
        // Moved out first, since startRecording may put it back into the same slot if the engine
        // asks for a key again.
        eng::ScriptHandler handler = std::move(_startHandler);
        if (code == voice::kKeyApplied) {
            restarted = true;
            startRecording(std::move(handler));
        } else {
            answerPlain(handler, code);
        }
    }
    // Only a playback whose download waits for the key hears of it: one that downloads or plays already
    // needs no key, and a key that a recording asked for must neither end it nor fetch its message again.
    // After a key that restarted a recording, the waiting playback is answered with the key's code in
    // place of a download.
    if (_playWaitsForKey && !_playId.empty() && _playHandler) {
        // Reset before download, which sets it again if the engine still wants a key.
        _playWaitsForKey = false;
        if (code == voice::kKeyApplied && !restarted) {
            download(_playId);
        } else {
            answerPlayback(code);
        }
    }
}

void CVoiceManager::onSpeechToText(int code, const char* fileId, const char* text) {
    // Leaves the slot whatever the code, so each request gets one answer.
    const eng::ScriptHandler handler = std::move(_textHandler);
    // The recognised text may be empty but not null, while the file id must have content.
    if (code == voice::kTextDone && present(fileId) && text) {
        answerText(handler, voice::kOk, fileId, text);
    } else {
        failText(handler, code);
    }
}
