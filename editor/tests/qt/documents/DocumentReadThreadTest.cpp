// A reading on its own thread while the main thread turns its events, in the program's real event
// loop: an event queued behind the one whose delivery starts the reading (a script's read sent with
// the call that opens a package) is delivered while the reading runs, not after it.
#include "editor/qt/documents/DocumentReadThread.h"

#include "DocumentWindowsSupport.h"
#include "qt/support/QtTestApplication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class DocumentReadThreadTest : public ::testing::Test {
protected:
    // The program's one application, made as its project windows' tests need it.
    static void SetUpTestSuite() {
        DocumentWindowsSupport::setUpDocumentWindows();
        VtEditorCocoaTest::qtApplication();
    }
};

TEST_F(DocumentReadThreadTest, AnEventQueuedBehindTheOneThatStartsTheReadingIsDeliveredWhileItRuns) {
    QObject receiver;
    std::atomic<bool> delivered{false};
    bool deliveredWhileReading = false;
    bool readingEnded = false;
    QEventLoop outer;
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            VtEditor::DocumentReadThread::run(
                [&] {
                    // The reading lasts until the event behind it came, or ten seconds.
                    Clock::time_point const end = Clock::now() + std::chrono::seconds(10);
                    while (!delivered.load() && Clock::now() < end)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    deliveredWhileReading = delivered.load();
                },
                [] { return false; });
            readingEnded = true;
            outer.quit();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &receiver, [&] { delivered = true; }, Qt::QueuedConnection);
    QTimer::singleShot(30000, &outer, &QEventLoop::quit);
    outer.exec();
    ASSERT_TRUE(readingEnded);
    EXPECT_TRUE(deliveredWhileReading) << "the event queued behind waited for the reading's end";
}

} // namespace
