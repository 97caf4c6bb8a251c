/*
 * Hands out unused file paths for voice messages and remembers which path belongs to which file
 * id. A path is given out first, and its id is recorded once the upload or download has succeeded.
 */
#include "platform/voice_cache.h"

#include "engine/files/file_utils.h"
#include "framework/util/date_time.h"
#include "framework/util/singleton.h"
#include "framework/util/type_transform.h"

namespace {

constexpr std::uint32_t kNameCycle = 100'000'000;

} // namespace

CVoiceCache* CVoiceCache::instance() {
    return cdf::immortal<CVoiceCache>();
}

const std::string& CVoiceCache::getFileDir() {
    if (!_directory) {
        _directory = eng::FileUtils::getInstance()->getResUpdtDirectory() + "Voice/";
    }
    return *_directory;
}

std::string CVoiceCache::getNewVoiceFileName() {
    const std::string& directory = getFileDir();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->isDirectoryExist(directory)) {
        // When it cannot be made, the voice engine meets the file error.
        files->createDirectory(directory);
    }
    cdf::CDateTime now;
    now.update();
    // A total of 1,700,000,123,456 ms leaves 123456.
    auto number = static_cast<std::uint32_t>(now.getTotalMill() % kNameCycle);
    std::string path;
    for (;;) {
        path = directory + cdf::CTypeTransform(number).toString() + ".dat";
        // The set covers paths given out whose file is not written yet; the probe covers files
        // left by earlier runs.
        if (!_given.contains(number) && !eng::probeFileSystem(path)) {
            break;
        }
        // Wraps from 99,999,999 to 0.
        number = (number + 1) % kNameCycle;
    }
    _given.insert(number);
    return path;
}

void CVoiceCache::setFileId(const std::string& path, const std::string& fileId) {
    _paths.try_emplace(fileId, path);
}

std::string CVoiceCache::getFileName(const std::string& fileId) const {
    const auto found = _paths.find(fileId);
    return found == _paths.end() ? std::string() : found->second;
}

bool CVoiceCache::hasFile(const std::string& fileId) const {
    return _paths.contains(fileId);
}

void CVoiceCache::clearCache() {
    eng::FileUtils::getInstance()->removeDirectory(getFileDir());
    // The numbers in _given stay, so a transfer still under way keeps its path to itself.
    _paths.clear();
}
