// Serves arbitrary bytes as the raw answer of the crash-report address to the sender's first request:
// a server on 127.0.0.1 of this process writes them back to the GET and closes the connection, and
// the status and redirect URL libcurl makes of them go to the sender's choice of the POST target. A
// target must come only from a 3xx answer and be an http or https address with a host, read here
// without libcurl's parser. The request goes to this server alone: no redirect is followed, no proxy
// is asked.
#include "crashreport/CrashReportSender.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr long kTimeoutSeconds = 2;
constexpr int kReadWaitMs = 1000;

// Answers each connection with the bytes of the input under way: reads the request's head, writes the
// bytes, closes. Lives as long as the process.
class AnswerServer {
public:
    AnswerServer() {
        m_listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listening < 0 ||
            ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listening, 8) != 0 ||
            ::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error(std::string("the answer server cannot listen: ") + std::strerror(errno));
        m_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) +
                "/redirect.asp?target=crashreport";
        std::thread([this] { serve(); }).detach();
    }

    std::string const& url() const { return m_url; }

    void setAnswer(std::string answer) {
        std::lock_guard guard(m_lock);
        m_answer = std::move(answer);
    }

private:
    void serve() {
        for (;;) {
            int const connection = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            answer(connection);
            ::close(connection);
        }
    }

    void answer(int connection) {
        std::string received;
        char buffer[4096];
        while (received.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, kReadWaitMs) <= 0)
                return;
            ssize_t const count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                return;
            received.append(buffer, static_cast<std::size_t>(count));
        }
        std::string answer;
        {
            std::lock_guard guard(m_lock);
            answer = m_answer;
        }
        std::size_t done = 0;
        while (done < answer.size()) {
            ssize_t const sent = ::send(connection, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            done += static_cast<std::size_t>(sent);
        }
        ::shutdown(connection, SHUT_WR);
        // Lets the client read to the end before the connection goes, so that it is not reset.
        pollfd closed{connection, POLLIN, 0};
        while (::poll(&closed, 1, kReadWaitMs) > 0 && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
    }

    int m_listening = -1;
    std::string m_url;
    std::mutex m_lock;
    std::string m_answer;
};

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Whether the text is an http or https address whose authority names a host: "http://" or "https://",
// then the authority up to the path, the query or the fragment, whose host (after any user part, before
// any port) is not empty.
bool isHttpWithHost(std::string_view target) {
    std::string_view rest;
    if (startsWith(target, "http://"))
        rest = target.substr(7);
    else if (startsWith(target, "https://"))
        rest = target.substr(8);
    else
        return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::size_t const user = authority.rfind('@');
    if (user != std::string_view::npos)
        authority.remove_prefix(user + 1);
    if (startsWith(authority, "[")) {
        std::size_t const end = authority.find(']');
        return end != std::string_view::npos && end > 1;
    }
    return !authority.empty() && authority.front() != ':';
}

// The server of every input, started with the first.
AnswerServer& answerServer() {
    // A proxy from the environment would take the request off this machine.
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
    static AnswerServer server;
    return server;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static AnswerServer& server = answerServer();
    server.setAnswer(std::string(reinterpret_cast<char const*>(data), size));
    VtCrashReport::CrashReportSender::AddressAnswer const answer =
        VtCrashReport::CrashReportSender::askAddress(server.url(), kTimeoutSeconds);
    std::optional<std::string> const target = VtCrashReport::CrashReportSender::postTarget(
        answer.status, answer.redirectUrl ? answer.redirectUrl->c_str() : nullptr);
    if (!target)
        return 0;
    if (answer.status < 300 || answer.status >= 400 || !isHttpWithHost(*target))
        __builtin_trap();
    return 0;
}
