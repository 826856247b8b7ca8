/*
 * Checks the log channel from the text of a level name down to the bytes that arrive on standard
 * error. Tests that write set a threshold, open a StderrCapture, log, and then compare what its
 * text() returns. The threshold and file descriptor 2 are shared by the whole process, so the
 * fixture and the capture each put back what they changed. The last test logs from several threads
 * at once and looks for damaged lines.
 */
#include "vtlog/Log.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using VtLog::Level;

// Points file descriptor 2 at an anonymous file while it lives, so that the test sees exactly the
// bytes a program's standard error would receive.
class StderrCapture {
public:
    // Flushing first keeps text written earlier out of the captured file. The duplicate made by
    // dup is what later leads descriptor 2 back to its old target.
    StderrCapture() : m_file(std::tmpfile()) {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture() {
        restore();
        std::fclose(m_file);
    }

    // Ends the capture: whatever is logged after this call goes to the real standard error. The
    // rewind is needed because the duplicated descriptors share one file position, which stands at
    // the end after writing. A second call returns the same text.
    std::string text() {
        restore();
        std::rewind(m_file);
        std::string result;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            result.append(buffer, n);
        return result;
    }

private:
    // Runs both from text() and from the destructor. The -1 set at the end turns the second run
    // into a no-op; without it dup2 and close would be given a descriptor that is already closed.
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    std::FILE* m_file;
    int m_saved = -1;
};

// Every test sets the threshold it needs and leaves the process's own behind.
class VtLogTest : public ::testing::Test {
protected:
    void TearDown() override { VtLog::setThreshold(m_before); }

private:
    // Read while the fixture is constructed, which happens anew for each test and before its body
    // runs, so it holds the value from before the test's own setThreshold.
    Level m_before = VtLog::threshold();
};

struct ParseCase {
    char const* text;
    std::optional<Level> level;
};

TEST(VtLogParse, NamesOfTheLevelsAndNothingElse) {
    // The whole text must match once letter case is ignored: "WARN" is accepted, while a longer
    // word, a leading space, a shortened name or a number gives nothing.
    ParseCase const cases[] = {
        {"debug", Level::debug},   {"info", Level::info},   {"warn", Level::warn},   {"error", Level::error},
        {"off", Level::off},       {"WARN", Level::warn},   {"Debug", Level::debug}, {"", std::nullopt},
        {"warning", std::nullopt}, {" warn", std::nullopt}, {"err", std::nullopt},   {"3", std::nullopt},
    };
    for (ParseCase const& c : cases)
        EXPECT_EQ(VtLog::parseLevel(c.text), c.level) << '"' << c.text << '"';
}

// The value VT_LOG holds (null: not set) and the threshold it gives.
struct EnvironmentCase {
    char const* value;
    Level threshold;
};

TEST(VtLogEnvironment, ThresholdComesFromVtLogWithWarnAsDefault) {
    char const* const before = std::getenv("VT_LOG");
    // Copied because the setenv calls below may invalidate the pointer. Afterwards "before" only
    // tells whether the variable was set.
    std::string const saved = before ? before : "";
    EnvironmentCase const cases[] = {
        {nullptr, Level::warn},  {"debug", Level::debug}, {"info", Level::info}, {"warn", Level::warn},
        {"error", Level::error}, {"off", Level::off},     {"", Level::warn},     {"verbose", Level::warn},
    };
    for (EnvironmentCase const& c : cases) {
        if (c.value)
            ::setenv("VT_LOG", c.value, 1);
        else
            ::unsetenv("VT_LOG");
        // Calls the function that reads the variable directly. VtLog::threshold() keeps its value
        // in a static that is initialised once per process, so it would not follow the changes
        // made in this loop.
        EXPECT_EQ(VtLog::Detail::thresholdFromEnvironment(), c.threshold) << (c.value ? c.value : "(unset)");
    }
    if (before)
        ::setenv("VT_LOG", saved.c_str(), 1);
    else
        ::unsetenv("VT_LOG");
}

TEST_F(VtLogTest, EachLevelWritesOneLineWithItsPrefix) {
    VtLog::setThreshold(Level::debug);
    StderrCapture capture;
    VtLog::debug("handled ", 3, " files");
    VtLog::info("ready");
    VtLog::warn("missing side file ", std::string("a.dat"));
    VtLog::error("queue lost: ", 2.5);
    EXPECT_EQ(capture.text(), "Veltrano [debug] handled 3 files\n"
                              "Veltrano [info] ready\n"
                              "Veltrano [warn] missing side file a.dat\n"
                              "Veltrano [error] queue lost: 2.5\n");
}

// For each threshold, the levels whose messages still reach standard error.
struct ThresholdCase {
    Level threshold;
    std::vector<Level> written;
};

TEST_F(VtLogTest, MessagesBelowTheThresholdAreNotWritten) {
    // The off row is empty because error ranks below off in the enum, so no message reaches that
    // threshold.
    ThresholdCase const cases[] = {
        {Level::debug, {Level::debug, Level::info, Level::warn, Level::error}},
        {Level::info, {Level::info, Level::warn, Level::error}},
        {Level::warn, {Level::warn, Level::error}},
        {Level::error, {Level::error}},
        {Level::off, {}},
    };
    for (ThresholdCase const& c : cases) {
        VtLog::setThreshold(c.threshold);
        // Created anew in each pass, so the text compared holds only the lines of this threshold.
        StderrCapture capture;
        VtLog::debug("a debug line");
        VtLog::info("an info line");
        VtLog::warn("a warn line");
        VtLog::error("an error line");
        std::string expected;
        // The levels in "written" must stand in the order of the calls above, since the text is
        // compared as a whole. For error alone it is "Veltrano [error] an error line".
        for (Level level : c.written) {
            std::string const name(VtLog::levelName(level));
            expected += "Veltrano [" + name + "] " +
                        (level == Level::info || level == Level::error ? "an " : "a ") + name + " line\n";
        }
        EXPECT_EQ(capture.text(), expected) << VtLog::levelName(c.threshold);
    }
}

// Counts how often it is printed: parts of a message below the threshold must not be formatted.
struct Costly {
    // A pointer, because write takes its parts as const references and the count has to reach the
    // test's own variable.
    int* printed;
};
std::ostream& operator<<(std::ostream& out, Costly const& costly) {
    ++*costly.printed;
    return out << "costly";
}

TEST_F(VtLogTest, PartsBelowTheThresholdAreNotFormatted) {
    int printed = 0;
    VtLog::setThreshold(Level::warn);
    StderrCapture capture;
    VtLog::debug(Costly{&printed});
    VtLog::info(Costly{&printed});
    EXPECT_EQ(printed, 0);
    VtLog::warn(Costly{&printed});
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(capture.text(), "Veltrano [warn] costly\n");
}

TEST_F(VtLogTest, ScopedThresholdPutsThePreviousOneBack) {
    VtLog::setThreshold(Level::error);
    {
        VtLog::ScopedThreshold const louder(Level::debug);
        EXPECT_EQ(VtLog::threshold(), Level::debug);
        {
            VtLog::ScopedThreshold const silent(Level::off);
            EXPECT_FALSE(VtLog::enabled(Level::error));
        }
        // The inner object has already gone out of scope, so the threshold has passed from off
        // back to debug; the end of this block takes it back to error.
        EXPECT_TRUE(VtLog::enabled(Level::debug));
    }
    EXPECT_EQ(VtLog::threshold(), Level::error);
}

TEST_F(VtLogTest, LinesOfConcurrentThreadsStayWhole) {
    VtLog::setThreshold(Level::info);
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    StderrCapture capture;
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                // The thread number is captured by value, since the loop variable changes while
                // threads run. Each thread fills its lines with 64 copies of its own letter, 'd'
                // for thread 3, so a mixture of two lines would match no expected one.
                for (int i = 0; i < kLines; ++i)
                    VtLog::info("thread ", t, " line ", i, " ", std::string(64, static_cast<char>('a' + t)));
            });
        // All writers must be finished before text() ends the capture, or their remaining lines
        // would go to the real standard error.
        for (std::thread& thread : threads)
            thread.join();
    }
    std::istringstream lines(capture.text());
    std::set<std::string> seen;
    std::string line;
    while (std::getline(lines, line))
        seen.insert(line);
    // Sets are compared because the threads' lines may arrive in any order. There are 8 times 200,
    // so 1600 different lines; a torn line would appear as an extra entry and leave a whole one
    // missing.
    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLines; ++i)
            expected.insert("Veltrano [info] thread " + std::to_string(t) + " line " + std::to_string(i) +
                            " " + std::string(64, static_cast<char>('a' + t)));
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_TRUE(seen == expected);
}

} // namespace
