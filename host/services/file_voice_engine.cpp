/*
 * Stands in for a voice service with local files and a queue of pending transfers. A call is noted
 * in the journal, may be refused by the script, checks what it needs and then either acts at once
 * or queues a Pending entry with a due time. poll() takes out the entries that are due, does their
 * work through deliver() and succeed(), and tells the sink the outcome. So kOk from a transfer
 * means only that it was accepted. The state has no lock: calls, polls and notifications share one
 * thread.
 */
#include "services/file_voice_engine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

namespace services {
namespace {

using namespace voice;

// A file is this line, the length in decimal milliseconds, a newline, and the heard text up to the
// end. A message of 1500 ms that heard "hi" takes 10 + 5 + 2 = 17 bytes.
constexpr std::string_view kMagic = "QZVOICE 1\n";
// Far above a message of minutes; a larger file is no voice message.
constexpr std::uintmax_t kMostFileBytes = 1 << 20;
constexpr std::size_t kMostFileIdLength = 64;
constexpr std::size_t kJournalLength = 1000;

long long steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// failureOf() relies on each success code being followed by its failure: an upload gives 11 or 12.
int successOf(FileVoiceEngine::Event event) {
    using Event = FileVoiceEngine::Event;
    switch (event) {
    case Event::Key:
        return kKeyApplied;
    case Event::Upload:
        return kUploadDone;
    case Event::Download:
        return kDownloadDone;
    case Event::Play:
        return kPlayDone;
    case Event::Text:
        return kTextDone;
    }
    return kUploadDone;
}

// The code after its kind's success code.
int failureOf(FileVoiceEngine::Event event) {
    return successOf(event) + 1;
}

// Ids are the service's own: letters, digits, '-' and '_', so one never leaves its folder.
bool isFileId(const std::string& fileId) {
    return !fileId.empty() && fileId.size() <= kMostFileIdLength &&
           std::all_of(fileId.begin(), fileId.end(), [](unsigned char byte) {
               // The byte is taken as unsigned because isalnum() is undefined for negative values.
               return std::isalnum(byte) != 0 || byte == '-' || byte == '_';
           });
}

// Writes beside the file, then takes its place, so that a reader never meets half a message.
bool replaceFile(const std::string& path, std::string_view bytes) {
    // The part file lies in the same folder, so the rename stays within one file system.
    const std::string part = path + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors, such as a full disk, while the old file is still in
        // place.
        if (!(file << bytes) || !file.flush()) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

} // namespace

// The folder is kept with a slash at its end, so that a file id can be appended as it is: "/tmp/v"
// and "ab" give "/tmp/v/ab". An empty folder stays empty, which makes the ids relative to the
// current directory.
FileVoiceEngine::FileVoiceEngine(std::string serviceFolder, Clock clock)
    : _folder(serviceFolder.empty() || serviceFolder.back() == '/' ? std::move(serviceFolder)
                                                                   : std::move(serviceFolder) + '/'),
      _clock(clock ? std::move(clock) : Clock(&steadyMilliseconds)) {}

void FileVoiceEngine::refuse(Call call, std::vector<int> codes) {
    // New codes line up behind those not used yet.
    std::deque<int>& refusals = _refusals[call];
    refusals.insert(refusals.end(), codes.begin(), codes.end());
}

// The code waits for deliver(), where it goes before both a passed time-out and the real work.
void FileVoiceEngine::failNext(Event event, int code) {
    _failures[event].push_back(code);
}

// Works before init() and is not noted. On failure both results keep their old values. The size is
// that of the whole file with its header, and 1500 ms give 1.5 seconds.
int FileVoiceEngine::getFileParameters(const std::string& path, unsigned int& bytes, float& seconds) {
    const std::optional<Message> message = readMessage(path);
    if (!message) {
        return kFileError;
    }
    std::error_code ignored;
    bytes = static_cast<unsigned int>(std::filesystem::file_size(path, ignored));
    seconds = static_cast<float>(message->milliseconds) / 1000;
    return kOk;
}

int FileVoiceEngine::setServerInfo(const std::string& address) {
    note("setServerInfo " + address);
    _server = address;
    return kOk;
}

int FileVoiceEngine::setAppInfo(const std::string& appId, const std::string& appKey,
                                const std::string& openId) {
    note("setAppInfo " + appId + ' ' + appKey + ' ' + openId);
    _appId = appId;
    _appKey = appKey;
    return kOk;
}

int FileVoiceEngine::init() {
    note("init");
    _initialised = true;
    return kOk;
}

int FileVoiceEngine::setNotify(VoiceNotify* notify) {
    note("setNotify");
    _notify = notify;
    return kOk;
}

int FileVoiceEngine::setMode(int mode) {
    note("setMode " + std::to_string(mode));
    if (!_initialised) {
        return kNotInitialised;
    }
    // Any mode is accepted here; readiness() refuses the message calls later if it is the wrong
    // one.
    _mode = mode;
    return kOk;
}

int FileVoiceEngine::poll() {
    ++_polls;
    if (!_initialised || _paused) {
        return kOk;
    }
    const long long now = _clock();
    // A playback that has ended becomes an entry due now, so it is told in this same poll, behind
    // the transfers queued before it. The exchange clears _playing, so the end is told once.
    if (_playing && now >= _playingUntil) {
        _pending.push_back({Event::Play, now, std::nullopt, *std::exchange(_playing, std::nullopt), {}, {}});
    }
    // What the notifications start waits for the next poll.
    std::deque<Pending> due;
    // Due entries leave the queue before the first is delivered, because a notification may call
    // the engine and queue more, which would invalidate the iterator. They go out in the order
    // they were queued, not by due time.
    for (auto next = _pending.begin(); next != _pending.end();) {
        if (next->due <= now) {
            due.push_back(std::move(*next));
            next = _pending.erase(next);
        } else {
            ++next;
        }
    }
    for (Pending& pending : due) {
        deliver(pending);
    }
    return kOk;
}

int FileVoiceEngine::pause() {
    note("pause");
    if (!_initialised) {
        return kNotInitialised;
    }
    // Only the delivery stops: the clock runs on for transfers and playback, so the first poll
    // after resume() delivers all that fell due meanwhile.
    _paused = true;
    return kOk;
}

int FileVoiceEngine::resume() {
    note("resume");
    if (!_initialised) {
        return kNotInitialised;
    }
    _paused = false;
    return kOk;
}

int FileVoiceEngine::applyMessageKey(int timeout) {
    note("applyMessageKey " + std::to_string(timeout));
    // A scripted refusal comes before the checks, here and in the other calls that can be refused,
    // so it is used up even by a call that would have failed anyway.
    if (const auto refused = refusal(Call::Key)) {
        return *refused;
    }
    if (!_initialised) {
        return kNotInitialised;
    }
    queue(Event::Key, timeout);
    return kOk;
}

int FileVoiceEngine::startRecording(const std::string& path) {
    note("startRecording " + path);
    if (const auto refused = refusal(Call::StartRecording)) {
        return *refused;
    }
    if (const int ready = readiness(true); ready != kOk) {
        return ready;
    }
    if (_recording) {
        return kStopRecordingFirst;
    }
    if (path.empty()) {
        return kBadArgument;
    }
    // Opening the file shows at once whether it can be written, and empties it. Until the
    // recording stops it is no valid message, so an upload of it answers kFileError.
    if (!std::ofstream(path, std::ios::binary | std::ios::trunc)) {
        return kFileError;
    }
    _recording = path;
    _recordingSince = _clock();
    return kOk;
}

int FileVoiceEngine::stopRecording() {
    note("stopRecording");
    if (const auto refused = refusal(Call::StopRecording)) {
        return *refused;
    }
    // The mode and the key are not checked, so a change of mode cannot keep a recording from being
    // stopped.
    if (!_initialised) {
        return kNotInitialised;
    }
    if (!_recording) {
        return kNotRecording;
    }
    // The recording ends before the write, so a failed write still leaves the engine free to
    // record again. Started at 2000 and stopped at 3500, the message lasts 1500 ms.
    const std::string path = *std::exchange(_recording, std::nullopt);
    return writeMessage(path, {_clock() - _recordingSince, _heard}) ? kOk : kFileError;
}

int FileVoiceEngine::uploadRecordedFile(const std::string& path, int timeout) {
    note("upload " + path + ' ' + std::to_string(timeout));
    if (const auto refused = refusal(Call::Upload)) {
        return *refused;
    }
    if (const int ready = readiness(true); ready != kOk) {
        return ready;
    }
    // This check only gives an early answer. succeed() reads the file again, so the upload sends
    // what the file holds at delivery.
    if (!readMessage(path)) {
        return kFileError;
    }
    queue(Event::Upload, timeout, path);
    return kOk;
}

int FileVoiceEngine::downloadRecordedFile(const std::string& fileId, const std::string& path, int timeout) {
    note("download " + fileId + ' ' + path + ' ' + std::to_string(timeout));
    if (const auto refused = refusal(Call::Download)) {
        return *refused;
    }
    if (const int ready = readiness(true); ready != kOk) {
        return ready;
    }
    // succeed() dereferences servicePath() and relies on this check of the id. A well-formed id
    // that the service does not have passes here and fails in the notification.
    if (!isFileId(fileId) || path.empty()) {
        return kBadArgument;
    }
    queue(Event::Download, timeout, path, fileId);
    return kOk;
}

int FileVoiceEngine::playRecordedFile(const std::string& path) {
    note("play " + path);
    if (const auto refused = refusal(Call::Play)) {
        return *refused;
    }
    // Playing is local and needs neither the message mode nor a key.
    if (!_initialised) {
        return kNotInitialised;
    }
    const std::optional<Message> message = readMessage(path);
    if (!message) {
        return kFileError;
    }
    // A playback that runs stops without a notification.
    _playing = path;
    // Started at 5000, a message of 1500 ms ends with the first poll at 6500 or later.
    _playingUntil = _clock() + message->milliseconds;
    return kOk;
}

int FileVoiceEngine::stopPlayFile() {
    note("stopPlay");
    if (!_initialised) {
        return kNotInitialised;
    }
    // poll() tells of an end only while _playing is set, so clearing it drops the notification.
    // With nothing playing this still answers kOk.
    _playing.reset();
    return kOk;
}

int FileVoiceEngine::speechToText(const std::string& fileId, int timeout, int language) {
    note("speechToText " + fileId + ' ' + std::to_string(timeout) + ' ' + std::to_string(language));
    if (const auto refused = refusal(Call::SpeechToText)) {
        return *refused;
    }
    if (const int ready = readiness(true); ready != kOk) {
        return ready;
    }
    if (!isFileId(fileId)) {
        return kBadArgument;
    }
    // The language is only noted in the journal and does not change the text.
    queue(Event::Text, timeout, {}, fileId);
    return kOk;
}

void FileVoiceEngine::note(std::string call) {
    if (_journal.size() == kJournalLength) {
        _journal.pop_front();
    }
    _journal.push_back(std::move(call));
}

std::optional<int> FileVoiceEngine::refusal(Call call) {
    const auto found = _refusals.find(call);
    if (found == _refusals.end() || found->second.empty()) {
        return std::nullopt;
    }
    const int code = found->second.front();
    found->second.pop_front();
    return code;
}

// The order of the checks decides the answer when several things are lacking: before init() it is
// kNotInitialised, whatever the mode.
int FileVoiceEngine::readiness(bool needsKey) const {
    if (!_initialised) {
        return kNotInitialised;
    }
    if (_mode != kMessageMode) {
        return kWrongMode;
    }
    return needsKey && !_hasKey ? kNeedsMessageKey : kOk;
}

void FileVoiceEngine::queue(Event event, int timeout, std::string path, std::string fileId) {
    // With a latency of 3000 ms, a time-out of 1000 gives a failure due after 1000 ms, and one of
    // 5000 a success due after 3000. A latency equal to the time-out is still in time, and a
    // negative time-out counts as 0.
    const long long limit = std::max(timeout, 0);
    const bool late = _latency > limit;
    _pending.push_back({event,
                        _clock() + std::min(_latency, limit),
                        late ? std::optional(failureOf(event)) : std::nullopt,
                        std::move(path),
                        std::move(fileId),
                        {}});
}

// A scripted code comes first, then a failure known since queue(); only without either does
// succeed() do the work.
void FileVoiceEngine::deliver(Pending& pending) {
    int code = 0;
    if (std::deque<int>& failures = _failures[pending.event]; !failures.empty()) {
        code = failures.front();
        failures.pop_front();
    } else {
        code = pending.failure ? *pending.failure : succeed(pending);
    }
    const bool done = code == successOf(pending.event);
    // Without a sink the work has still been done and a scripted code used up.
    if (!_notify) {
        return;
    }
    // These pointers lead into the entry, which poll() destroys after its round, so a sink that
    // needs the texts later must copy them.
    const char* path = pending.path.empty() ? nullptr : pending.path.c_str();
    const char* fileId = pending.fileId.empty() ? nullptr : pending.fileId.c_str();
    switch (pending.event) {
    case Event::Key:
        _notify->onApplyMessageKey(code);
        break;
    case Event::Upload:
        _notify->onUploadFile(code, path, done ? fileId : nullptr);
        break;
    case Event::Download:
        _notify->onDownloadFile(code, path, fileId);
        break;
    case Event::Play:
        _notify->onPlayRecordedFile(code, path);
        break;
    case Event::Text:
        // A message that heard nothing gives an empty text on success; null stands for a failure.
        _notify->onSpeechToText(code, fileId, done ? pending.text.c_str() : nullptr);
        break;
    }
}

// Does the work at delivery, not when the call was made, and leaves a new file id or the text in
// the entry for deliver().
int FileVoiceEngine::succeed(Pending& pending) {
    switch (pending.event) {
    case Event::Key:
        // The id and the key are looked at now, so a setAppInfo() made after the application still
        // counts. A refusal also takes away a key granted earlier.
        _hasKey = !_appId.empty() && !_appKey.empty();
        return _hasKey ? kKeyApplied : kKeyRefused;
    case Event::Upload: {
        const std::optional<Message> message = readMessage(pending.path);
        std::error_code ignored;
        // An error needs no handling here, since without the folder the write below fails.
        std::filesystem::create_directories(_folder, ignored);
        const std::string fileId = newFileId();
        if (!message || !writeMessage(_folder + fileId, *message)) {
            return kUploadFailed;
        }
        pending.fileId = fileId;
        return kUploadDone;
    }
    case Event::Download: {
        // Counts downloads of ids not found too, but not those that a script or a time-out failed.
        ++_downloads;
        const std::optional<Message> message = readMessage(*servicePath(pending.fileId));
        return message && writeMessage(pending.path, *message) ? kDownloadDone : kDownloadFailed;
    }
    case Event::Play:
        return kPlayDone;
    case Event::Text: {
        const std::optional<Message> message = readMessage(*servicePath(pending.fileId));
        if (!message) {
            return kTextFailed;
        }
        pending.text = message->heard;
        return kTextDone;
    }
    }
    return kUploadFailed;
}

std::optional<std::string> FileVoiceEngine::servicePath(const std::string& fileId) const {
    return isFileId(fileId) ? std::optional(_folder + fileId) : std::nullopt;
}

std::string FileVoiceEngine::newFileId() const {
    static std::mt19937_64 random{std::random_device()()};
    constexpr std::string_view kDigits = "0123456789abcdef";
    for (;;) {
        std::string fileId;
        // Each digit takes the lowest four bits, so 64 bits give 16 digits; bits that end in
        // hexadecimal 2f start the id with "f2".
        for (std::uint64_t bits = random(); fileId.size() < 16; bits >>= 4) {
            fileId += kDigits[bits & 15];
        }
        std::error_code ignored;
        // On an error exists() gives false, so the loop ends and the write that follows meets the
        // problem.
        if (!std::filesystem::exists(_folder + fileId, ignored)) {
            return fileId;
        }
    }
}

std::optional<FileVoiceEngine::Message> FileVoiceEngine::readMessage(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before reading, so an oversized file is not loaded.
    if (error || size > kMostFileBytes) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // The search starts behind the magic, which has a newline of its own.
    const std::size_t lineEnd = bytes.find('\n', kMagic.size());
    if (!bytes.starts_with(kMagic) || lineEnd == std::string::npos) {
        return std::nullopt;
    }
    Message message{};
    const char* first = bytes.data() + kMagic.size();
    const char* last = bytes.data() + lineEnd;
    const auto [end, failure] = std::from_chars(first, last, message.milliseconds);
    // The number must fill its line: "1500" passes, while "1500x", "-5", an empty line and a
    // number too large are refused.
    if (failure != std::errc() || end != last || first == last || message.milliseconds < 0) {
        return std::nullopt;
    }
    // The text is all the rest and may itself contain newlines.
    message.heard = bytes.substr(lineEnd + 1);
    return message;
}

bool FileVoiceEngine::writeMessage(const std::string& path, const Message& message) {
    return replaceFile(path,
                       std::string(kMagic) + std::to_string(message.milliseconds) + '\n' + message.heard);
}

} // namespace services
