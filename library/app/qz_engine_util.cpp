#include "app/qz_engine_util.h"

#include "app/packs/qz_file.h"
#include "app/text/format_text.h"
#include "engine-patches/error_log.h"
#include "engine-patches/qz_map.h"
#include "engine/core/scheduler.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"

#include <chrono>

namespace {

using eng::FileUtils;

constinit eng::Singleton<QZEngineUtil> instance;

// Nothing while the platform has not told the writable path, so that a name never lands at the root.
std::optional<std::string> inWritablePath(const std::string& name) {
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? std::nullopt : std::optional(eng::withClosingSlash(folder) + name);
}

std::string upToFirstZero(const std::optional<std::string>& bytes) {
    return bytes ? bytes->substr(0, bytes->find('\0')) : std::string();
}

} // namespace

QZEngineUtil* QZEngineUtil::getInstance() {
    return instance.get();
}

void QZEngineUtil::destroyInstance() {
    instance.destroy();
}

bool QZEngineUtil::loadRegexIntoHaspMap(const std::string& path) {
    const auto file = FileUtils::getInstance()->getFileData(path);
    return _words.load(file.value_or("")) && file;
}

std::string QZEngineUtil::formatText(const std::string& format, const eng::Array* values) const {
    return values ? replacePlaceholders(format, *values) : format;
}

std::string QZEngineUtil::readFileStrData(const std::string& name) const {
    return upToFirstZero(FileUtils::getInstance()->getFileData(name));
}

std::string QZEngineUtil::readWritableFileStrData(const std::string& name) const {
    const auto path = inWritablePath(name);
    return path ? upToFirstZero(eng::readFile(*path)) : std::string();
}

bool QZEngineUtil::writeFileStrData(const std::string& path, const std::string& text) const {
    const bool written = eng::writeAtomically(path, [&](const eng::PieceSink& write) { return write(text); });
    FileUtils::getInstance()->forgetFullPath(path);
    return written;
}

bool QZEngineUtil::writeWritableFileStrData(const std::string& name, const std::string& text) const {
    const auto path = inWritablePath(name);
    return path && writeFileStrData(*path, text);
}

bool QZEngineUtil::insertWritableFileStrData(const std::string& name, const std::string& text) const {
    const auto path = inWritablePath(name);
    if (!path) {
        return false;
    }
    const bool written = eng::writeToFile(*path, text, "a+b");
    FileUtils::getInstance()->forgetFullPath(*path);
    return written;
}

bool QZEngineUtil::replaceFile(const std::string& source, const std::string& destination) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(source);
    const bool replaced = eng::writeAtomically(
        destination, [&](const eng::PieceSink& write) { return eng::readInPieces(path, write); });
    FileUtils::getInstance()->forgetFullPath(destination);
    if (!replaced) {
        LogE("QZEngineUtil::replaceFile error:%s", source.c_str());
    }
    return replaced;
}

void QZEngineUtil::showInovkeInfo(int rmiIdentity, int timeout) {
    QZMap::call(_invokeInfoHandler,
                {{"isException", false}, {"rmiIdentity", rmiIdentity}, {"timeout", timeout}});
}

void QZEngineUtil::showExceptionInfo(int rmiIdentity, int exceptionCode, const std::string& exceptionString,
                                     int timeout) {
    QZMap::call(_invokeInfoHandler, {{"isException", true},
                                     {"rmiIdentity", rmiIdentity},
                                     {"timeout", timeout},
                                     {"exceptionCode", exceptionCode},
                                     {"exceptionString", exceptionString}});
}

void QZEngineUtil::reloadLuaFile() {
    QZFile::getInstance()->unpackLuaFiles();
}

void QZEngineUtil::writeImageLog() {
    QZFile::getInstance()->writeImgInfoToFile();
}

void QZEngineUtil::testPerformance() {
    eng::Scheduler::getInstance()->schedule(this, &QZEngineUtil::testPerformanceFunc);
}

void QZEngineUtil::testPerformanceFunc(float) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    float sum = 0;
    for (int step = 0; step < 10'000'000; ++step) {
        sum = static_cast<float>((static_cast<float>(step) + sum) * 0.5F * 0.3) - 100;
    }
    LogE("testPerformanceFunc time:%d, sum:%f",
         static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - start).count()), sum);
}
