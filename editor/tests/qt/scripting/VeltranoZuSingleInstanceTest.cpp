// The scripting interface's calls that come while the main thread is in a stretch that does not return
// to the event loop (a project window being built), on a real private session bus: a read from a
// script is answered inside the stretch, even while another script's calls wait; a call that changes
// something waits for the event loop, and a read the same script sent after it waits with it,
// answered after it. A read answered while a real project window is built lists the projects
// without the one being opened.
#include "AppleScriptBusTestSupport.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "fixtures/MediaFixtures.h"
#include "support/XvfbServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QString const service = "org.veltrano.Veltrano";
QString const root = "/org/veltrano/Veltrano";

QDBusMessage projectsRead() {
    QDBusMessage read =
        QDBusMessage::createMethodCall(service, root, "org.freedesktop.DBus.Properties", "Get");
    read.setArguments({QString("org.veltrano.Veltrano.Application"), QString("projects")});
    return read;
}

// A call that changes the editor's state as far as the bus knows: an open, refused at once here since
// nothing is at the path.
QDBusMessage refusedOpen() {
    QDBusMessage open =
        QDBusMessage::createMethodCall(service, root, "org.veltrano.Veltrano.Documents", "OpenDocuments");
    open.setArguments({QStringList{"/nonexistent/Gone.vlproj"}});
    return open;
}

TEST(VeltranoZuSingleInstanceTest, AStretchAnswersReadsAndKeepsWhatChangesAndWhatCameAfterItForTheEventLoop) {
    VT_REQUIRE_SCRIPTING_BUS();
    QDBusConnection script = QDBusConnection::connectToBus(AppleScriptBusTest::busAddress(), "veltrano-kept");
    ASSERT_TRUE(script.isConnected());
    // One script asks for the open and then reads; the watchers say in which order the answers came.
    QStringList answered;
    QDBusPendingCallWatcher open(script.asyncCall(refusedOpen(), 60000));
    QDBusPendingCallWatcher readAfterOpen(script.asyncCall(projectsRead(), 60000));
    QObject::connect(&open, &QDBusPendingCallWatcher::finished, [&] { answered << "open"; });
    QObject::connect(&readAfterOpen, &QDBusPendingCallWatcher::finished, [&] { answered << "read"; });

    // Another script reads while the main thread stays in its stretch.
    QDBusMessage const read = AppleScriptBusTest::answerWithinAStretch(projectsRead());
    ASSERT_EQ(read.type(), QDBusMessage::ReplyMessage)
        << "the read was not answered while the stretch ran: " << read.errorMessage().toStdString();
    EXPECT_FALSE(open.isFinished()) << "the open was answered inside the stretch";
    EXPECT_FALSE(readAfterOpen.isFinished()) << "a read sent after the open was answered before it";

    QEventLoop loop;
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    QObject::connect(&readAfterOpen, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!readAfterOpen.isFinished())
        loop.exec();
    ASSERT_TRUE(readAfterOpen.isFinished()) << "the calls kept for the event loop were not answered";
    EXPECT_EQ(answered, (QStringList{"open", "read"}));
    EXPECT_EQ(open.error().name(), "org.veltrano.Veltrano.Error.NoSuchFile");
    EXPECT_FALSE(readAfterOpen.isError()) << readAfterOpen.error().message().toStdString();
}

TEST(VeltranoZuSingleInstanceTest,
     AReadAnsweredWhileAProjectWindowIsBuiltListsTheProjectsWithoutTheOneOpening) {
    VT_REQUIRE_SCRIPTING_BUS();
    if (!KryCaptureTest::XvfbServer::shared().running())
        GTEST_SKIP() << "no private X server for project windows";
    VtMediaLibTest::ScratchFolder scratch;
    ::setenv("XDG_DATA_HOME", (scratch.path() / "data").c_str(), 1);
    AppleScriptBusTest::ScriptClient client;
    VtEditor::VeltranoZuDocController controller;
    VtEditor::EditorDocument* first = controller.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_TRUE(first && first->scriptingProject());
    QString const firstPath = first->scriptingProject()->objectPath();
    // The window of the second is being built: a script's read is answered from inside that stretch.
    QDBusMessage duringTheBuild;
    controller.documentWindowMade = [&](VtEditor::EditorDocument*) {
        duringTheBuild = AppleScriptBusTest::answerWithinAStretch(projectsRead());
    };
    VtEditor::EditorDocument* second = controller.openUntitledDocumentAndDisplay(false, nullptr);
    controller.documentWindowMade = nullptr;
    ASSERT_TRUE(second && second->scriptingProject());
    ASSERT_EQ(duringTheBuild.type(), QDBusMessage::ReplyMessage) << "no answer while the window was built";
    EXPECT_EQ(
        AppleScriptBusTest::pathsOf(duringTheBuild.arguments().value(0).value<QDBusVariant>().variant()),
        QStringList{firstPath});
    // Once the open has returned, the project is listed.
    EXPECT_EQ(AppleScriptBusTest::pathsOf(client.get(root, "Application", "projects")),
              (QStringList{firstPath, second->scriptingProject()->objectPath()}));
    controller.closeDocument(second);
    controller.closeDocument(first);
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
