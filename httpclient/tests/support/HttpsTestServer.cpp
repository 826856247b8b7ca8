/*
 * Runs the Python test server as a child process and exchanges files with it in a state folder:
 * faults, settings and hold releases are written for it, recorded requests and stored uploads are
 * read back. The constructor makes the folder and certificates, spawns the child and reads its
 * port from a pipe. Each early return leaves m_port at 0 and a reason in m_error, and the
 * destructor then cleans up just what was reached.
 */
#include "httpclienttest/HttpsTestServer.h"

#include "httpclienttest/TestCertificateAuthority.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VtHttpTest {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readWhole(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text goes to a neighbour file that is then renamed over the target. The server may read at
// any moment and so finds either the old content or the complete new one, never half of it.
void writeAtomically(std::filesystem::path const& path, std::string const& text) {
    std::filesystem::path const part = path.string() + ".part";
    {
        // The inner block closes the stream, and thereby flushes it, before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::filesystem::rename(part, path);
}

// Comparing the sizes first keeps std::equal from running past the end of b. The casts are needed
// because tolower is undefined for negative char values.
bool sameName(std::string const& a, std::string const& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::filesystem::path httpsTestServerScript() {
    return VT_HTTPS_TEST_SERVER_SCRIPT;
}

std::string jsonQuoted(std::string const& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string randomBytes(size_t count, unsigned seed) {
    // The standard fixes this generator's sequence, so a seed gives the same bytes with every
    // library.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string RecordedRequest::header(std::string const& name) const {
    for (auto const& [key, value] : headers)
        if (sameName(key, name))
            return value;
    return {};
}

HttpsTestServer::HttpsTestServer(Options options) {
    char const* base = std::getenv("VT_TEST_TMP");
    std::filesystem::path root = base && *base ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = (root / "https-server-XXXXXX").string();
    // mkdtemp fills in the X's in place. m_folder is set only after it succeeds, because the
    // destructor deletes whatever folder m_folder names.
    if (!::mkdtemp(pattern.data())) {
        m_error = "cannot make the server's folder";
        return;
    }
    m_folder = pattern;
    TestCertificateAuthority const authority(m_folder / "ca");
    if (!authority.ok()) {
        m_error = authority.error();
        return;
    }
    std::filesystem::create_directories(stateFolder());

    std::vector<std::string> words{
        "python3",
        httpsTestServerScript().string(),
        "--cert",
        (options.untrustedCertificate ? authority.untrustedCertificate() : authority.serverCertificate())
            .string(),
        "--key",
        (options.untrustedCertificate ? authority.untrustedKey() : authority.serverKey()).string(),
        "--state",
        stateFolder().string()};
    for (auto const& module : options.handlerModules) {
        words.push_back("--handlers");
        words.push_back(module.string());
    }
    // The pointers lead into the strings of words, so words must stay unchanged until the spawn;
    // the closing nullptr marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // pipeEnds brings the child's output here, for the port line; lifeline becomes its standard
    // input and carries no data.
    int pipeEnds[2];
    int lifeline[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        m_error = "cannot make a pipe";
        return;
    }
    // O_CLOEXEC matters most here: a child that inherited the write end of its own standard input
    // would never see it end. The copies that dup2 makes on 0 and 1 do stay open in the child.
    if (::pipe2(lifeline, O_CLOEXEC) != 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        m_error = "cannot make a pipe";
        return;
    }
    // The server reads its standard input to the end: it ends with this process, even after a crash.
    m_lifeline = lifeline[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, lifeline[0], 0);
    int const spawned = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    ::close(lifeline[0]);
    // posix_spawnp returns the error number itself. On failure the pid is unspecified, so it is
    // reset lest the destructor signal some other process.
    if (spawned != 0) {
        m_pid = -1;
        ::close(pipeEnds[0]);
        m_error = "cannot start python3";
        return;
    }
    // The server prints its port once it listens.
    std::string line;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    // The line may arrive in pieces, so reading goes on until the newline. Each poll waits up to
    // 30 seconds; since this process has closed its write end, a child that dies early ends the
    // loop through a read of 0.
    while (line.find('\n') == std::string::npos && ::poll(&wait, 1, 30000) > 0) {
        char buffer[64];
        ssize_t const got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (line.rfind("PORT ", 0) != 0) {
        m_error = "the test server did not start: " + line;
        return;
    }
    // Skips the five characters of "PORT ", so "PORT 40123" gives 40123.
    m_port = std::atoi(line.c_str() + 5);

    char const* previous = std::getenv("VT_EXTRA_CA_FILE");
    // Remembers whether the variable existed at all, since unset and empty must be restored
    // differently.
    m_hadCaFile = previous != nullptr;
    m_previousCaFile = previous ? previous : "";
    ::setenv("VT_EXTRA_CA_FILE", caFile().c_str(), 1);
}

HttpsTestServer::~HttpsTestServer() {
    if (m_lifeline >= 0)
        ::close(m_lifeline);
    // Waiting for the child to end comes before the folder is removed, so that it cannot write
    // into it meanwhile; it also leaves no zombie.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // The variable was changed only if the server started. Servers with nested lifetimes put each
    // other's values back in reverse order.
    if (m_port > 0) {
        if (m_hadCaFile)
            ::setenv("VT_EXTRA_CA_FILE", m_previousCaFile.c_str(), 1);
        else
            ::unsetenv("VT_EXTRA_CA_FILE");
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ignored);
}

std::filesystem::path HttpsTestServer::caFile() const {
    return m_folder / "ca" / "ca.pem";
}

// Replaces the whole list, so an empty vector writes "[]" and clears earlier faults. Optional
// parts are written only when set; body and contentType go along only with a status.
void HttpsTestServer::setFaults(std::vector<Fault> const& faults) {
    std::string json = "[";
    for (Fault const& f : faults) {
        if (json.size() > 1)
            json += ",";
        json += "{\"path\":" + jsonQuoted(f.path);
        if (!f.method.empty())
            json += ",\"method\":" + jsonQuoted(f.method);
        if (f.status)
            json += ",\"status\":" + std::to_string(*f.status) + ",\"body\":" + jsonQuoted(f.body) +
                    ",\"contentType\":" + jsonQuoted(f.contentType);
        if (f.closeWithoutAnswer)
            json += ",\"closeWithoutAnswer\":true";
        if (f.cutAtByte)
            json += ",\"cutAtByte\":" + std::to_string(*f.cutAtByte);
        if (!f.hold.empty())
            json += ",\"hold\":" + jsonQuoted(f.hold);
        json += ",\"times\":" + std::to_string(f.times) + ",\"skip\":" + std::to_string(f.skip) + "}";
    }
    writeAtomically(stateFolder() / "faults.json", json + "]");
}

void HttpsTestServer::releaseHold(std::string const& hold) {
    writeAtomically(stateFolder() / hold, "released\n");
}

bool HttpsTestServer::heldClientLeft(std::string const& hold) const {
    // With an error code, a failed lookup counts as not left instead of throwing, which suits
    // callers that poll.
    std::error_code none;
    return std::filesystem::exists(stateFolder() / (hold + ".left"), none);
}

void HttpsTestServer::setSettings(std::vector<std::pair<std::string, std::string>> const& settings) {
    std::string json = "{";
    for (auto const& [key, value] : settings) {
        if (json.size() > 1)
            json += ",";
        json += jsonQuoted(key) + ":" + jsonQuoted(value);
    }
    writeAtomically(stateFolder() / "settings.json", json + "}");
}

std::vector<RecordedRequest> HttpsTestServer::requests() const {
    std::vector<std::filesystem::path> metas;
    std::error_code error;
    // Before the folder exists the iterator is simply at its end, so polling early yields an empty
    // list.
    for (auto const& entry : std::filesystem::directory_iterator(stateFolder() / "requests", error))
        if (entry.path().extension() == ".meta")
            metas.push_back(entry.path());
    // Directory order is unspecified; the order of arrival comes from sorting the file names.
    std::sort(metas.begin(), metas.end());
    std::vector<RecordedRequest> out;
    for (auto const& meta : metas) {
        RecordedRequest request;
        std::istringstream lines(readWhole(meta));
        std::string line;
        // The first line holds method and target, such as "PUT /echo?x=1"; each further line is
        // one header.
        std::getline(lines, line);
        auto const space = line.find(' ');
        request.method = line.substr(0, space);
        request.target = space == std::string::npos ? "" : line.substr(space + 1);
        while (std::getline(lines, line)) {
            // Splits at the first ": ", so a value may contain colons itself.
            auto const colon = line.find(": ");
            if (colon == std::string::npos)
                continue;
            std::string name = line.substr(0, colon);
            std::string value = line.substr(colon + 2);
            // This entry is the recorder's own note of the body's size, so it goes into bodyLength
            // and not among the headers.
            if (name == "X-Test-Body-Length")
                request.bodyLength = std::stoull(value);
            else
                request.headers.emplace_back(std::move(name), std::move(value));
        }
        std::filesystem::path body = meta;
        body.replace_extension(".body");
        request.body = readWhole(body);
        out.push_back(std::move(request));
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> HttpsTestServer::uploads() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code error;
    // Each session is one .bin file whose stem is the session id; sorting makes the result
    // independent of directory order.
    for (auto const& entry : std::filesystem::directory_iterator(stateFolder() / "uploads", error))
        if (entry.path().extension() == ".bin")
            out.emplace_back(entry.path().stem().string(), readWhole(entry.path()));
    std::sort(out.begin(), out.end());
    return out;
}

// Binds to port 0 so that the system picks a free port, reads the number back and closes the
// socket without ever listening. Returns 0 if a step fails.
int HttpsTestServer::unusedPort() {
    int const s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (s >= 0)
        ::close(s);
    return port;
}

} // namespace VtHttpTest
