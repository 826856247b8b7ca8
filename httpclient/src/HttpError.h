// A request that got no HTTP answer: its code is the one the sharing clients show errors by (the
// platform's URL-loading codes: -1202 an untrusted server certificate, -1009 no connection, ...), with
// libcurl's own message and the address. An HTTP status, even 500, is an answer, not an HttpError.
#pragma once

#include <stdexcept>
#include <string>

namespace VtHttp {

class HttpError : public std::runtime_error {
public:
    static constexpr int kCancelled = -999;
    static constexpr int kUnknown = -1000;
    static constexpr int kUnsupportedUrl = -1002;
    static constexpr int kTimedOut = -1001;
    static constexpr int kConnectionLost = -1005;
    static constexpr int kNotConnected = -1009;
    static constexpr int kSecureConnectionFailed = -1200;
    static constexpr int kUntrustedCertificate = -1202;
    static constexpr int kFileUnreadable = -3000;

    HttpError(int code, std::string const& message) : std::runtime_error(message), m_code(code) {}

    int code() const { return m_code; }
    // Whether asking the server again may help: a dropped connection, a time-out, no connection.
    bool isTransient() const {
        return m_code == kConnectionLost || m_code == kTimedOut || m_code == kNotConnected;
    }

private:
    int m_code;
};

} // namespace VtHttp
