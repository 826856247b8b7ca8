#include "qt/sharevale/SharevaleTestServer.h"

#include "editor/SharevaleCommunicator/SharevaleCommunicator.h"
#include "editor/qt/application/UserDefaults.h"
#include "fixtures/MediaFixtures.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace VtSharevaleTest {

void privateEnvironment() {
    VtEditorCocoaTest::useProgramHome();
    VtEditorCocoaTest::qtApplication();
}

namespace {

std::string svReadFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

SharevaleServer::SharevaleServer(bool untrusted)
    : server(VtHttpTest::HttpsTestServer::Options{{VT_SHAREVALE_ROUTES}, untrusted}) {
    set("apiKey", apiKey);
    set("secretKey", secretKey);
    VtEditor::UserDefaults& defaults = VtEditor::UserDefaults::standard();
    defaults.setObject(KryRemoteSdk::SharevaleCommunicator::apiKeyDefault, QString(apiKey));
    defaults.setObject(KryRemoteSdk::SharevaleCommunicator::secretKeyDefault, QString(secretKey));
    QJsonObject user{{"password", QString::fromUtf8(password)}, {"userName", "ann"}};
    set("users", QJsonDocument(QJsonObject{{email, user}}).toJson(QJsonDocument::Compact).toStdString());
    VtEditor::UserDefaults::standard().setObject(
        "SV_API", QString("127.0.0.1:%1/api/")
                      .arg(started() ? server.port() : VtHttpTest::HttpsTestServer::unusedPort()));
}

SharevaleServer::~SharevaleServer() {
    VtEditor::UserDefaults& defaults = VtEditor::UserDefaults::standard();
    defaults.removeObject("SV_API");
    defaults.removeObject(KryRemoteSdk::SharevaleCommunicator::apiKeyDefault);
    defaults.removeObject(KryRemoteSdk::SharevaleCommunicator::secretKeyDefault);
}

void SharevaleServer::set(std::string const& key, std::string const& value) {
    m_settings[key] = value;
    server.setSettings({m_settings.begin(), m_settings.end()});
}

std::vector<std::string> SharevaleServer::calls() const {
    std::vector<std::string> names;
    for (auto const& request : server.requests())
        if (request.target.rfind("/api/", 0) == 0)
            names.push_back(request.target.substr(5));
    return names;
}

std::string SharevaleServer::uploadedFile(std::string const& name) const {
    QJsonDocument const listing = QJsonDocument::fromJson(
        QByteArray::fromStdString(svReadFile(server.stateFolder() / "sharevale-files.json")));
    QJsonObject const files = listing.object();
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it.value().toObject().value("name").toString().toStdString() == name)
            for (auto const& [session, bytes] : server.uploads())
                if (session == it.key().toStdString())
                    return bytes;
    return {};
}

std::vector<std::string> SharevaleServer::sessionNames() const {
    std::vector<std::string> names;
    QJsonDocument const listing = QJsonDocument::fromJson(
        QByteArray::fromStdString(svReadFile(server.stateFolder() / "sharevale-files.json")));
    QJsonObject const files = listing.object();
    for (auto it = files.begin(); it != files.end(); ++it)
        names.push_back(it.value().toObject().value("name").toString().toStdString());
    return names;
}

AlertCatcher::AlertCatcher() : m_timer(std::make_unique<QTimer>()) {
    m_timer->setInterval(10);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box && box->isVisible() && !box->buttons().isEmpty() && !box->property("caught").toBool()) {
                box->setProperty("caught", true);
                alerts.push_back({box->objectName(), box->text(), box->informativeText()});
                QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
                return;
            }
    });
    m_timer->start();
}

} // namespace VtSharevaleTest
