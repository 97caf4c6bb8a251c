#pragma once

#include "app/digests/worker_task.h"
#include "engine/core/array.h"

// Reports a list with the digest of each file: empty for one that cannot be read, and for an entry that is
// no string. The list also holds the digests of all earlier requests.
class MD5Task : public WorkerTask {
public:
    static MD5Task* create() { return eng::autoreleased(eng::makeRef<MD5Task>()); }
    void fileMD5Asyn(const eng::Array* paths, eng::ScriptHandler handler);

private:
    const eng::RefPtr<eng::Array> _results = eng::makeRef<eng::Array>();
};

// Checks a downloaded file and moves it into place, and reports whether both worked. A file that fails the
// check is deleted; one that cannot be moved is kept.
class MD5FileTask : public WorkerTask {
public:
    static MD5FileTask* create() { return eng::autoreleased(eng::makeRef<MD5FileTask>()); }
    // Digests are in lower case, and an empty `expectedMd5` accepts anything. `md5` stands for the digest of
    // the source only if that path is empty.
    void fileMD5Asyn(const std::string& sourcePath, const std::string& md5,
                     const std::string& destinationPath, const std::string& expectedMd5,
                     eng::ScriptHandler handler);
};
