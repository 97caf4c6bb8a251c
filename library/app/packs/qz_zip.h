#pragma once

#include "app/packs/zip_io.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace cdf {
class CBytesBuffer_old;
}

// One job on a zip archive: open it, work, close it. The destructor closes what is still open. Objects
// share nothing, so each may be used on a thread of its own.
class QZZip {
public:
    // The most that an entry may inflate to in memory.
    static constexpr int kMaxEntryInMemory = 128 << 20;

    // A password stays in force for later calls; the empty one is none.
    bool createZipFile2(const std::string& path);
    bool createZipFile2(const std::string& path, std::string password);
    // The source is found through the search paths.
    bool addFileToZip(const std::string& sourcePath, const std::string& entryName);
    bool closeZipFile2();

    // The path is found through the search paths.
    bool unZipOpenFile(const std::string& path);
    bool unZipOpenFile(const std::string& path, std::string password);
    // On a stdio stream, which stays the caller's.
    bool unZipOpenMem(void* stream);
    bool unZipOpenMem(void* stream, std::string password);
    // On bytes that outlive the reader.
    bool unZipOpenStream(const void* data, std::size_t size);
    bool unZipCloseFile();

    // Appends the first entry. After a failure the buffer may hold a part of it.
    bool unZipFileInMem(cdf::CBytesBuffer_old& buffer);

    // Extracts every entry to `folder` + its name; without `writeFiles`, only the directories. A file that
    // cannot be copied whole leaves its target as it was and makes the result false, but the others are
    // still extracted. An entry that cannot be opened, or that would leave the folder, ends the
    // extraction.
    bool unZipFileTo(const std::string& folder, bool writeFiles, std::string& errorText);
    // Also adds the compressed size of each entry that is not skipped to `progress`, holding the lock.
    bool unZipFileToSafeThread(const std::string& folder, bool writeFiles, int& progress, std::mutex& lock,
                               std::string& errorText);

    // A developer's check: extracts "test1.zip" into the root of the file system.
    static void testQZZip();

private:
    using Handle = std::unique_ptr<void, int (*)(void*)>;

    bool adoptReader(unzFile reader);
    bool extract(const std::string& folder, bool writeFiles, std::string& errorText,
                 const std::function<void(std::uint64_t compressedSize)>& onEntry);

    std::string _password;
    ZipMemorySource _memory;
    Handle _writer{nullptr, nullptr};
    Handle _reader{nullptr, nullptr};
    std::uint64_t _entryCount = 0;
};
