// The tests' own SHA-256 over OpenSSL, so that a report's signature is checked against a reckoning of
// its own rather than the library's.
#pragma once

#include <cstdio>
#include <openssl/evp.h>
#include <string>

namespace VtCrashReportTest {

inline std::string sha256(std::string const& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    char hex[3];
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        text += hex;
    }
    return text;
}

} // namespace VtCrashReportTest
