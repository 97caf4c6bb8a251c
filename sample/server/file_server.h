#pragma once

#include "game_server.h"

#include <memory>
#include <optional>
#include <string>

struct mg_context;

namespace sample {

// Serves the files of one folder over HTTP on the loopback interface, as the game's download server
// does: GET and HEAD of a file, with ranges, so that a download that was cut off resumes. It lists no
// folder, runs no script and takes no other method.
//
// It answers on threads of its own, and calls the log there, so the log must take calls from any thread:
// one line for each answer, "<method> <path>: <status>".
class FileServer {
public:
    FileServer(std::string folder, LogLine log);
    ~FileServer();
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    // Starts listening on 127.0.0.1 at that port, any free one for 0, and gives the port taken; none
    // when the port cannot be bound or it listens already.
    std::optional<int> listen(int port);

    struct Shared;

private:
    const std::string _folder;
    const std::unique_ptr<Shared> _shared;
    mg_context* _server = nullptr;
};

} // namespace sample
