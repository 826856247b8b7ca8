/*
 * Checks the fixed text StatePrinter gives for a state number, then the output it writes through a
 * facade, and last that concurrent printLine calls on one stream keep their lines whole.
 */
#include "facade/DezEzizezod.h"
#include "process/StatePrinter.h"
#include "recorder/Recorder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace VtRecorder;

TEST(ProcessStatePrinter, EachEngineStateHasItsLineAndEveryOtherStateTheFallback) {
    struct Row {
        std::int32_t state;
        char const* line;
    };
    // StoppedByInputError is a named engine state, yet it shares the fallback text with the
    // unknown number -1.
    Row const rows[] = {
        {KryCapture::Recorder::Prepared, "%prepared"},
        {KryCapture::Recorder::Running, "%running"},
        {KryCapture::Recorder::Paused, "%paused"},
        {KryCapture::Recorder::Stopped, "%stopped"},
        {KryCapture::Recorder::StoppedByInputError, "unrecognized state change"},
        {-1, "unrecognized state change"},
    };
    for (Row const& row : rows)
        EXPECT_STREQ(StatePrinter::lineFor(row.state), row.line) << row.state;
}

TEST(ProcessStatePrinter, PrintsTheEnginesCurrentStateAtEveryNoticeAndLinesFromThreadsNeverMix) {
    // Declared before the printer, so the facade and the stream outlive it.
    RecorderLib::DezEzizezod facade;
    std::ostringstream out;
    StatePrinter printer(facade, out);
    // A new engine is stopped; a state that repeats prints its line again.
    printer.observerUpdate();
    printer.observerUpdate();
    EXPECT_EQ(out.str(), "%stopped\n%stopped\n");

    std::ostringstream shared;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                StatePrinter::printLine(shared, "%deviceChanged");
        });
    // All writers must have ended before shared.str() is read without a lock.
    for (std::thread& thread : threads)
        thread.join();
    std::istringstream lines(shared.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line, "%deviceChanged");
        ++count;
    }
    // 4 threads times 200 lines; a lost line lowers the count, a mixed one fails the comparison
    // above.
    EXPECT_EQ(count, 800);
}
