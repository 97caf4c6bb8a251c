#include "app/digests/md5_task.h"

#include "app/digests/digests.h"
#include "app/qz_engine_util.h"
#include "engine/core/values.h"
#include "engine/files/file_utils.h"

#include <filesystem>

namespace {

using eng::FileUtils;

struct Move {
    bool run() const {
        const bool matched = expectedMd5.empty() || expectedMd5 == (hasSource ? QZFileMD5(source) : md5);
        const bool moved = matched && QZEngineUtil::replaceFile(source, destination);
        std::error_code ignored;
        const bool isSpent =
            !matched || (moved && !std::filesystem::equivalent(source, destination, ignored));
        if (isSpent && !isInPackage) {
            FileUtils::getInstance()->removeFile(source);
        }
        return moved;
    }

    // A full path, or empty if the name was not found.
    std::string source;
    bool hasSource;
    bool isInPackage;
    std::string md5;
    std::string destination;
    std::string expectedMd5;
};

} // namespace

void MD5Task::fileMD5Asyn(const eng::Array* paths, eng::ScriptHandler handler) {
    std::vector<std::string> files;
    for (long index = 0; paths && index < paths->count(); ++index) {
        const auto* name = dynamic_cast<const eng::String*>(paths->objectAtIndex(index));
        files.push_back(name ? FileUtils::getInstance()->fullPathForFilename(name->getValue()) : "");
    }
    start(std::move(handler), [this, files = std::move(files)]() -> Finish {
        std::vector<std::string> digests;
        for (const std::string& file : files) {
            digests.push_back(QZFileMD5(file));
        }
        return [this, digests = std::move(digests)] {
            for (const std::string& digest : digests) {
                _results->addObject(eng::makeRef<eng::String>(digest).get());
            }
            return _results;
        };
    });
}

void MD5FileTask::fileMD5Asyn(const std::string& sourcePath, const std::string& md5,
                              const std::string& destinationPath, const std::string& expectedMd5,
                              eng::ScriptHandler handler) {
    const FileUtils* files = FileUtils::getInstance();
    const std::string source = files->fullPathForFilename(sourcePath);
    const Move move{.source = source,
                    .hasSource = !sourcePath.empty(),
                    .isInPackage = source == files->getPackagePath() + sourcePath,
                    .md5 = md5,
                    .destination = destinationPath,
                    .expectedMd5 = expectedMd5};
    start(std::move(handler),
          [move]() -> Finish { return [moved = move.run()] { return eng::makeRef<eng::Bool>(moved); }; });
}
