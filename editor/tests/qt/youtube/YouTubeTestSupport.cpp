/*
 * Shared helpers for the YouTube tests: they prepare the application, point the uploader's
 * settings at a test server or another address, and answer message boxes. The addresses travel
 * through the UserDefaults keys YT_API and YT_DEVELOPER_KEY, which the helper objects set when
 * made and remove when destroyed.
 */
#include "YouTubeTestSupport.h"

#include "editor/qt/application/UserDefaults.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <fstream>

namespace VtYouTubeTest {

// The home is chosen first, so an application first created here already starts with it.
void usePrivateHome() {
    VtEditorCocoaTest::useProgramHome();
    VtEditorCocoaTest::qtApplication();
}

bool waitFor(std::function<bool()> const& condition, std::chrono::milliseconds limit) {
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

AlertRecorder::AlertRecorder(char const* objectName) : m_name(objectName) {
    // Polls every 10 ms, so it needs a running event loop, such as the one a modal box runs.
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->objectName() != QString::fromStdString(m_name))
                continue;
            // Recorded before the click, which may close the box and let the waiting test go on.
            Alert seen{box->text(), box->informativeText(), {}};
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            m_alerts.push_back(seen);
            if (!box->buttons().isEmpty())
                box->buttons().first()->click();
        }
    });
    m_timer.start(10);
}

// The base class is constructed first, so baseUrl() can be read here.
YouTubeTestServer::YouTubeTestServer(bool untrusted)
    : HttpsTestServer(Options{{VT_YOUTUBE_TEST_SERVER}, untrusted}) {
    VtEditor::UserDefaults::standard().setObject("YT_API", QString::fromStdString(baseUrl()));
    VtEditor::UserDefaults::standard().setObject("YT_DEVELOPER_KEY", QString(developerKey));
    setSettings({});
}

YouTubeTestServer::~YouTubeTestServer() {
    VtEditor::UserDefaults::standard().removeObject("YT_API");
    VtEditor::UserDefaults::standard().removeObject("YT_DEVELOPER_KEY");
}

// The key is added to every set of settings, even an empty one.
void YouTubeTestServer::setSettings(std::vector<std::pair<std::string, std::string>> settings) {
    settings.emplace_back("developerKey", developerKey);
    HttpsTestServer::setSettings(settings);
}

ScopedApiAddress::ScopedApiAddress(std::string const& address) {
    VtEditor::UserDefaults::standard().setObject("YT_API", QString::fromStdString(address));
}

// Removes the key; an address set earlier does not come back.
ScopedApiAddress::~ScopedApiAddress() {
    VtEditor::UserDefaults::standard().removeObject("YT_API");
}

QVariantMap profile(QString const& user, QString const& password) {
    return {{"username", user},   {"password", password},    {"title", "Lesson 1.mp4"},
            {"storePass", false}, {"tags", "screen, howto"}, {"description", "A short lesson"},
            {"privacy", 0}};
}

// The temporary stream closes at the end of its statement, so the file is complete once the
// constructor returns.
ScratchFile::ScratchFile(std::string const& name, std::string const& content)
    : path(folder.path() / name), bytes(content) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace VtYouTubeTest
