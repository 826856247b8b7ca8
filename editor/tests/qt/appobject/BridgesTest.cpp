// The small bridges between the editor's parts: a notification relay hears its name from any sender
// until it goes, a model observer relay calls on each change until it goes, a delayed call runs on the
// main thread, the core's notification centre posts to the application's, and the diagnostic log
// records nothing.
#include "AppObjectTestSupport.h"
#include "editor/qt/util/ACLog.h"
#include "editor/qt/util/CocoaNotificationCenter.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/util/NotificationRelay.h"
#include "editor/qt/util/ObserverUpdateSelectorRelay.h"
#include "editor/qt/util/PerformOnMainThread.h"
#include "medialib/datatypes/Subject.h"

#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST(BridgesTest, ARelayWithoutAnObjectHearsEverySenderUntilItGoes) {
    AppObjectTest::app();
    int heard = 0;
    int const sender = 0;
    {
        VtEditor::NotificationRelay relay("WaveformsChanged", nullptr, [&] { ++heard; });
        VtEditor::DefaultNotificationCenter::instance().post("WaveformsChanged", &sender);
        VtEditor::DefaultNotificationCenter::instance().post("WaveformsChanged");
        VtEditor::DefaultNotificationCenter::instance().post("SomethingElse");
        // The core's centre posts to the same one.
        VtEditor::CocoaNotificationCenter().postNotification("WaveformsChanged");
    }
    VtEditor::DefaultNotificationCenter::instance().post("WaveformsChanged");
    EXPECT_EQ(heard, 3);

    int other = 0;
    VtEditor::NotificationRelay fromOne("Saved", &sender, [&] { ++other; });
    VtEditor::DefaultNotificationCenter::instance().post("Saved", &heard);
    VtEditor::DefaultNotificationCenter::instance().post("Saved", &sender);
    EXPECT_EQ(other, 1);
}

TEST(BridgesTest, AnObserverRelayCallsOnEachChangeUntilItGoes) {
    auto const subject = std::make_shared<VtMediaLib::Subject>();
    int calls = 0;
    {
        VtEditor::ObserverUpdateSelectorRelay relay(subject, [&] { ++calls; });
        subject->notify();
        subject->notify();
    }
    subject->notify();
    EXPECT_EQ(calls, 2);
}

TEST(BridgesTest, ADelayedCallFromAWorkerRunsOnTheMainThread) {
    AppObjectTest::app();
    std::atomic<bool> ran{false};
    std::atomic<bool> onMain{false};
    QThread* const main = QThread::currentThread();
    QThread* worker = QThread::create([&] {
        VtEditor::afterDelayPerformOnMainThread(0.05, [&] {
            onMain = QThread::currentThread() == main;
            ran = true;
        });
        // The delay is counted on this thread's own event loop.
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
    });
    worker->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.load(); }, 5000));
    EXPECT_TRUE(onMain);
    worker->wait();
    delete worker;
}

TEST(BridgesTest, TheDiagnosticLogRecordsNothingAndStaysTheSame) {
    VtEditor::ACLog& log = VtEditor::ACLog::instance();
    EXPECT_EQ(&log, &VtEditor::ACLog::instance());
    EXPECT_NE(dynamic_cast<VtEditor::NoLog*>(&log), nullptr);
    log.sendRecorderLog(true, 12.5);
    log.sendAppStartLog();
    log.sendAppStopLog();
}
