// What the tests of the application object and its windows share: the program's one application
// object (a VeltranoZuApp on Qt's offscreen platform, with the defaults and support files in a folder
// of this run and the editor's factory installed), a small HTTP server on 127.0.0.1 that stands in
// for the maker's web site, and a wait for a modal alert.
#pragma once

#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "fixtures/MediaFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace AppObjectTest {

inline std::filesystem::path runFolder() {
    // Removed when the program exits.
    static VtMediaLibTest::ScratchFolder const folder;
    return folder.path();
}

inline VtEditor::VeltranoZuApp& app() {
    static VtEditor::VeltranoZuApp* const application = [] {
        ::setenv("XDG_CONFIG_HOME", (runFolder() / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (runFolder() / "data").c_str(), 1);
        ::setenv("HOME", (runFolder() / "home").c_str(), 1);
        std::filesystem::create_directories(runFolder() / "home" / "Downloads");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("QT_SCALE_FACTOR", "1", 1);
        // Offline unless a test names its own site.
        ::setenv("VELTRANO_WEB_HOST", "", 1);
        static int argc = 1;
        static char name[] = "VtAppObjectTests";
        static char* argv[] = {name, nullptr};
        auto* made = new VtEditor::VeltranoZuApp(argc, argv);
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        QApplication::setFont(font);
        if (!VtEditor::EditorObjectFactory::instance())
            VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
        return made;
    }();
    return *application;
}

// Sets the web host for the life of the object, then goes back offline.
class WebHost {
public:
    explicit WebHost(std::string const& host) { ::setenv("VELTRANO_WEB_HOST", host.c_str(), 1); }
    ~WebHost() { ::setenv("VELTRANO_WEB_HOST", "", 1); }
};

// Answers GET and HEAD of the paths it knows; anything else is a 404. One connection at a time.
class HttpServer {
public:
    struct Answer {
        int status = 200;
        std::string headers;
        std::string body;
        // A slow site: the body goes in this many pieces, one every 150 ms.
        int pieces = 1;
    };

    HttpServer() {
        m_listening = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_listening, 8);
        m_thread = std::thread([this] { serve(); });
    }
    ~HttpServer() {
        m_stopping = true;
        ::shutdown(m_listening, SHUT_RDWR);
        ::close(m_listening);
        m_thread.join();
    }

    void route(std::string const& path, Answer answer) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_routes[path] = std::move(answer);
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }

private:
    void serve() {
        while (!m_stopping) {
            int const connection = ::accept(m_listening, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t const got = ::recv(connection, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                request.append(buffer, std::size_t(got));
            }
            std::string const line = request.substr(0, request.find("\r\n"));
            std::string const method = line.substr(0, line.find(' '));
            std::string target = line.substr(method.size() + 1);
            target = target.substr(0, target.find(' '));
            Answer answer{404, "Content-Type: text/plain\r\n", "not here"};
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_requests.push_back(method + " " + target);
                std::string const path = target.substr(0, target.find('?'));
                if (auto const found = m_routes.find(path); found != m_routes.end())
                    answer = found->second;
            }
            std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\n" + answer.headers +
                                "Content-Length: " + std::to_string(answer.body.size()) +
                                "\r\nConnection: close\r\n\r\n";
            ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            if (method != "HEAD") {
                std::size_t const piece = answer.body.size() / std::size_t(std::max(answer.pieces, 1)) + 1;
                for (std::size_t at = 0; at < answer.body.size() && !m_stopping; at += piece) {
                    if (at > 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    std::size_t const length = std::min(piece, answer.body.size() - at);
                    if (::send(connection, answer.body.data() + at, length, MSG_NOSIGNAL) < 0)
                        break;
                }
            }
            ::close(connection);
        }
    }

    int m_listening = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_lock;
    std::map<std::string, Answer> m_routes;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// Once a modal alert is up, notes its texts and presses the button of that title.
struct AlertAnswer {
    QString text;
    QString informative;
    QStringList buttons;
    bool seen = false;
};

inline void answerAlert(AlertAnswer& answer, QString const& button) {
    QTimer::singleShot(0, [&answer, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerAlert(answer, button);
            return;
        }
        answer.seen = true;
        answer.text = box->text();
        answer.informative = box->informativeText();
        for (QAbstractButton* each : box->buttons())
            answer.buttons.push_back(each->text());
        for (QAbstractButton* each : box->buttons())
            if (each->text() == button)
                each->click();
    });
}

} // namespace AppObjectTest
