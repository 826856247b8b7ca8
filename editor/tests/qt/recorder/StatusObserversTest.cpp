// The menus that follow the recorder, driven by a stand-in recorder that prints its status lines
// on a schedule (the real one needs commands the menus do not send); and the window the recording
// hands the screen to, under Xvfb with openbox.
#include "ProcessTestSupport.h"
#include "editor/qt/recorder/RecorderDockMenu.h"
#include "editor/qt/recorder/RecorderStatusMenu.h"
#include "editor/qt/recorder/RecordingAppHider.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QAction>
#include <QMenu>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace VtEditor;
using VtEditorCocoaTest::qtApplication;
using VtEditorCocoaTest::StatusLog;

namespace {

TEST(RecorderMenus, TheDockAndStatusItemsFollowTheRecorderAndKeepTheirTitleWhileItStarts) {
    VtRecorderTest::privateCommandChannel();
    qtApplication();
    RecorderProcess* recorder = VtEditorCocoaTest::pausingStandInRecorder("editor-recorder-menus");

    QMenu dock, status;
    // The trailing line break is part of the title. Titles are compared exactly, and the paused
    // status item is the one that goes without it.
    QAction* dockRecord = dock.addAction("Start Recording\n");
    QAction* dockOther = dock.addAction("Other");
    QAction* statusRecord = status.addAction("Start Recording\n");
    QAction* statusOther = status.addAction("Other");
    RecorderDockMenu dockMenu(dockRecord, dockOther);
    RecorderStatusMenu statusMenu(&status, statusRecord, statusOther);
    recorder->attach(&dockMenu);
    recorder->attach(&statusMenu);
    StatusLog log;
    struct Seen {
        QString dock, status, image;
        bool operator==(Seen const&) const = default;
    };
    // Reads both titles and the image name together, so a step that changes one of them
    // unexpectedly fails too.
    auto now = [&] { return Seen{dockRecord->text(), statusRecord->text(), statusMenu.imageName()}; };

    recorder->launch({});
    EXPECT_EQ(now(), (Seen{"Start Recording\n", "Start Recording\n", "Standby"}));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    recorder->start();
    // Nothing is waited for after start(), so the menus must have been told by the time it
    // returns.
    EXPECT_EQ(now(), (Seen{"Pause Recording\n", "Pause Recording\n", "Recording"}));
    recorder->pause();
    // Pausing: the dock says start, the status item keeps what it showed.
    EXPECT_EQ(now(), (Seen{"Start Recording\n", "Pause Recording\n", "Recording"}));
    // pause() only asks. The resume titles appear once the recorder itself has reported that it is
    // paused.
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused));
    EXPECT_EQ(now(), (Seen{"Resume Recording\n", "Resume Recording", "Standby"}));
    ::kill(pid_t(recorder->processId()), SIGKILL);
    // SIGKILL cannot be caught, so the recorder ends without a last status line. The items still
    // have to return to their starting state.
    ASSERT_TRUE(log.waitFor(RecorderProcess::Crashed));
    EXPECT_EQ(now(), (Seen{"Start Recording\n", "Start Recording\n", "Standby"}));
    EXPECT_EQ(dockOther->text(), "Other");
    // The menus are local objects attached by address, so they are detached while they and the
    // recorder still exist, before cleanup().
    recorder->detach(&dockMenu);
    recorder->detach(&statusMenu);
    RecorderProcess::cleanup();
    RecorderProcess::setVtrecorderPath({});
}

TEST(RecordingAppHider, TheRecordingHandsTheScreenToTheFrontClientAtTheNormalLevel) {
    VT_REQUIRE_XVFB();
    if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
        GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
    qtApplication();
    // 0 means that no client is in front, which holds only until the client below opens its
    // window.
    EXPECT_EQ(RecordingAppHider::frontApplicationProcess(), 0);
    KryCaptureTest::XTestClient client;
    unsigned long const window = client.createWindow(50, 50, 200, 100, true);
    // The window manager takes up a new window in its own time, so the answer is polled for up to
    // ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return RecordingAppHider::frontApplicationProcess() != 0; }, 10000));
    // The X client runs inside the test, so the front process is the test's own.
    EXPECT_EQ(RecordingAppHider::frontApplicationProcess(), ::getpid());
    client.destroyWindow(window);
}

} // namespace
