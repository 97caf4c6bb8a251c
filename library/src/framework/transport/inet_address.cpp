#include "framework/transport/inet_address.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <algorithm>
#include <string_view>

namespace cdf {

void SInetAddress::strFromString(const std::string& text) {
    const std::size_t colon = text.find(':');
    std::string host = text.substr(0, colon);
    if (colon != std::string::npos) {
        portText = text.substr(colon + 1);
    }
    hostText = std::move(host);
}

bool SInetAddress::portTextFits() const {
    // The look-up reads a number as strtoul does: after blanks and a sign.
    std::string_view digits = portText;
    digits.remove_prefix(std::min(digits.find_first_not_of(" \t\n\v\f\r"), digits.size()));
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return true;
    }
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    return digits.size() < 5 || (digits.size() == 5 && digits <= "65535");
}

void SInetAddress::fromString(const std::string& text) {
    SInetAddress parts;
    parts.strFromString(text);
    ip = 0;
    port = 0;
    if (!parts.portTextFits()) {
        return;
    }

    asio::io_context service;
    asio::ip::tcp::resolver resolver(service);
    std::error_code error;
    for (const auto& result : resolver.resolve(parts.hostText, parts.portText,
                                               asio::ip::resolver_base::address_configured, error)) {
        if (result.endpoint().address().is_v4()) {
            ip = result.endpoint().address().to_v4().to_uint();
            port = result.endpoint().port();
            return;
        }
    }
}

std::string SInetAddress::toString() const {
    return ipToString() + ':' + std::to_string(port);
}

std::string SInetAddress::ipToString() const {
    return asio::ip::address_v4(ip).to_string();
}

} // namespace cdf
