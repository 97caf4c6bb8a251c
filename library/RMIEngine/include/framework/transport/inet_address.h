#pragma once

#include <cstdint>
#include <string>

namespace cdf {

// An IPv4 address and a port; or the two texts of "host:port", for a connector to look up.
struct SInetAddress {
    SInetAddress() = default;
    // Copies the numbers only.
    SInetAddress(const SInetAddress& other) : ip(other.ip), port(other.port) {}
    SInetAddress& operator=(const SInetAddress&) = default;
    explicit SInetAddress(const std::string& text) { fromString(text); }

    // Sets the two texts, split at the first colon. Without one the port text stays.
    void strFromString(const std::string& text);
    // Sets the two numbers by a look-up that blocks; both are 0 if it finds no IPv4 address.
    void fromString(const std::string& text);

    std::string toString() const;
    std::string ipToString() const;
    std::string getIpStr() const { return hostText; }
    std::string getPortStr() const { return portText; }
    // False when the port text is a number past 65535, which a look-up would cut to its low 16 bits.
    // A text that is no number is a service name, for the look-up to find or not.
    bool portTextFits() const;

    bool operator==(const SInetAddress&) const = default;
    // The texts take no part in the order.
    bool operator<(const SInetAddress& other) const {
        return ip != other.ip ? ip < other.ip : port < other.port;
    }

    // In host byte order.
    std::uint32_t ip = 0;
    std::uint16_t port = 0;
    std::string hostText;
    std::string portText;
};

} // namespace cdf
