#pragma once

#include <iosfwd>
#include <string>

namespace cdf {

// An HTTP request. A field without a default, other than the first three, is written only if it is set.
class CHttpHeader {
public:
    // Throws CException, writing nothing, if a field other than the last two holds CR or LF.
    void format_req_header(std::ostream& out) const;
    void format_resp_header(std::ostream&) const {}

    std::string method_;
    std::string host_;
    std::string path_;
    std::string version_ = "HTTP/1.1";
    std::string accept_ = "*/*";
    std::string user_agent_;
    std::string cookie_;
    std::string connection_ = "close";
    int keep_alive_ = 0;
    std::string proxy_connection_;
    // Whole lines, each with its CR LF.
    std::string extra_headers_;
    std::string content_;
};

} // namespace cdf
