#include "engine/core/dictionary.h"
#include "engine/core/hooks.h"
#include "engine/core/values.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "platform/helper_jni.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

class AndroidFileUtils final : public eng::FileUtils {
public:
    // Names are appended to it directly, so it ends in a slash whatever the Java side gave.
    std::string getWritablePath() const override {
        return eng::withClosingSlash(HelperJni::getExternalAssetPath());
    }

    // True for a file too.
    bool isDirectoryExist(const std::string& path) const override { return exists(path); }

    // The last component is made only if a slash ends it. The result is false if any directory on the way
    // was there already, so callers ask a second time; scripts rely on both.
    bool createDirectory(const std::string& path) override {
        bool madeAll = true;
        for (std::size_t slash = path.find('/'); slash != std::string::npos && !exists(path);
             slash = path.find('/', slash + 1)) {
            madeAll &= mkdir(path.substr(0, slash).c_str(), eng::kDirectoryMode) == 0;
        }
        return madeAll;
    }

    bool removeDirectory(const std::string& path) override {
        const bool removed = HelperJni::removeDirectory(path.c_str());
        removeAllFullPathCache();
        return removed;
    }

    bool removeFile(const std::string& path) override {
        const bool gone = std::remove(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
        forgetFullPath(path);
        return gone;
    }

    long getAvailableSize() const override {
        return static_cast<long>(std::min<std::uint64_t>(HelperJni::getAvailableExternalSizeJNI(), LONG_MAX));
    }

private:
    void _visitDirectoryLuaInternal(unsigned int& counter, eng::RefMap& records, const std::string& directory,
                                    bool recursive) override {
        const std::string folder = eng::withClosingSlash(directory);
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), &closedir);
        while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            const bool isDirectory = entry->d_type == DT_DIR;
            const auto record = eng::makeRef<eng::Dictionary>();
            record->setObject(eng::makeRef<eng::String>(folder + name).get(), "path");
            record->setObject(eng::makeRef<eng::Bool>(isDirectory).get(), "isdir");
            records[std::to_string(counter++)] = record;
            if (recursive && isDirectory) {
                _visitDirectoryLuaInternal(counter, records, folder + name, true);
            }
        }
    }
};

const eng::HookSetter hook(eng::hooks.makeFileUtils,
                           []() -> eng::FileUtils* { return new AndroidFileUtils; });

} // namespace
