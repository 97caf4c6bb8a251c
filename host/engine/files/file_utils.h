#pragma once

#include "engine/script/script_handler.h"

#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace eng {

// Whether a regular file is at a plain path, or, for a path with a closing slash, a directory. The file
// utilities ask the file system only through it. Any thread.
using PathProbe = bool (*)(const std::string& path);
bool probeFileSystem(const std::string& path);
// For a test that counts or fakes the queries: gives the probe in use before.
PathProbe replacePathProbe(PathProbe replacement);

// Finds the game's files: below each search path in turn, and last in the app's package. The library's
// subclass adds the operations that depend on the platform. One object serves the whole process, and
// any thread, except where a script is called.
class FileUtils : public Ref {
public:
    static FileUtils* getInstance();

    void setPackagePath(const std::string& path);
    // Ends in a slash.
    std::string getPackagePath() const;
    // A relative path is taken below the package. One that is there already keeps its place.
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths() const;
    // Adds the folder "update/" of that directory to the search paths.
    void setResUpdtDirectory(const std::string& directory);
    std::string getResUpdtDirectory() const;
    // Forgets the search paths, the update directory and the cache.
    void reset();

    // An absolute name as it is; empty for one that is not found. Only a name with a closing slash finds
    // a directory. What has been found is cached.
    std::string fullPathForFilename(const std::string& name) const;
    void removeFullPathCache(const std::string& name);
    void removeAllFullPathCache();
    // For a file that has been written or removed at that plain path: has every name that it may now
    // answer, or no longer answer, looked up again.
    void forgetFullPath(const std::string& path);

    bool isFileExist(const std::string& name) const;
    std::optional<std::string> getFileData(const std::string& name) const;

    // Calls the handler with a table from "1", "2" and so on to {path =, isdir =}.
    void visitDirectoryLua(const ScriptHandler& handler, const std::string& directory, bool recursive);

    // These take plain paths. The writable path is empty until the platform knows it, and then ends in a
    // slash.
    virtual std::string getWritablePath() const = 0;
    virtual bool isDirectoryExist(const std::string& path) const = 0;
    virtual bool createDirectory(const std::string& path) = 0;
    virtual bool removeDirectory(const std::string& path) = 0;
    virtual bool removeFile(const std::string& path) = 0;
    // Free bytes, or -1 if that is not known.
    virtual long getAvailableSize() const { return -1; }

protected:
    virtual void _visitDirectoryLuaInternal(unsigned int& counter, RefMap& records,
                                            const std::string& directory, bool recursive) = 0;

private:
    mutable std::mutex _lock;
    std::string _packagePath;
    std::vector<std::string> _searchPaths;
    std::string _resUpdtDirectory;
    mutable std::unordered_map<std::string, std::string> _fullPaths;
};

} // namespace eng
