#include "file_server.h"

#include <civetweb.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

namespace sample {

struct FileServer::Shared {
    std::string folder;
    LogLine log;
};

namespace {

constexpr int kHandled = 0;

// The first byte of a range "bytes=N-...", or none for another header or none at all.
std::optional<std::uintmax_t> rangeStart(const char* header) {
    constexpr std::string_view kUnit = "bytes=";
    const std::string_view text = header ? header : "";
    if (!text.starts_with(kUnit)) {
        return std::nullopt;
    }
    std::uintmax_t start = 0;
    const char* first = text.data() + kUnit.size();
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), start);
    if (error != std::errc() || end == first || *end != '-') {
        return std::nullopt;
    }
    return start;
}

// The server's own handler answers a range that begins at the end of a file, or past it, with 206 and
// no body; a download that resumes a complete file must hear 416 instead.
int answerRangeBeyondEnd(mg_connection* connection, const FileServer::Shared& shared) {
    const mg_request_info* request = mg_get_request_info(connection);
    const std::optional<std::uintmax_t> start = rangeStart(mg_get_header(connection, "Range"));
    const std::string_view path = request->local_uri;
    if (!start || path.find("..") != std::string_view::npos) {
        return kHandled;
    }
    std::error_code error;
    const std::filesystem::path file = shared.folder + std::string(path);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || !std::filesystem::is_regular_file(file, error) || *start < size) {
        return kHandled;
    }
    mg_printf(connection,
              "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */%ju\r\nContent-Length: 0\r\n"
              "Connection: close\r\n\r\n",
              size);
    return 416;
}

int answer(mg_connection* connection) {
    const mg_request_info* request = mg_get_request_info(connection);
    const std::string_view method = request->request_method;
    if (method != "GET" && method != "HEAD") {
        mg_send_http_error(connection, 405, "%s", "Only GET and HEAD are served.\n");
        return 405;
    }
    // Else the server's own file handler answers.
    return answerRangeBeyondEnd(connection, *static_cast<const FileServer::Shared*>(request->user_data));
}

void logAnswer(const mg_connection* connection, int status) {
    const mg_request_info* request = mg_get_request_info(connection);
    const auto* shared = static_cast<const FileServer::Shared*>(request->user_data);
    shared->log(std::string(request->request_method) + " " + request->local_uri + ": " +
                std::to_string(status));
}

} // namespace

FileServer::FileServer(std::string folder, LogLine log)
    : _folder(std::move(folder)), _shared(new Shared{_folder, std::move(log)}) {}

FileServer::~FileServer() {
    if (_server) {
        mg_stop(_server);
    }
}

std::optional<int> FileServer::listen(int port) {
    if (_server) {
        return std::nullopt;
    }
    // Once in the process, before the first server.
    [[maybe_unused]] static const unsigned features = mg_init_library(0);
    mg_callbacks callbacks{};
    // Its result is the status of an answer that it gave, or 0 for none.
    callbacks.begin_request = answer;
    callbacks.end_request = logAnswer;
    // The answers are logged one by one; the server's own messages would only repeat them.
    callbacks.log_message = [](const mg_connection*, const char*) { return 1; };
    const std::string address = "127.0.0.1:" + std::to_string(port);
    std::array options{"listening_ports",
                       address.c_str(),
                       "document_root",
                       _folder.c_str(),
                       "enable_directory_listing",
                       "no",
                       "num_threads",
                       "4",
                       static_cast<const char*>(nullptr)};
    _server = mg_start(&callbacks, _shared.get(), options.data());
    if (!_server) {
        return std::nullopt;
    }
    mg_server_port bound{};
    if (mg_get_server_ports(_server, 1, &bound) != 1) {
        mg_stop(std::exchange(_server, nullptr));
        return std::nullopt;
    }
    return bound.port;
}

} // namespace sample
