#pragma once

#include "tests/support/temporary_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace bench {

// While it lives, what the process writes to one standard stream (STDOUT_FILENO or STDERR_FILENO),
// the JVM's own output included, goes to a file in a temporary folder instead.
class CapturedStream {
public:
    explicit CapturedStream(int stream) : _stream(stream), _path(_folder.write("captured")) {
        flush();
        _file = open(_path.c_str(), O_WRONLY);
        _saved = dup(stream);
        dup2(_file, stream);
    }
    CapturedStream(const CapturedStream&) = delete;
    ~CapturedStream() {
        flush();
        dup2(_saved, _stream);
        close(_saved);
        close(_file);
    }

    // All that was written so far.
    std::string text() const {
        flush();
        return support::readText(_path);
    }

private:
    void flush() const { std::fflush(_stream == STDERR_FILENO ? stderr : stdout); }

    int _stream;
    support::TemporaryFolder _folder;
    std::string _path;
    int _file = -1;
    int _saved = -1;
};

} // namespace bench
