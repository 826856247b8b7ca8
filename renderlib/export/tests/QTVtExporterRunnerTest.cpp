/*
 * Runs the exporter runner against small shell scripts that play the child process, and checks
 * what reaches its handlers. A script publishes progress in a block under /dev/shm; the runner
 * reads it while Qt events are processed and passes it to Reports, and the child's exit status and
 * printed error lines then decide the final state. Nothing moves unless the test keeps processing
 * events on the thread that made the application object. Separate tests cover the status table, an
 * unsized progress block and functions posted to the main thread.
 */
#include "export/QTVtExporterRunner.h"

#include "export/Exporter.h"
#include "export/ExporterCrashHandler.h"
#include "export/MCExporterSettings.h"
#include "fixtures/MediaFixtures.h"
#include "rendering/platform/ExecuteOnMainThreadObject.h"
#include "support/RealClipKinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <boost/interprocess/shared_memory_object.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace VtRenderLib;

namespace {

// Qt keeps references to argc and argv for the application's whole life, so they are static like
// the object itself. The first call builds it, and later calls share it.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "VtRenderLib_export_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// One object serves as both handlers, so the order of calls across the two interfaces can be
// compared.
struct Reports : ExporterProgressHandler, ExporterCrashHandler {
    struct Report {
        bool done;
        double progress;
        std::string message;
    };
    std::vector<Report> reports;
    int crashes = 0;
    // Holds how many reports had arrived at each crash call; this is what lets a test prove that
    // the crash came before the final report.
    std::vector<std::size_t> crashAfterReports;
    void exporterProgressUpdate(bool done, double progress, std::string const& message) override {
        reports.push_back({done, progress, message});
    }
    void exporterCrashUpdate() override {
        ++crashes;
        crashAfterReports.push_back(reports.size());
    }
    bool finished() const { return !reports.empty() && reports.back().done; }
};

// A stand-in for the exporter program: a script that acts out one way a child may end.
std::string childScript(VtMediaLibTest::ScratchFolder const& folder, std::string const& name,
                        std::string const& body) {
    std::string path = folder.file(name);
    std::ofstream out(path);
    // The loop shifts by one word at a time and keeps just the values after --progressIdentifier
    // and --project, as $id and $project for the body. Other options are passed over, so a script
    // need not know them.
    out << "#!/bin/sh\n"
        << "while [ $# -gt 0 ]; do case \"$1\" in --progressIdentifier) id=\"$2\";; --project) "
           "project=\"$2\";; esac; "
           "shift; done\n"
        << body << "\n";
    // The file must be closed before it is run: the text has to be flushed, and Linux refuses to
    // execute a file that is still open for writing.
    out.close();
    ::chmod(path.c_str(), 0755);
    return path;
}

// Writes the progress block as the exporter does. A whole new block replaces the old one, so the runner
// never reads one cut short (the exporter itself sizes its block once and never shrinks it).
std::string const kWriteBlock =
    "block() { python3 -c \"import os,struct,sys; p='/dev/shm/'+sys.argv[1]; "
    "open(p+'.new','wb').write(struct.pack('<B3xd', int(sys.argv[2]), float(sys.argv[3]))); "
    "os.replace(p+'.new',p)\" \"$id\" \"$1\" \"$2\"; }\n";

// Returns once the last report is marked done, or fails after the timeout. The runner must already
// count as stopped when that report has been delivered. A failed ASSERT leaves this helper alone,
// and the calling test goes on.
void runUntilFinished(QTVtExporterRunner& runner, Reports const& reports, int timeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!reports.finished() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(reports.finished()) << "the child never ended";
    EXPECT_FALSE(runner.isRunning());
}

// googletest builds a new fixture for each test, so scripts and outputs of one test do not meet
// those of another. The application exists before a test body can create a runner.
struct RunnerFixture : ::testing::Test {
    RunnerFixture() { application(); }
    VtMediaLibTest::ScratchFolder folder;
    VtTest::RealKindsProject project;
    std::shared_ptr<MCExporterSettings const> settings = std::make_shared<MCExporterSettings>(64, 48);
};

} // namespace

TEST(QTVtExporterRunnerOutcomeTest, StatusesBecomeRunStates) {
    using R = QTVtExporterRunner;
    struct Case {
        int status;
        bool cancelled;
        R::RunState state;
        bool crash;
    };
    // The state follows the status alone: 0 succeeds and 31 is cancelled even when the flag says
    // otherwise. The flag just silences the crash report, as the two rows for status 1 show. 128 +
    // 31 is a plain failure, so 31 must be matched before any higher bit is dropped.
    std::vector<Case> cases = {
        {0, false, R::kSucceeded, false},   {31, false, R::kCancelledStatus, false},
        {1, false, R::kFailed, true},       {11, false, R::kFailed, true},
        {30, false, R::kFailed, false},     {127, false, R::kFailed, false},
        {0, true, R::kSucceeded, false},    {31, true, R::kCancelledStatus, false},
        {1, true, R::kFailed, false},       {15, true, R::kFailed, false},
        {128 + 1, false, R::kFailed, true}, {128 + 31, false, R::kFailed, false},
    };
    for (auto const& c : cases) {
        auto outcome = R::outcomeForStatus(c.status, c.cancelled);
        EXPECT_EQ(outcome.state, c.state) << c.status << (c.cancelled ? " cancelled" : "");
        EXPECT_EQ(outcome.reportCrash, c.crash) << c.status << (c.cancelled ? " cancelled" : "");
    }
}

// The exporter creates its block and then sizes it; a poll in between finds an empty block and must
// neither read past it nor report anything.
TEST(VtExporterObserverTest, ABlockNotYetSizedIsSkipped) {
    namespace bip = boost::interprocess;
    // The process id keeps test programs running at the same time apart. The removal clears a
    // block left by an earlier run, since create_only throws when the name exists.
    std::string const id = "progressIDtest" + std::to_string(::getpid());
    bip::shared_memory_object::remove(id.c_str());
    {
        // A new shared memory object has size zero until it is truncated to a length, which is the
        // state wanted here.
        bip::shared_memory_object memory(bip::create_only, id.c_str(), bip::read_write);
        VtExporterObserver observer(nullptr, id);
        observer.updateProgress(); // a read of the unsized block would end the test program here
    }
    bip::shared_memory_object::remove(id.c_str());
}

TEST_F(RunnerFixture, ProgressOfTheChildIsPassedOnUntilItsEnd) {
    // The two arguments of block are the done flag and the progress, packed as one byte, three of
    // padding and a double at offset 4. The sleeps give the runner time to see a value before the
    // next replaces it. Status 5 would show up as a failed run if the project file were missing or
    // empty.
    std::string child =
        childScript(folder, "child.sh",
                    kWriteBlock + "sleep 0.3; block 0 0.25; sleep 0.4; block 0 0.5; sleep 0.4; "
                                  "test -s \"$project\" || exit 5; block 1 0.9; sleep 0.3; "
                                  "rm -f /dev/shm/$id; exit 0");
    Reports reports;
    QTVtExporterRunner runner(project.project, child);
    // An unstarted runner and a successful one give the same status, so a caller has to know for
    // itself whether it started a run.
    EXPECT_EQ(runner.status(), QTVtExporterRunner::kSucceeded) << "a runner that never started";
    runner.startExportWithSettings(folder.file("out.mp4"), settings, &reports, &reports);
    EXPECT_EQ(runner.status(), QTVtExporterRunner::kRunning);
    // The path is copied while the run is alive because the check after its end needs it.
    std::string working = runner.workingFolder();
    struct stat st;
    ASSERT_EQ(::stat(working.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the run's folder is this user's alone";
    EXPECT_NE(working.find("Veltrano 2"), std::string::npos);
    runUntilFinished(runner, reports);

    EXPECT_EQ(runner.status(), QTVtExporterRunner::kSucceeded);
    EXPECT_EQ(reports.crashes, 0);
    std::vector<double> seen;
    for (auto const& r : reports.reports)
        if (!r.done)
            seen.push_back(r.progress);
    ASSERT_FALSE(seen.empty());
    // Sorted order allows repeats, so reading the same block twice does no harm.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.25), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.5), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), 0.9), seen.end()) << "a block marked done is not reported";
    EXPECT_TRUE(reports.reports.back().done);
    // The closing 1.0 does not come from the block, whose last value was 0.9.
    EXPECT_EQ(reports.reports.back().progress, 1.0);
    EXPECT_EQ(reports.reports.back().message, "");
    EXPECT_FALSE(std::filesystem::exists(working)) << "the run's files are removed at its end";

    auto const& args = runner.arguments();
    // Four leading options with their values make eight entries and the last two pairs make four.
    // The tail is indexed from the end, so further arguments may stand in between.
    ASSERT_GE(args.size(), 12u);
    EXPECT_EQ(args[0], "--project");
    EXPECT_EQ(args[2], "--outputFile");
    EXPECT_EQ(args[3], folder.file("out.mp4"));
    EXPECT_EQ(args[4], "--tempOutputFile");
    EXPECT_EQ(args[6], "--combinedSettings");
    EXPECT_EQ(args[args.size() - 4], "--progressIdentifier");
    // rfind from position 0 is a test for a prefix; what follows it is left open.
    EXPECT_EQ(args[args.size() - 3].rfind("progressID", 0), 0u);
    EXPECT_EQ(args[args.size() - 2], "--debugAttachSleepSeconds");
    EXPECT_EQ(args[args.size() - 1], "0");
}

TEST_F(RunnerFixture, TheWayTheChildEndsDecidesTheState) {
    struct Case {
        char const* name;
        std::string body;
        int state;
        int crashes;
    };
    // Two cases exit with 1, and the printed error line is all that separates a refusal from a
    // crash. In the last case $$ is the script's own process id, so the shell dies by the signal
    // instead of returning a status.
    std::vector<Case> cases = {
        {"failure exit", "exit 1", QTVtExporterRunner::kFailed, 1},
        {"a refusal that says why",
         "echo 'error: the movie /x.mp4 already exists; nothing was exported (give -y)'; exit 1",
         QTVtExporterRunner::kFailed, 0},
        {"status 31", "exit 31", QTVtExporterRunner::kCancelledStatus, 0},
        {"status 30", "exit 30", QTVtExporterRunner::kFailed, 0},
        {"killed by a signal", "kill -SEGV $$", QTVtExporterRunner::kFailed, 1},
    };
    for (auto const& c : cases) {
        Reports reports;
        QTVtExporterRunner runner(project.project, childScript(folder, std::string(c.name) + ".sh", c.body));
        runner.startExportWithSettings(folder.file("out.mp4"), settings, &reports, &reports);
        runUntilFinished(runner, reports);
        EXPECT_EQ(runner.status(), c.state) << c.name;
        EXPECT_EQ(reports.crashes, c.crashes) << c.name;
        if (c.crashes)
            EXPECT_EQ(reports.crashAfterReports.front(), reports.reports.size() - 1)
                << "crash first, then the end";
        // Exactly one report may be marked done, however the child ends; a handler can rely on it
        // to close the run once.
        EXPECT_EQ(std::count_if(reports.reports.begin(), reports.reports.end(),
                                [](auto const& r) { return r.done; }),
                  1)
            << c.name;
    }
}

// What the child says of why it failed is kept, each "error: " line without its command-line advice,
// a last line without its newline too; its other lines are not reasons.
TEST_F(RunnerFixture, TheChildsErrorLinesAreWhyTheRunFailed) {
    Reports reports;
    QTVtExporterRunner runner(
        project.project,
        childScript(folder, "refuses.sh",
                    "echo 'Registering component/a.component'\n"
                    "echo 'error: media file not available: /a.mov: the file is missing'\n"
                    "echo 'VtExporter: missing media file: /a.mov'\n"
                    "printf 'error: the media are not all available; nothing was exported (--x)'\n"
                    "exit 1"));
    runner.startExportWithSettings(folder.file("out.mp4"), settings, &reports, &reports);
    runUntilFinished(runner, reports);
    EXPECT_EQ(runner.status(), QTVtExporterRunner::kFailed);
    EXPECT_EQ(reports.crashes, 0) << "a refusal that says why is no crash";
    // The prefix goes, and so does the tail "; nothing was exported (--x)", while colons inside a
    // reason stay. Reasons keep the order in which they were printed.
    EXPECT_EQ(runner.failureReasons(),
              (std::vector<std::string>{"media file not available: /a.mov: the file is missing",
                                        "the media are not all available"}));
}

TEST_F(RunnerFixture, ACancelledRunIsNoCrash) {
    Reports reports;
    // The sleep is longer than the 20 seconds runUntilFinished waits, so the test cannot pass by
    // letting the child run out.
    QTVtExporterRunner runner(project.project, childScript(folder, "slow.sh", "sleep 30"));
    runner.startExportWithSettings(folder.file("out.mp4"), settings, &reports, &reports);
    QElapsedTimer timer;
    timer.start();
    // isRunning may turn true only after some events, unlike status, which reads as running
    // straight after the start. Cancelling waits for a live child.
    while (!runner.isRunning() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(runner.isRunning());
    runner.cancel();
    runUntilFinished(runner, reports);
    // The state comes from how the child ended, not from the call to cancel. This script never
    // exits with 31, so the run counts as failed.
    EXPECT_EQ(runner.status(), QTVtExporterRunner::kFailed);
    EXPECT_EQ(reports.crashes, 0);
}

TEST_F(RunnerFixture, AnExporterThatCannotStartEndsTheRun) {
    Reports reports;
    QTVtExporterRunner runner(project.project, folder.file("no-such-exporter"));
    runner.startExportWithSettings(folder.file("out.mp4"), settings, &reports, &reports);
    // This waits for a done report, so a child that never came to life must still produce one.
    runUntilFinished(runner, reports);
    EXPECT_EQ(runner.status(), QTVtExporterRunner::kFailed);
}

TEST_F(RunnerFixture, TwoRunsKeepTheirFilesApart) {
    Reports first, second;
    QTVtExporterRunner a(project.project, childScript(folder, "quick.sh", "exit 0"));
    // The status of the last command becomes the script's own, so a project file deleted during
    // the sleep would make this run fail.
    QTVtExporterRunner b(project.project, childScript(folder, "slow2.sh", "sleep 1; test -s \"$project\""));
    b.startExportWithSettings(folder.file("b.mp4"), settings, &second, &second);
    a.startExportWithSettings(folder.file("a.mp4"), settings, &first, &first);
    EXPECT_NE(a.workingFolder(), b.workingFolder());
    std::string bFolder = b.workingFolder();
    // Processing events serves both runners, so b moves on while a is awaited.
    runUntilFinished(a, first);
    EXPECT_TRUE(std::filesystem::exists(bFolder)) << "the end of one run leaves the other's files";
    runUntilFinished(b, second);
    EXPECT_EQ(b.status(), QTVtExporterRunner::kSucceeded) << "its project file was still there";
}

TEST(ExecuteOnMainThreadObjectTest, AFunctionPostedFromAnotherThreadRunsOnTheMainThreadWithItsOwnerAlive) {
    application();
    auto owner = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owner;
    std::thread::id ranOn;
    int seen = 0;
    // Moving the owner in leaves the test with no strong reference, so the weak pointer shows
    // truly whether the posted function keeps the value alive.
    std::thread poster([&, owner = std::move(owner)]() mutable {
        ExecuteOnMainThreadObject::executeOnMainThread(
            [&, raw = owner.get()] {
                // The function holds a raw pointer; the owner passed beside it is what keeps that
                // pointer valid until it runs.
                ranOn = std::this_thread::get_id();
                seen = *raw;
            },
            owner);
        owner.reset();
    });
    // No events have been processed yet, so after the join the function is still waiting and the
    // thread's own reference is gone.
    poster.join();
    EXPECT_FALSE(watch.expired()) << "the owner lives until the function has run";
    QElapsedTimer timer;
    timer.start();
    while (seen == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // One more round gives a release that is itself queued the chance to happen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.expired()) << "and is released after";
}
