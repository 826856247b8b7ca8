// The recorder's output as the watcher reads it from a real process's standard output: keywords in
// whole lines, lines that arrive in pieces, a bad byte, several lines in one read, observers that
// remove themselves while told; and the keyword waiter's time-outs, questions and aborts.
#include "editor/qt/recorder/KeywordWatcher.h"

#include "editor/qt/recorder/AsyncKeywordWaiter.h"
#include "qt/recorder/RecorderTestSupport.h"

#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace VtEditor;
using VtEditorCocoaTest::qtApplication;

namespace {

// Each update is counted before the hook runs, so a hook that takes the observer off the watcher
// still leaves that call in the count.
class CountingObserver : public VtMediaLib::Observer {
public:
    void observerUpdate() override {
        ++count;
        if (onUpdate)
            onUpdate();
    }
    int count = 0;
    // Empty unless a test sets it. It is tested before the call because calling an empty
    // std::function throws.
    std::function<void()> onUpdate;
};

// A shell that writes the script's output; the watcher reads it.
struct Writer {
    // Only prepares the process. Observers are added between construction and run(), so no output
    // can pass before they listen.
    explicit Writer(QString const& script) {
        qtApplication();
        process.setProgram("/bin/sh");
        process.setArguments({"-c", script});
        watcher = KeywordWatcher::create(&process);
    }
    // The assertions return from run() alone. After a failed start or a time-out the calling test
    // goes on, and its counts are then checked against whatever was heard.
    void run() {
        process.start();
        ASSERT_TRUE(process.waitForStarted());
        // qWaitFor runs the event loop while it waits, which lets the process's output be
        // delivered during the run and not only at its end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
        // What is still buffered and the end of the output.
        QCoreApplication::processEvents();
    }
    // Declared before the watcher, so it is destroyed after this struct's hold on the watcher,
    // which was given its address, is gone.
    QProcess process;
    std::shared_ptr<KeywordWatcher> watcher;
};

TEST(KeywordWatcher, AStatusLineSplitAcrossReadsIsStillHeardOnce) {
    // The shell's printf turns %% into one percent sign. The first write is "%prep" with no line
    // end and the second, 0.3 s later, begins with "ared", so neither piece holds the keyword by
    // itself.
    Writer writer("printf '%%prep'; sleep 0.3; printf 'ared\\n%%running\\n'");
    CountingObserver prepared, running;
    writer.watcher->addObserver("%prepared", &prepared);
    writer.watcher->addObserver("%running", &running);
    writer.run();
    EXPECT_EQ(prepared.count, 1);
    EXPECT_EQ(running.count, 1);
}

TEST(KeywordWatcher, ALineWithABadByteStillCarriesItsKeyword) {
    // Octal 377 and 376 are the bytes FF and FE, which never occur in valid UTF-8. The keyword
    // also stands after other text, not at the start of its line.
    Writer writer("printf 'note \\377\\376 %%paused\\n'");
    CountingObserver paused;
    writer.watcher->addObserver("%paused", &paused);
    writer.run();
    EXPECT_EQ(paused.count, 1);
}

TEST(KeywordWatcher, TwoLinesInOneReadTellBothObserversAndTheLastLineNeedsNoLineEnd) {
    Writer writer("printf '%%prepared\\n%%running\\n%%stopped'");
    CountingObserver prepared, running, stopped;
    writer.watcher->addObserver("%prepared", &prepared);
    writer.watcher->addObserver("%running", &running);
    writer.watcher->addObserver("%stopped", &stopped);
    writer.run();
    EXPECT_EQ(prepared.count, 1);
    EXPECT_EQ(running.count, 1);
    EXPECT_EQ(stopped.count, 1);
}

TEST(KeywordWatcher, AnObserverRemovingItselfIsGoneAfterThePassAndTheOthersAreStillTold) {
    qtApplication();
    QProcess process;
    auto watcher = KeywordWatcher::create(&process);
    CountingObserver first, second;
    // Runs from inside dispatch, while the observers of this keyword are being told. Both counts
    // are 1 after the first line; after the second line only the other observer's count moves, to
    // 2.
    first.onUpdate = [&] { watcher->removeObserverLater(&first); };
    watcher->addObserver("%running", &first);
    watcher->addObserver("%running", &second);
    watcher->dispatch("%running\n", false);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_FALSE(watcher->hasObserver(&first));
    watcher->dispatch("%running\n", false);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 2);
}

TEST(KeywordWatcher, RegisteringAnObserverAgainKeepsOnlyItsNewKeyword) {
    qtApplication();
    QProcess process;
    auto watcher = KeywordWatcher::create(&process);
    CountingObserver observer;
    watcher->addObserver("%prepared", &observer);
    watcher->addObserver("%paused", &observer);
    watcher->dispatch("%prepared\n", false);
    EXPECT_EQ(observer.count, 0);
    watcher->dispatch("%paused\n", false);
    EXPECT_EQ(observer.count, 1);
    {
        // The registration lasts as long as this block: the keyword is heard inside it, taking the
        // count from 1 to 2, and the same line after the block leaves it at 2.
        KeywordWatcherObserver registration(watcher, "%wavLimit", &observer);
        watcher->dispatch("%wavLimit\n", false);
        EXPECT_EQ(observer.count, 2);
    }
    watcher->dispatch("%wavLimit\n", false);
    EXPECT_EQ(observer.count, 2);
}

// The waiter over a watcher fed by hand, on the real event loop and timers.
struct WaitLog {
    int asked = 0;
    int gaveUp = 0;
    int found = 0;
};

TEST(AsyncKeywordWaiter, AKeywordBeforeTheTimeOutRunsOnlyTheFoundAction) {
    qtApplication();
    QProcess process;
    auto watcher = KeywordWatcher::create(&process);
    AsyncKeywordWaiter waiter;
    WaitLog log;
    // The comma expression counts the question and then gives the answer, here false, which would
    // end the wait by giving up.
    waiter.wait(
        watcher, "%prepared", 0.2, [&] { return ++log.asked, false; }, [&] { ++log.gaveUp; },
        [&] { ++log.found; });
    watcher->dispatch("%prepared\n", false);
    // No event loop runs between the dispatch and this check, so the found action has to run
    // within dispatch itself.
    EXPECT_EQ(log.found, 1);
    EXPECT_FALSE(waiter.isWaiting());
    // Twice the 0.2 s time-out, so a timer left running would show up as a question.
    QTest::qWait(400);
    EXPECT_EQ(log.asked, 0);
    EXPECT_EQ(log.gaveUp, 0);
    watcher->dispatch("%prepared\n", false);
    EXPECT_EQ(log.found, 1);
}

TEST(AsyncKeywordWaiter, ATimeOutAsksAndGoingOnWaitsAnotherFullTimeOutUntilTheKeywordComes) {
    qtApplication();
    QProcess process;
    auto watcher = KeywordWatcher::create(&process);
    AsyncKeywordWaiter waiter;
    WaitLog log;
    waiter.wait(
        watcher, "%paused", 0.1, [&] { return ++log.asked, true; }, [&] { ++log.gaveUp; },
        [&] { ++log.found; });
    // A second question can only come if answering true began a new time-out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.asked >= 2; }, 5000));
    EXPECT_TRUE(waiter.isWaiting());
    watcher->dispatch("%paused\n", false);
    // Taken after the keyword, since more than two questions may have been asked by then. The 300
    // ms that follow span three time-outs of 0.1 s.
    int const askedThen = log.asked;
    QTest::qWait(300);
    EXPECT_EQ(log.asked, askedThen);
    EXPECT_EQ(log.found, 1);
    EXPECT_EQ(log.gaveUp, 0);
}

TEST(AsyncKeywordWaiter, AnsweringNoGivesUpAndAKeywordAfterwardsIsNotHeard) {
    qtApplication();
    QProcess process;
    auto watcher = KeywordWatcher::create(&process);
    AsyncKeywordWaiter waiter;
    WaitLog log;
    waiter.wait(
        watcher, "%prepared", 0.05, [&] { return ++log.asked, false; }, [&] { ++log.gaveUp; },
        [&] { ++log.found; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.gaveUp == 1; }, 5000));
    EXPECT_FALSE(waiter.isWaiting());
    watcher->dispatch("%prepared\n", false);
    EXPECT_EQ(log.found, 0);
    EXPECT_EQ(log.asked, 1);
}

TEST(AsyncKeywordWaiter, AnAbortWhileTheQuestionIsOpenIgnoresTheAnswer) {
    qtApplication();
    QProcess process;
    auto watcher = KeywordWatcher::create(&process);
    AsyncKeywordWaiter waiter;
    WaitLog log;
    waiter.wait(
        watcher, "%prepared", 0.05,
        [&] {
            ++log.asked;
            // The wait ends before the answer is returned. Without the abort, the false below
            // would run the give-up action, as in the test above.
            waiter.abort();
            return false;
        },
        [&] { ++log.gaveUp; }, [&] { ++log.found; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.asked == 1; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(log.gaveUp, 0);
    EXPECT_EQ(log.found, 0);
    EXPECT_FALSE(waiter.isWaiting());
}

TEST(AsyncKeywordWaiter, AKeywordThatArrivesWhileTheQuestionIsOpenEndsTheWaitAsFound) {
    qtApplication();
    QProcess process;
    auto watcher = KeywordWatcher::create(&process);
    AsyncKeywordWaiter waiter;
    WaitLog log;
    waiter.wait(
        watcher, "%prepared", 0.05,
        [&] {
            ++log.asked;
            // What the alert's own event loop would deliver while it is open.
            watcher->dispatch("%prepared\n", false);
            // True would normally begin another time-out. The found action has already run by now,
            // so the 200 ms wait below, four time-outs long, must bring no second question.
            return true;
        },
        [&] { ++log.gaveUp; }, [&] { ++log.found; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.found == 1; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(log.asked, 1);
    EXPECT_EQ(log.gaveUp, 0);
    EXPECT_FALSE(waiter.isWaiting());
}

} // namespace
