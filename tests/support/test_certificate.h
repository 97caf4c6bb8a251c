#pragma once

#include <string>

namespace support {

// A self-signed certificate and its private key, in PEM, made afresh for a test. It is valid for an hour
// and for the names of `subjectAltName`, such as "IP:127.0.0.1" or "DNS:example.invalid".
struct TestCertificate {
    std::string certificate;
    std::string key;

    static TestCertificate selfSigned(const std::string& subjectAltName);
};

} // namespace support
