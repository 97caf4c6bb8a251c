/*
 * Reads and writes files through C streams, passing data in pieces so that large files need not be
 * in memory. Failures come back as false, null or nothing. An atomic write goes to a temporary
 * file first and reaches its target only by a rename. The path helpers at the end work on text,
 * except that parent directories are really made.
 */
#include "engine/files/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace eng {
namespace {

bool hasKind(const std::string& path, mode_t kind) {
    struct stat status;
    // stat() follows symbolic links, so a link to a regular file counts as one. A path that cannot
    // be examined has no kind.
    return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == kind;
}

bool write(const File& file, std::string_view bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// The last bytes are written only now, so this can fail too.
bool close(File file) {
    // Released first, so that the pointer's deleter does not close the stream a second time.
    return std::fclose(file.release()) == 0;
}

// A new file beside `path`, which is removed unless it has been renamed.
struct TemporaryFile {
    explicit TemporaryFile(const std::string& path) {
        static std::atomic<unsigned int> lastNumber;
        do {
            // In the same directory, because a rename cannot cross file systems: "a/b.txt" gives
            // "a/.part-" with process id and number. Without a slash, npos + 1 wraps to 0 and the
            // folder part is empty.
            name = path.substr(0, path.rfind('/') + 1) + ".part-" + std::to_string(getpid()) + '-' +
                   std::to_string(++lastNumber);
            // The "x" makes opening fail if the name exists; the loop then tries the next number,
            // and ends on any other error.
            file = openFile(name, "wbx");
        } while (!file && errno == EEXIST);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    ~TemporaryFile() { std::remove(name.c_str()); }

    std::string name;
    File file{nullptr, nullptr};
};

} // namespace

File openFile(const std::string& path, const std::string& mode) {
    return {std::fopen(path.c_str(), (mode + 'e').c_str()), &std::fclose};
}

bool readInPieces(const std::string& path, const PieceSink& sink) {
    // Opening a pipe would block, and a device may never end.
    const File file = hasKind(path, S_IFREG) ? openFile(path, "rb") : File(nullptr, nullptr);
    if (!file) {
        return false;
    }
    char piece[16384];
    // 40000 bytes arrive as 16384, 16384 and 7232. An empty file never calls the sink and still
    // succeeds.
    while (const std::size_t count = std::fread(piece, 1, sizeof piece, file.get())) {
        if (!sink({piece, count})) {
            return false;
        }
    }
    // A count of 0 means the end or an error; only this tells them apart.
    return !std::ferror(file.get());
}

std::optional<std::string> readFile(const std::string& path) {
    std::string bytes;
    const bool whole = readInPieces(path, [&](std::string_view piece) {
        bytes += piece;
        return true;
    });
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

bool writeToFile(const std::string& path, std::string_view bytes, const std::string& mode) {
    File file = openFile(path, mode);
    return file && write(file, bytes) && close(std::move(file));
}

bool writeAtomically(const std::string& path, const std::function<bool(const PieceSink&)>& produce) {
    if (path.empty() || (access(path.c_str(), F_OK) == 0 && !hasKind(path, S_IFREG))) {
        return false;
    }
    TemporaryFile temporary(path);
    // Closing comes before the rename, so a failure to write the last bytes still leaves the
    // target untouched.
    return temporary.file && produce([&](std::string_view piece) { return write(temporary.file, piece); }) &&
           close(std::move(temporary.file)) && std::rename(temporary.name.c_str(), path.c_str()) == 0;
}

bool createParentDirectories(const std::string& path) {
    const std::string parent = path.substr(0, path.rfind('/') + 1);
    if (parent.empty() || hasKind(parent, S_IFDIR)) {
        return true;
    }
    // The search starts at index 1 to pass over a leading slash. "/a/b/c.txt" makes "/a" and then
    // "/a/b".
    for (std::size_t slash = 0; (slash = parent.find('/', slash + 1)) != std::string::npos;) {
        // The result is ignored because an existing directory fails too; the check below decides.
        mkdir(parent.substr(0, slash).c_str(), kDirectoryMode);
    }
    return hasKind(parent, S_IFDIR);
}

std::optional<std::string> joinOutsideName(const std::string& folder, std::string_view name) {
    // The added slashes let one search find ".." at the start, middle or end, while "a..b" passes.
    // An empty or absolute name then starts with two slashes.
    std::string components = '/' + std::string(name) + '/';
    std::ranges::replace(components, '\\', '/');
    if (components.starts_with("//") || components.find("/../") != std::string::npos ||
        components.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return folder + std::string(name);
}

std::string withClosingSlash(std::string path) {
    // An empty path stays empty, since a slash alone would mean the root directory.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

} // namespace eng
