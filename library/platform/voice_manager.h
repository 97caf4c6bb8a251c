#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

#include <memory>
#include <string>

// Voice messages for scripts, through the voice engine of the device (services/voice_engine.h): record
// into a local file, stop and upload it, play a message by its file id (fetching it first when the
// voice cache has none), stop playing, and turn a message into text. Each request answers its handler
// once, with a table: {result} for start and play, {result, id, seconds} for stop, {result, id, text}
// for speech to text. A result is 0 for success, one of the codes below, or the voice engine's own code.
//
// The voice engine is set up lazily, when one of its calls answers that it is not initialised; from then
// on it is polled every 0.1 s. An engine that replaces it is set up in the same way. One object serves the
// whole process. Main thread.
class CVoiceManager : public eng::Ref {
public:
    enum State { Idle, WaitingForKey, Recording, Stopped, Uploading };

    // A newer request of the same kind took the place of a waiting play or text handler.
    static constexpr int kReplaced = -1;
    static constexpr int kNoVoiceEngine = -2;
    // A newer request of the same kind took the place of a waiting start or stop handler.
    static constexpr int kReplacedRecording = -3;
    static constexpr int kBusy = -4;

    static CVoiceManager* instance();
    ~CVoiceManager() override;

    // App id, app key and open id, which the voice engine gets when it is initialised.
    void setInitInfo(const std::string& appId, const std::string& appKey, const std::string& openId);
    // Passed on at once; nothing without a voice engine.
    void setServerInfo(const std::string& address);
    // Once for each voice engine.
    void init();
    // The poll, once in a process, and the sink of the notifications, once for each voice engine.
    void schedulePoll();
    void update(float elapsed);
    // After init(), these pass to the voice engine; the app calls them when it leaves the foreground
    // and comes back.
    void pause();
    void resume();

    void startRecording(eng::ScriptHandler handler);
    void stopRecording(eng::ScriptHandler handler);
    // The next recording reuses the file.
    void cancelRecording();
    void playRecord(const std::string& fileId, eng::ScriptHandler handler);
    // The play handler goes on waiting.
    void stopPlayRecord();
    void speechToText(const std::string& fileId, eng::ScriptHandler handler);

    // The game that made the requests has gone: drops the waiting handlers unanswered, and stops what
    // it recorded and played.
    void forgetGame();
    // In a new game: the poll, if it was scheduled once, lost with the old game's scheduler.
    void restorePoll();

    State getState() const { return _state; }

private:
    class Notify;

    enum class Tries { Start, Download };

    void download(std::string fileId);
    void playFile();
    // After a refusal that a retry may mend; false for any other code.
    bool mend(int code, Tries tries);

    void onUploadFile(int code, const char* path, const char* fileId);
    void onDownloadFile(int code, const char* path, const char* fileId);
    void onPlayRecordedFile(int code, const char* path);
    void onApplyMessageKey(int code);
    void onSpeechToText(int code, const char* fileId, const char* text);

    // Ends the playback request with that result.
    void answerPlayback(int result);

    // Whether init() was done for the voice engine there is now.
    bool isInitialised() const;

    // The generations (services::getVoiceEngineGeneration) of the engines that were initialised and that
    // have the sink; 0 for none.
    unsigned long _initialisedEngine = 0;
    std::string _appId;
    std::string _appKey;
    std::string _openId;
    State _state = Idle;
    eng::ScriptHandler _startHandler;
    bool _pollScheduled = false;
    std::unique_ptr<Notify> _notify;
    unsigned long _notifiedEngine = 0;
    std::string _recordingPath;
    eng::ScriptHandler _uploadHandler;
    eng::ScriptHandler _textHandler;
    std::string _playId;
    std::string _playPath;
    // Where the download of the play id goes, so that its failure is known without an id.
    std::string _playDownloadPath;
    // The download of the play id waits for a message key.
    bool _playWaitsForKey = false;
    eng::ScriptHandler _playHandler;
};
