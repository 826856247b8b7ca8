// What the video-site tests share: a private home for the settings, the loopback HTTPS server with the
// video site's routes named as the API's address, a recorder that answers the error alerts as a user
// would (reading their texts, pressing Close), and a status handler that records what it hears.
// Main thread only.
#pragma once

#include "editor/YouTubeUploader/YouTubeUploader.h"
#include "fixtures/MediaFixtures.h"
#include "httpclienttest/HttpsTestServer.h"

#include <QString>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtYouTubeTest {

// HOME and the XDG folders in a folder of the program's own, made once.
void usePrivateHome();

// Processes events until the condition holds or the time passes; answers the condition.
bool waitFor(std::function<bool()> const& condition,
             std::chrono::milliseconds limit = std::chrono::seconds(60));

class AlertRecorder {
public:
    struct Alert {
        QString title;
        QString message;
        QStringList buttons;
    };
    // Answers every visible alert of that object name with its first button.
    explicit AlertRecorder(char const* objectName = VtEditor::kYouTubeErrorAlertName);
    std::vector<Alert> const& alerts() const { return m_alerts; }

private:
    QTimer m_timer;
    std::string m_name;
    std::vector<Alert> m_alerts;
};

struct RecordingStatusHandler : VtEditor::YouTubeStatusProtocol {
    void uploadTicketFinishedWithError(std::optional<VtEditor::YouTubeError> const& error) override {
        uploads.push_back(error);
    }
    void authenticationFinishedWithError(std::optional<VtEditor::YouTubeError> const& error) override {
        signIns.push_back(error);
    }
    std::vector<std::optional<VtEditor::YouTubeError>> uploads;
    std::vector<std::optional<VtEditor::YouTubeError>> signIns;
};

// The server with the video site's routes, named by "YT_API" while it lives; it asks for the test
// developer key, which "YT_DEVELOPER_KEY" holds while it lives.
class YouTubeTestServer : public VtHttpTest::HttpsTestServer {
public:
    explicit YouTubeTestServer(bool untrusted = false);
    ~YouTubeTestServer();
    // The server's settings, with the developer key it asks for kept among them.
    void setSettings(std::vector<std::pair<std::string, std::string>> settings);

    static constexpr char const* developerKey = "test_developer_key-4f9a1c";
};

// Points "YT_API" at an address (a server that is not there, for instance) while it lives.
class ScopedApiAddress {
public:
    explicit ScopedApiAddress(std::string const& address);
    ~ScopedApiAddress();
};

QVariantMap profile(QString const& user = "ann@example.com", QString const& password = "secret");

// A scratch file of the given bytes, removed with the object.
struct ScratchFile {
    ScratchFile(std::string const& name, std::string const& bytes);
    VtMediaLibTest::ScratchFolder folder;
    std::filesystem::path path;
    std::string bytes;
};

using VtHttpTest::randomBytes;

} // namespace VtYouTubeTest
