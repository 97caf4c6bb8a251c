#pragma once

#include <memory>
#include <string>

// The voice engine: records voice messages into local files, sends them to the voice service, which
// names each by a file id, fetches them back, plays them and turns them into text. Main thread only: it
// delivers its notifications from inside poll(), never from a thread of its own.
namespace services {

namespace voice {

// Answers of the engine's calls.
inline constexpr int kOk = 0;
inline constexpr int kBadArgument = 4097;
// A recording runs already: stop it first.
inline constexpr int kStopRecordingFirst = 4100;
inline constexpr int kNotRecording = 4101;
// The call needs the message mode.
inline constexpr int kWrongMode = 4102;
// A local file cannot be written, or read as a voice message.
inline constexpr int kFileError = 4104;
inline constexpr int kNotInitialised = 4105;
// The call needs a message key: apply for one, and wait for its notification.
inline constexpr int kNeedsMessageKey = 12292;

// Codes of the notifications. A failure carries the code after its kind's success code.
inline constexpr int kKeyApplied = 7;
inline constexpr int kKeyRefused = 8;
inline constexpr int kUploadDone = 11;
inline constexpr int kUploadFailed = 12;
inline constexpr int kDownloadDone = 13;
inline constexpr int kDownloadFailed = 14;
inline constexpr int kTextDone = 15;
inline constexpr int kTextFailed = 16;
inline constexpr int kPlayDone = 21;
inline constexpr int kPlayFailed = 22;

// The mode of recorded messages, sent and played later (as opposed to a live talk).
inline constexpr int kMessageMode = 2;

} // namespace voice

// Told what the engine has finished. Texts are null when a notification has none.
class VoiceNotify {
public:
    virtual ~VoiceNotify() = default;

    virtual void onUploadFile(int code, const char* path, const char* fileId) = 0;
    virtual void onDownloadFile(int code, const char* path, const char* fileId) = 0;
    virtual void onPlayRecordedFile(int code, const char* path) = 0;
    virtual void onApplyMessageKey(int code) = 0;
    virtual void onSpeechToText(int code, const char* fileId, const char* text) = 0;
};

// Each call answers one of the codes above; the work of those that answer kOk and name a notification
// ends in that notification. Time-outs are in milliseconds.
class VoiceEngine {
public:
    virtual ~VoiceEngine() = default;

    // The size of a recorded file in bytes, and its length in seconds.
    virtual int getFileParameters(const std::string& path, unsigned int& bytes, float& seconds) = 0;
    virtual int setServerInfo(const std::string& address) = 0;
    virtual int setAppInfo(const std::string& appId, const std::string& appKey,
                           const std::string& openId) = 0;
    virtual int init() = 0;
    // The engine keeps the sink, which must outlive it.
    virtual int setNotify(VoiceNotify* notify) = 0;
    virtual int setMode(int mode) = 0;
    // Delivers the notifications that are due.
    virtual int poll() = 0;
    // While paused, polls deliver nothing.
    virtual int pause() = 0;
    virtual int resume() = 0;

    // Notification: onApplyMessageKey.
    virtual int applyMessageKey(int timeout) = 0;
    // Writes the file anew when the recording stops.
    virtual int startRecording(const std::string& path) = 0;
    virtual int stopRecording() = 0;
    // Notification: onUploadFile, with the new file id.
    virtual int uploadRecordedFile(const std::string& path, int timeout) = 0;
    // Notification: onDownloadFile.
    virtual int downloadRecordedFile(const std::string& fileId, const std::string& path, int timeout) = 0;
    // Notification: onPlayRecordedFile, at the end of the message; a stopped playback has none.
    virtual int playRecordedFile(const std::string& path) = 0;
    virtual int stopPlayFile() = 0;
    // Notification: onSpeechToText. Language 0 is the service's default.
    virtual int speechToText(const std::string& fileId, int timeout, int language) = 0;
};

// The engine of this device, or null if it has none. At first the engine backed by files (see
// file_voice_engine.h) in the folder that QUAZEL_VOICE_SERVICE names, or else in "quazel-voice-service"
// below the system's temporary folder, and whose microphone hears what QUAZEL_VOICE_HEARD says; none if
// QUAZEL_VOICE_SERVICE is set but empty.
VoiceEngine* getVoiceEngine();
// Replaces the engine, with null for none. The old one is destroyed.
void installVoiceEngine(std::unique_ptr<VoiceEngine> engine);
// Counts the engines there have been, the first one (or none) and each installed since, from 1: a user
// that set an engine up tells by it whether the one there now is another.
unsigned long getVoiceEngineGeneration();

} // namespace services
