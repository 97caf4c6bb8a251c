#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

#include <string>

class QZRoleInfo;

// Voice messages through the voice library of the app's Java side: the operations call its static
// methods, and the four reports that it sends back reach the handlers as tables. The texts go to Java
// unchanged; their meaning is the library's. Main thread.
//
// A handler stays registered, and is called for every report, until another replaces it; reports that
// arrive while there is none are dropped. Nothing is observed before `init`.
class QZAudioManager : public eng::Ref {
public:
    // Made on first use and never destroyed.
    static QZAudioManager* getInstance();

    QZAudioManager() = default;
    // Stops observing, so that no report reaches a manager that is gone.
    ~QZAudioManager() override;

    // May run again: Java is told each time, the reports are observed once. Without Java's method it
    // does nothing, so no report is observed.
    void init(const char* first, const char* second, const char* third, const char* fourth);
    // False when Java refuses, or when its method is missing or throws.
    bool startRecord(const char* text);
    void stopRecord();
    bool startPlay(const char* text);
    void stopPlay();
    // Java gets the role as the JSON text of genRoleJson. Without a role, Java is not called: false.
    bool upload(const char* first, const char* second, QZRoleInfo* role);
    bool download(const char* first, const char* second, const char* third, QZRoleInfo* role);

    // The ids of the handlers; 0 for none.
    virtual int getRecordHandler() const { return _recordHandler.getId(); }
    virtual int getPlayHandler() const { return _playHandler.getId(); }
    virtual int getUploadHandler() const { return _uploadHandler.getId(); }
    virtual int getDownloadHandler() const { return _downloadHandler.getId(); }

    // Each releases the handler that it replaces.
    void registerRecordHandler(eng::ScriptHandler handler) { _recordHandler = std::move(handler); }
    void registerPlayHandler(eng::ScriptHandler handler) { _playHandler = std::move(handler); }
    void registerUploadHandler(eng::ScriptHandler handler) { _uploadHandler = std::move(handler); }
    void registerDownloadHandler(eng::ScriptHandler handler) { _downloadHandler = std::move(handler); }

    // The observers of the four notifications: a dictionary as the object reaches the handler as a
    // table with its keys; anything else is ignored.
    void recordCallback(eng::Ref* posted);
    void playCallback(eng::Ref* posted);
    void uploadCallback(eng::Ref* posted);
    void downloadCallback(eng::Ref* posted);

private:
    // Runs before the play handler; it does nothing.
    void playCallbackHook() {}
    void callHandler(const eng::ScriptHandler& handler, eng::Ref* posted);

    eng::ScriptHandler _recordHandler;
    eng::ScriptHandler _playHandler;
    eng::ScriptHandler _uploadHandler;
    eng::ScriptHandler _downloadHandler;
};

// The names of the notifications that carry the reports, with their dictionaries' keys:
// "recOK" and "reason"; "playOK" and "reason"; "questID", "retCode" and "responseData" for the other two.
inline constexpr const char* kAudioRecordFinished = "keloAudioRecordFinished";
inline constexpr const char* kAudioPlayFinished = "keloAudioPlayFinished";
inline constexpr const char* kAudioUploadFinished = "keloAudioUploadFinished";
inline constexpr const char* kAudioDownloadFinished = "keloAudioDownloadFinished";

// The reports as the natives hand them over, in plain values. Any thread: the dictionary is made and
// posted on the main thread during the next frame, in the order of the calls.
void postAudioRecordStatus(bool ok, std::string reason);
void postAudioPlayStatus(bool ok, std::string reason);
void postAudioUploadStatus(std::string questId, int retCode, std::string responseData);
void postAudioDownloadStatus(std::string questId, int retCode, std::string responseData);
