#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace VtCrashReportTest {

namespace {

void sendAll(int connection, std::string const& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t const sent = ::send(connection, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        done += static_cast<size_t>(sent);
    }
}

std::string response(int status, std::string const& extraHeaders, std::string const& body) {
    return "HTTP/1.1 " + std::to_string(status) + " Answer\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

LoopbackServer::LoopbackServer() {
    m_listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listening < 0 || ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listening, 8) != 0 ||
        ::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error(std::string("the loopback server cannot listen: ") + std::strerror(errno));
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    m_stopping = true;
    ::shutdown(m_listening, SHUT_RDWR);
    m_thread.join();
    ::close(m_listening);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard guard(m_lock);
    return m_requests;
}

void LoopbackServer::serve() {
    while (!m_stopping) {
        pollfd waiting{m_listening, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        int const connection = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        ++m_connections;
        answer(connection);
        ::close(connection);
    }
}

void LoopbackServer::answer(int connection) {
    std::string received;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    char buffer[4096];
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && !m_stopping) {
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0)
            continue;
        ssize_t const count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0)
            return;
        received.append(buffer, static_cast<size_t>(count));
        if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
            std::string const headers = received.substr(0, headerEnd);
            for (size_t at = headers.find("\r\n"); at != std::string::npos; at = headers.find("\r\n", at + 2))
                if (::strncasecmp(headers.c_str() + at + 2, "Content-Length:", 15) == 0)
                    contentLength = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
        }
    }
    if (headerEnd == std::string::npos)
        return;
    Request request;
    std::string const requestLine = received.substr(0, received.find("\r\n"));
    size_t const space = requestLine.find(' ');
    request.method = requestLine.substr(0, space);
    request.target = requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1);
    request.headers = received.substr(0, headerEnd);
    request.body = received.substr(headerEnd + 4, contentLength);
    std::string location;
    {
        std::lock_guard guard(m_lock);
        m_requests.push_back(request);
        location = m_location;
    }
    if (location.empty())
        location = "http://127.0.0.1:" + std::to_string(m_port) + postPath();
    if (request.method == "GET") {
        if (m_redirect)
            sendAll(connection, response(302, "Location: " + location + "\r\n", ""));
        else
            sendAll(connection, response(m_postStatus, "", "no redirect here"));
        return;
    }
    switch (m_postAnswer.load()) {
    case PostAnswer::Status:
        sendAll(connection, response(m_postStatus, "", "thank you"));
        return;
    case PostAnswer::Close:
        return;
    case PostAnswer::Silence: {
        auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(m_silenceSeconds.load());
        while (std::chrono::steady_clock::now() < until && !m_stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return;
    }
    }
}

} // namespace VtCrashReportTest
