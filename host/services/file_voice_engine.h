#pragma once

#include "services/voice_engine.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

// A voice engine without a microphone, a speaker or a network: a recording writes a voice file
// (docs/voice-files.md) holding its length and the text that the microphone heard, the service is a
// folder in which an upload stores a copy under a new file id, a download copies one back, speech to
// text reads the text kept in the message, and a playback lasts the message's length by the engine's
// clock. It answers kNotInitialised until init(), kWrongMode outside the message mode and
// kNeedsMessageKey until a key was applied for, which needs an app id and an app key.
//
// A test scripts its failures: refusals of calls, failed notifications and slow transfers. It keeps a
// journal of the calls it got.
class FileVoiceEngine final : public VoiceEngine {
public:
    enum class Call { Key, StartRecording, StopRecording, Upload, Download, Play, SpeechToText };
    enum class Event { Key, Upload, Download, Play, Text };
    // Milliseconds.
    using Clock = std::function<long long()>;

    // The service's files are in `serviceFolder`, made when needed. The clock is a steady one by default.
    explicit FileVoiceEngine(std::string serviceFolder, Clock clock = {});

    // What recordings that stop from now on heard, and speech to text gives.
    void setHeard(std::string text) { _heard = std::move(text); }
    // The next calls of that kind answer these codes, one each, and do nothing else.
    void refuse(Call call, std::vector<int> codes);
    // The next notification of that kind carries this code, and its work is not done.
    void failNext(Event event, int code);
    // Transfers (key, upload, download, speech to text) take this long. One that would take longer
    // than its time-out fails when the time-out has passed.
    void setLatency(long long milliseconds) { _latency = milliseconds; }

    // The calls as "name argument ...", the oldest first; polls and file parameters are left out. The
    // most recent 1,000 are kept.
    const std::deque<std::string>& getJournal() const { return _journal; }
    long long getPollCount() const { return _polls; }
    // Downloads that reached the service.
    int getDownloadCount() const { return _downloads; }
    const std::string& getServiceFolder() const { return _folder; }

    int getFileParameters(const std::string& path, unsigned int& bytes, float& seconds) override;
    int setServerInfo(const std::string& address) override;
    int setAppInfo(const std::string& appId, const std::string& appKey, const std::string& openId) override;
    int init() override;
    int setNotify(VoiceNotify* notify) override;
    int setMode(int mode) override;
    int poll() override;
    int pause() override;
    int resume() override;
    int applyMessageKey(int timeout) override;
    int startRecording(const std::string& path) override;
    int stopRecording() override;
    int uploadRecordedFile(const std::string& path, int timeout) override;
    int downloadRecordedFile(const std::string& fileId, const std::string& path, int timeout) override;
    int playRecordedFile(const std::string& path) override;
    int stopPlayFile() override;
    int speechToText(const std::string& fileId, int timeout, int language) override;

private:
    struct Pending {
        Event event;
        long long due;
        // The code of a failure that is already known, such as a passed time-out.
        std::optional<int> failure;
        std::string path;
        std::string fileId;
        // What speech to text gave.
        std::string text;
    };
    struct Message {
        long long milliseconds;
        std::string heard;
    };

    void note(std::string call);
    // A scripted refusal of the call, if one is left.
    std::optional<int> refusal(Call call);
    // Checks what every message call needs; kOk if it has it.
    int readiness(bool needsKey) const;
    void queue(Event event, int timeout, std::string path = {}, std::string fileId = {});
    void deliver(Pending& pending);
    int succeed(Pending& pending);
    std::optional<std::string> servicePath(const std::string& fileId) const;
    std::string newFileId() const;
    static std::optional<Message> readMessage(const std::string& path);
    static bool writeMessage(const std::string& path, const Message& message);

    const std::string _folder;
    const Clock _clock;
    std::string _appId;
    std::string _appKey;
    std::string _server;
    std::string _heard;
    VoiceNotify* _notify = nullptr;
    bool _initialised = false;
    bool _paused = false;
    bool _hasKey = false;
    int _mode = 0;
    std::optional<std::string> _recording;
    long long _recordingSince = 0;
    std::optional<std::string> _playing;
    long long _playingUntil = 0;
    std::deque<Pending> _pending;
    long long _latency = 0;
    std::map<Call, std::deque<int>> _refusals;
    std::map<Event, std::deque<int>> _failures;
    std::deque<std::string> _journal;
    long long _polls = 0;
    int _downloads = 0;
};

} // namespace services
