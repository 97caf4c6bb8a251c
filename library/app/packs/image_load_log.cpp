#include "app/packs/image_load_log.h"

#include "engine-patches/error_log.h"
#include "engine/core/director.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "framework/util/date_time.h"
#include "resources/texture_manager.h"

#include <algorithm>
#include <sstream>

namespace {

// The file has a line for every level up to the highest, used or not.
constexpr int kHighestLevel = 100'000;

std::string inLogFolder(const std::string& name) {
    return eng::FileUtils::getInstance()->getWritablePath() + "/log/" + name;
}

int playerLevel() {
    return TextureManager::getInstance()->getPlayerLv();
}

constinit ImageLoadLog::LevelSource levelSource = &playerLevel;

} // namespace

void ImageLoadLog::setLevelSource(LevelSource source) {
    levelSource = source;
}

void ImageLoadLog::addImgInfo(const std::string& name, int time, bool flag) {
    const int level = levelSource ? levelSource() : 0;
    addConfigImage(name, time, flag, level);
    int& recorded = _records.at(name).level;
    recorded = std::min(recorded, level);
}

void ImageLoadLog::addConfigImage(const std::string& name, int time, bool flag, int level) {
    if (_records.emplace(name, Record{eng::Director::getInstance()->getFrameTime(), level, time, flag})
            .second) {
        LogE("[txt] load image:%s#frame:%d#time:%d", name.c_str(), level, time);
    }
}

void ImageLoadLog::loadConfigImage() {
    const std::string path = inLogFolder("LoadedImageConfigFile.txt");
    LogE("path:%s ", path.c_str());
    std::istringstream lines(eng::readFile(path).value_or(""));
    int level = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('#')) {
            level = 0;
            std::istringstream(line.substr(1)) >> level;
        } else if (!line.empty()) {
            addConfigImage(line, 0, false, level);
        }
    }
}

void ImageLoadLog::writeImgInfoToFile() {
    std::map<int, std::string> namesByLevel;
    for (const auto& [name, record] : std::exchange(_records, {})) {
        namesByLevel[std::clamp(record.level, 0, kHighestLevel)] += name + '\n';
    }
    // It ends with one more header than it needs.
    const int lastHeader = namesByLevel.empty() ? 0 : namesByLevel.rbegin()->first + 1;
    std::string text;
    for (int level = 0; level <= lastHeader; ++level) {
        text += '#' + std::to_string(level) + '\n' + namesByLevel[level];
    }

    const cdf::CDateTime now;
    char name[96];
    std::snprintf(name, sizeof name, "img-info-%d-%d-%d-%d-%d-%d.txt", now.getYear(), now.getMonth(),
                  now.getDay(), now.getHour(), now.getMinute(), now.getSecond());
    const std::string path = inLogFolder(name);
    eng::createParentDirectories(path);
    eng::writeToFile(path, text, "a");
}
