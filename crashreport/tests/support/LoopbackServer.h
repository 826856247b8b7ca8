// A small HTTP server on 127.0.0.1 that stands in for the crash-report service: it answers a GET with
// a redirect to its own POST path and records every request. What it does with the POST is chosen per
// test: answer with a status, close the connection without an answer, or say nothing for a while.
// Serves one connection at a time on a thread of its own; read the records after the client is done.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace VtCrashReportTest {

class LoopbackServer {
public:
    enum class PostAnswer { Status, Close, Silence };

    struct Request {
        std::string method;
        std::string target; // path and query
        std::string headers;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();

    // The GET's answer: a 302 to postPath() when true, else the post status with a small page.
    void setRedirect(bool redirect) { m_redirect = redirect; }
    void setPostAnswer(PostAnswer answer, int status = 200) {
        m_postAnswer = answer;
        m_postStatus = status;
    }
    // The redirect's Location instead of this server's own POST path (empty for that).
    void setLocation(std::string location) {
        std::lock_guard guard(m_lock);
        m_location = std::move(location);
    }
    // How long a silent server keeps the connection open before closing it.
    void setSilenceSeconds(int seconds) { m_silenceSeconds = seconds; }

    int port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    static std::string postPath() { return "/collect/crash"; }

    std::vector<Request> requests() const;
    // Every connection taken, also those that sent no HTTP request.
    int connections() const { return m_connections; }

private:
    void serve();
    void answer(int connection);

    int m_listening = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_redirect{true};
    std::atomic<PostAnswer> m_postAnswer{PostAnswer::Status};
    std::atomic<int> m_postStatus{200};
    std::atomic<int> m_silenceSeconds{20};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::string m_location;
    std::thread m_thread;
};

} // namespace VtCrashReportTest
