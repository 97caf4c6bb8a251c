#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

// The local files of voice messages, and which file holds which message, by the file id that the voice
// service gave it. Nothing of it is stored: in a new process every message is fetched again. One object
// serves the whole process. Main thread.
class CVoiceCache {
public:
    static CVoiceCache* instance();

    // The update directory as it is at the first call, followed by "Voice/"; kept for the process.
    const std::string& getFileDir();
    // A full path in the voice folder, which is made if missing. Its name is the milliseconds of the time
    // of day modulo 100,000,000, then ".dat"; a number that a file has, or that an earlier call gave,
    // is advanced until one is unused, so that two messages never share a file.
    std::string getNewVoiceFileName();

    // Records that the file holds the message. An id recorded already keeps its first path.
    void setFileId(const std::string& path, const std::string& fileId);
    // Empty for an unknown id.
    std::string getFileName(const std::string& fileId) const;
    bool hasFile(const std::string& fileId) const;
    // Removes the voice folder with its files, and forgets the messages that they held: an id kept would
    // name a file that is gone, and its message would never be fetched again in this process.
    void clearCache();
    // Nothing: a file's id is recorded when the service gives it.
    void waitForId(const std::string& path) { static_cast<void>(path); }

private:
    std::optional<std::string> _directory;
    std::unordered_map<std::string, std::string> _paths;
    std::unordered_set<std::uint32_t> _given;
};
