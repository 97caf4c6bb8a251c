#include "framework/transport/http_header.h"

#include "framework/util/exception.h"

#include <ostream>

namespace cdf {

void CHttpHeader::format_req_header(std::ostream& out) const {
    std::string head;
    const auto addLine = [&head](const std::string& line) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            throw CException("a line break in a field of the HTTP request");
        }
        head += line + "\r\n";
    };
    const auto addIfSet = [&](const char* name, const std::string& value) {
        if (!value.empty()) {
            addLine(name + value);
        }
    };
    addLine(method_ + ' ' + path_ + ' ' + version_);
    addLine("Host: " + host_);
    addLine("Accept: " + accept_);
    addIfSet("User-Agent: ", user_agent_);
    addIfSet("Cookie: ", cookie_);
    addIfSet("Connection: ", connection_);
    addIfSet("Proxy-Connection: ", proxy_connection_);
    if (keep_alive_ > 0) {
        addLine("Keep-Alive :" + std::to_string(keep_alive_));
    }
    out << head << extra_headers_ << "\r\n" << content_;
}

} // namespace cdf
