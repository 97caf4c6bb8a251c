/*
 * Turns file names into full paths by probing each search path and then the package, and remembers
 * the hits. One mutex guards the paths and the cache together. Whatever changes where a name may
 * be found also clears the cache, or the entries concerned, so that an old answer does not outlive
 * the change.
 */
#include "engine/files/file_utils.h"

#include "engine/core/hooks.h"
#include "engine/files/file_io.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace eng {
namespace {

// Initialised at compile time, so the probe is usable even from the constructors of other static
// objects.
constinit std::atomic<PathProbe> probe = &probeFileSystem;

bool isThere(const std::string& path) {
    return probe.load(std::memory_order_relaxed)(path);
}

} // namespace

bool probeFileSystem(const std::string& path) {
    // Takes the error in place of an exception; a path that cannot be examined counts as absent.
    std::error_code ignored;
    return path.ends_with('/') ? std::filesystem::is_directory(path, ignored)
                               : std::filesystem::is_regular_file(path, ignored);
}

PathProbe replacePathProbe(PathProbe replacement) {
    return probe.exchange(replacement);
}

FileUtils* FileUtils::getInstance() {
    // The hook runs at the first call, so it has to be in place before anything asks for the file
    // utilities.
    static FileUtils* const instance = hooks.makeFileUtils();
    return instance;
}

void FileUtils::setPackagePath(const std::string& path) {
    std::lock_guard guard(_lock);
    _packagePath = withClosingSlash(path);
    _fullPaths.clear();
}

std::string FileUtils::getPackagePath() const {
    std::lock_guard guard(_lock);
    return _packagePath;
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard guard(_lock);
    // With the package at "/p/", "res" becomes "/p/res/". It is joined now, so a later
    // setPackagePath() does not move it.
    std::string full = withClosingSlash(path.starts_with('/') ? path : _packagePath + path);
    if (std::ranges::count(_searchPaths, full) == 0) {
        _searchPaths.push_back(std::move(full));
        // The new path ranks before the package, so a name cached from there may now have a nearer
        // answer.
        _fullPaths.clear();
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard guard(_lock);
    return _searchPaths;
}

void FileUtils::setResUpdtDirectory(const std::string& directory) {
    const std::string update = withClosingSlash(directory) + "update/";
    // Called before the lock is taken, because it locks the same mutex, which is not recursive.
    addSearchPath(update);
    std::lock_guard guard(_lock);
    _resUpdtDirectory = update;
}

std::string FileUtils::getResUpdtDirectory() const {
    std::lock_guard guard(_lock);
    return _resUpdtDirectory;
}

void FileUtils::reset() {
    std::lock_guard guard(_lock);
    _searchPaths.clear();
    _resUpdtDirectory.clear();
    _fullPaths.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name.starts_with('/')) {
        return name;
    }
    std::lock_guard guard(_lock);
    if (const auto cached = _fullPaths.find(name); cached != _fullPaths.end()) {
        return cached->second;
    }
    // The index one past the last search path stands for the package.
    for (std::size_t index = 0; index <= _searchPaths.size(); ++index) {
        const std::string path = (index < _searchPaths.size() ? _searchPaths[index] : _packagePath) + name;
        if (isThere(path)) {
            return _fullPaths[name] = path;
        }
    }
    // A miss is not cached, so a file that appears later is found by the next call.
    return {};
}

void FileUtils::removeFullPathCache(const std::string& name) {
    std::lock_guard guard(_lock);
    _fullPaths.erase(name);
}

void FileUtils::removeAllFullPathCache() {
    std::lock_guard guard(_lock);
    _fullPaths.clear();
}

void FileUtils::forgetFullPath(const std::string& path) {
    std::lock_guard guard(_lock);
    // Works on the text alone: "/d/./a.txt" becomes "/d/a.txt", which can then match a root.
    const std::string removed = std::filesystem::path(path).lexically_normal();
    for (const std::string& root : _searchPaths) {
        if (removed.starts_with(root)) {
            // Roots may be nested, so one file can have several names: below "/d/" and
            // "/d/update/", "/d/update/a.txt" is both "update/a.txt" and "a.txt".
            _fullPaths.erase(removed.substr(root.size()));
        }
    }
}

bool FileUtils::isFileExist(const std::string& name) const {
    // Probes even a cached path, so a file deleted since it was cached is reported as gone.
    return isThere(fullPathForFilename(name));
}

std::optional<std::string> FileUtils::getFileData(const std::string& name) const {
    return readFile(fullPathForFilename(name));
}

void FileUtils::visitDirectoryLua(const ScriptHandler& handler, const std::string& directory,
                                  bool recursive) {
    RefMap records;
    unsigned int counter = 1;
    // The counter goes by reference, so numbering can run on through subdirectories. The handler
    // is called once, after the walk.
    _visitDirectoryLuaInternal(counter, records, directory, recursive);
    handler.callWithTable(records);
}

} // namespace eng
