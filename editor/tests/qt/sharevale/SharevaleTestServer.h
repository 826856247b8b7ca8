// What the sharing client's tests share: the loopback HTTPS server with the sharing service's routes,
// set up with test keys (set in the key defaults too), a signed-up user and the API address default
// pointing at it; and
// a catcher that answers the modal alerts the client shows, keeping their texts. Main thread only.
#pragma once

#include "httpclienttest/HttpsTestServer.h"

#include <QString>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtSharevaleTest {

// Private settings and runtime folders for the program, made once, and the Qt application.
void privateEnvironment();

// Points the API address default at itself and sets the key defaults to its keys while it lives; the
// settings folders are the caller's.
class SharevaleServer {
public:
    explicit SharevaleServer(bool untrusted = false);
    ~SharevaleServer();

    bool started() const { return server.started(); }
    // Adds to the service's settings (JSON texts for its tables) and writes them.
    void set(std::string const& key, std::string const& value);
    // Calls the service received, by name, in order.
    std::vector<std::string> calls() const;
    // The bytes of the uploaded file of that name; empty when none came.
    std::string uploadedFile(std::string const& name) const;
    // The names of the files an upload session was opened for, in no particular order.
    std::vector<std::string> sessionNames() const;

    static constexpr char const* email = "ann@example.com";
    static constexpr char const* password = "p\u00e4ss word";
    static constexpr char const* apiKey = "0d4b7f6e-2c1a-4e8b-9f3d-5a6c7b8e9f01";
    static constexpr char const* secretKey = "5e3a9c17-84b2-4f0d-a6e1-c9b7d2f40a38";

    VtHttpTest::HttpsTestServer server;

private:
    std::map<std::string, std::string> m_settings;
};

struct CaughtAlert {
    QString name;
    QString title;
    QString message;
};

// Answers every modal alert that comes up while it lives with its first button.
class AlertCatcher {
public:
    AlertCatcher();
    std::vector<CaughtAlert> alerts;

private:
    std::unique_ptr<QTimer> m_timer;
};

} // namespace VtSharevaleTest
