// A certificate authority made for one test with the openssl program: its CA certificate (what
// VT_EXTRA_CA_FILE names), a server certificate it signed for 127.0.0.1 and localhost, and a second,
// self-signed certificate for the same names that no client trusts. The files live in the folder
// given, which the caller owns.
#pragma once

#include <filesystem>
#include <string>

namespace VtHttpTest {

class TestCertificateAuthority {
public:
    // Makes the keys and certificates; ok() tells whether openssl could.
    explicit TestCertificateAuthority(std::filesystem::path folder);

    bool ok() const { return m_ok; }
    std::string const& error() const { return m_error; }

    std::filesystem::path caFile() const { return m_folder / "ca.pem"; }
    std::filesystem::path serverCertificate() const { return m_folder / "server.pem"; }
    std::filesystem::path serverKey() const { return m_folder / "server.key"; }
    std::filesystem::path untrustedCertificate() const { return m_folder / "untrusted.pem"; }
    std::filesystem::path untrustedKey() const { return m_folder / "untrusted.key"; }

private:
    std::filesystem::path m_folder;
    bool m_ok = false;
    std::string m_error;
};

// Runs a program with its arguments, output to /dev/null; its exit status, or -1 when it did not run.
int runQuietly(std::initializer_list<std::string> arguments);

} // namespace VtHttpTest
