// The loopback HTTPS server of the sharing clients' tests (https_test_server.py under python3), with
// its own test CA. The constructor makes the certificates, starts the server and waits until it
// listens; the destructor stops it and removes its folder. While it lives, VT_EXTRA_CA_FILE names
// its CA in this process (pass caFile() on to a program the test starts).
//
// A road adds its routes with a handler module (a python file with register(server), see the
// script); faults and settings are files the server reads before every request, so a test sets them
// before it acts. Main test thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace VtHttpTest {

// One way the server misbehaves, for requests whose path starts with `path` (and of `method`, when
// given). Answers with `status` and `body`, or closes the connection without an answer, `times`
// times (-1: always) after letting `skip` such requests through. `cutAtByte` drops the connection of
// an upload chunk once the session holds that many bytes (once), keeping what arrived. `hold` keeps
// the answer (of an upload chunk: once its bytes are stored) until releaseHold(hold); the request is
// recorded before it waits.
struct Fault {
    std::string method;
    std::string path;
    std::optional<int> status;
    std::string body;
    std::string contentType = "text/plain";
    bool closeWithoutAnswer = false;
    int times = 1;
    int skip = 0;
    std::optional<std::uint64_t> cutAtByte;
    std::string hold;
};

struct RecordedRequest {
    std::string method;
    std::string target; // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body; // empty for upload chunks
    std::uint64_t bodyLength = 0;

    // The first header of that name (case-insensitive), or "".
    std::string header(std::string const& name) const;
};

class HttpsTestServer {
public:
    struct Options {
        std::vector<std::filesystem::path> handlerModules;
        // Serve a certificate no CA the client knows signed.
        bool untrustedCertificate = false;
    };

    HttpsTestServer() : HttpsTestServer(Options{}) {}
    explicit HttpsTestServer(Options options);
    ~HttpsTestServer();
    HttpsTestServer(HttpsTestServer const&) = delete;
    HttpsTestServer& operator=(HttpsTestServer const&) = delete;

    // Whether it listens; else error() says why (tests skip or fail with it).
    bool started() const { return m_port > 0; }
    std::string const& error() const { return m_error; }

    int port() const { return m_port; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(m_port); }
    std::filesystem::path caFile() const;
    std::filesystem::path stateFolder() const { return m_folder / "state"; }

    void setFaults(std::vector<Fault> const& faults);
    // settings.json: a flat object of strings that a road's handlers read.
    void setSettings(std::vector<std::pair<std::string, std::string>> const& settings);

    // Lets the requests the hold keeps waiting go on.
    void releaseHold(std::string const& hold);
    // Whether a client the hold kept waiting went away before the release.
    bool heldClientLeft(std::string const& hold) const;

    // Every request so far, in the order they came.
    std::vector<RecordedRequest> requests() const;
    // The bytes each upload session holds, by session id.
    std::vector<std::pair<std::string, std::string>> uploads() const;

    // A number not listened on, for "no server" cases.
    static int unusedPort();

private:
    std::filesystem::path m_folder;
    std::string m_error;
    std::string m_previousCaFile;
    bool m_hadCaFile = false;
    pid_t m_pid = -1;
    int m_port = 0;
    int m_lifeline = -1;
};

// The script and the python interpreter the server runs with.
std::filesystem::path httpsTestServerScript();

// A JSON string literal of the text.
std::string jsonQuoted(std::string const& text);

// Bytes that do not repeat, the same for the same seed: what the upload tests send.
std::string randomBytes(size_t count, unsigned seed);

} // namespace VtHttpTest
