// Showing a file in the file manager, against a file manager of the test's own on the private session
// bus that records what it was asked to show.
#include "zonecommon/platform/WorkspaceAdditions.h"

#include "support/PrivateSessionBus.h"
#include "support/ZonecommonDisplay.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <gtest/gtest.h>

namespace Zonecommon {
namespace {

// Answers one call, ShowItems with two arguments, and keeps both arguments for the test to
// compare. Qt passes it the messages sent to the object path it is registered on.
class FileManager : public QDBusVirtualObject {
public:
    QStringList shown;
    // Starts as text that differs from the expected empty id, so the later check proves that an
    // empty id arrived and not that nothing was written.
    QString startupId = QStringLiteral("unset");

    bool handleMessage(QDBusMessage const& message, QDBusConnection const& connection) override {
        // Returning false makes QtDBus answer the caller with an error, so a call of another shape
        // never reaches the recorded fields.
        if (message.member() != QStringLiteral("ShowItems") || message.arguments().size() != 2)
            return false;
        shown = message.arguments().at(0).toStringList();
        startupId = message.arguments().at(1).toString();
        connection.send(message.createReply());
        return true;
    }
    QString introspect(QString const&) const override { return {}; }
};

TEST(WorkspaceAdditionsTest, ShowsAnExistingFileInTheFileManager) {
    ZC_REQUIRE_DISPLAY();
    auto& bus = ZonecommonTest::PrivateSessionBus::shared();
    if (!bus.running())
        GTEST_SKIP() << "no private session bus: " << bus.why();
    // A named connection of its own, so the file manager is a separate peer on the bus and can be
    // dropped by that name at the end.
    QDBusConnection service =
        QDBusConnection::connectToBus(QString::fromStdString(bus.address()), QStringLiteral("filemanager"));
    ASSERT_TRUE(service.isConnected());
    FileManager fileManager;
    ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    QString const home = QString::fromStdString(bus.folder()) + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(home));
    QFile file(home + QStringLiteral("/recording one.mov"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QByteArray const previousHome = qgetenv("HOME");
    // The "~/" cases below are resolved against this folder, where the file was just made.
    qputenv("HOME", home.toUtf8());

    struct Case {
        QString path;
        bool asked;
    };
    // The last row would find the existing file if "~nobody" were replaced by HOME, so its false
    // shows that only a bare "~" stands for it.
    for (auto const& c : std::vector<Case>{{QStringLiteral("~/recording one.mov"), true},
                                           {home + QStringLiteral("/recording one.mov"), true},
                                           {QStringLiteral("~/missing.mov"), false},
                                           {QStringLiteral("~nobody/recording one.mov"), false}}) {
        // Without this, the second row could pass on the list left by the first, since both expect
        // the same URL.
        fileManager.shown.clear();
        EXPECT_EQ(WorkspaceAdditions::revealInFinderWithPath(c.path), c.asked) << c.path.toStdString();
        if (c.asked) {
            // The macro keeps the event loop running while it compares, which lets the call reach
            // the handler on this thread.
            QTRY_COMPARE(
                fileManager.shown,
                QStringList{QUrl::fromLocalFile(home + QStringLiteral("/recording one.mov")).toString()});
            EXPECT_EQ(fileManager.startupId, QString());
        } else {
            // An absence cannot be awaited, so the loop runs for 100 ms to give an unwanted call
            // time to arrive.
            QTest::qWait(100);
            EXPECT_TRUE(fileManager.shown.isEmpty()) << c.path.toStdString();
        }
    }
    qputenv("HOME", previousHome);
    service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("filemanager"));
}

TEST(WorkspaceAdditionsTest, TheDesktopQuestionsThatHaveFixedAnswers) {
    EXPECT_TRUE(OSHelpers::runningOnLion());
    EXPECT_FALSE(WorkspaceAdditions::versionOfActiveApplication().has_value());
}

} // namespace
} // namespace Zonecommon
