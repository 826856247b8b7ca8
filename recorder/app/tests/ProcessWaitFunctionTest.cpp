// The wait function and exit condition over a real facade, in this process: the command loop they
// serve is reached through its queue, which an editor-side sender holds open.
#include "ProcessTestSupport.h"
#include "facade/DezEzizezod.h"
#include "process/CarbonWaitFunction.h"
#include "process/FileFinishedExitCondition.h"
#include "process/ProcessState.h"
#include "process/RunLoop.h"
#include "recorderipc/Communicator.h"
#include "recorderipc/EventLoop.h"
#include "settings/RecorderSettings.h"

#include <boost/interprocess/ipc/message_queue.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

using namespace VtRecorder;
using namespace VtRecorderTest;
namespace fs = std::filesystem;

namespace {

// The tests look for this code in the queue as the request to end the command loop.
constexpr std::uint32_t kQuitCode = 0x71756974;

// Must give the same name the communicator uses, or queuedCodes finds no queue to open. The login
// name comes first. getlogin_r can fail without a terminal, and then the effective user's account
// name serves, or the bare user number if there is no account entry.
std::string queueName() {
    char login[256] = {};
    if (::getlogin_r(login, sizeof login) == 0 && login[0] != '\0')
        return std::string("Veltrano_To_Recorder_") + login;
    passwd const* entry = ::getpwuid(::geteuid());
    return std::string("Veltrano_To_Recorder_") + (entry ? entry->pw_name : std::to_string(::geteuid()));
}

// The codes waiting in the recorder's queue, taken out.
std::vector<std::uint32_t> queuedCodes() {
    // open_only throws when the queue does not exist, so the fixture's communicator has to be
    // created before this is called.
    boost::interprocess::message_queue queue(boost::interprocess::open_only, queueName().c_str());
    std::vector<std::uint32_t> codes;
    std::uint32_t code = 0;
    boost::interprocess::message_queue::size_type received = 0;
    unsigned int priority = 0;
    // try_receive returns false on an empty queue instead of blocking. Since the codes are taken
    // out, a second call reports just what was sent in between.
    while (queue.try_receive(&code, sizeof code, received, priority))
        codes.push_back(code);
    return codes;
}

class ProcessWaitFunction : public ::testing::Test {
protected:
    // The private channel comes before the communicator and the event loop, so that both are
    // created on it and not on one that a running recorder may share.
    void SetUp() override {
        exitCode = kExitFinished;
        diskFullFlag = false;
        m_root = KryCaptureTest::freshTestFolder("process-wait");
        privateCommandChannel();
        m_editor = VtRecorderIPC::Communicator::create();
        m_loop = VtRecorderIPC::EventLoop::create(&m_facade);
        m_wait = std::make_unique<CarbonWaitFunction>(m_facade, *m_loop, m_runLoop, ::getppid(), m_out);
    }
    void TearDown() override {
        exitCode = kExitFinished;
        diskFullFlag = false;
    }

    void useSettings(fs::path const& outputFolder) {
        RecorderLib::RecorderSettings settings;
        settings.setOutputFolder(outputFolder.string());
        settings.setLumrecFileName("Rec.vlrec");
        settings.setBundleToLumrec(true);
        m_facade.setSettings(settings);
    }

    // Members are destroyed from the last to the first: the wait function goes before the event
    // loop, and both go before the facade and run loop they were built on.
    PrivateTemporaryFolder m_tmp{"wait"};
    fs::path m_root;
    RunLoop m_runLoop;
    std::ostringstream m_out;
    RecorderLib::DezEzizezod m_facade;
    std::unique_ptr<VtRecorderIPC::Communicator> m_editor;
    std::unique_ptr<VtRecorderIPC::EventLoop> m_loop;
    std::unique_ptr<CarbonWaitFunction> m_wait;
};

} // namespace

TEST_F(ProcessWaitFunction, QuietStepGivesTheMainLoopHalfASecondAndChangesNothing) {
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_wait->execute(), RunLoop::kTimedOut);
    // Just a lower bound is checked, so a slow machine cannot fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(exitCode, kExitFinished);
    EXPECT_TRUE(queuedCodes().empty());
}

TEST_F(ProcessWaitFunction, DiskFullBeforeRecordingAbortsOnceWrites31AndAsksForTheEnd) {
    useSettings(m_root);
    diskFullFlag = true;
    m_wait->execute();
    EXPECT_EQ(m_out.str(), "No free space - true to abort loop\n");
    EXPECT_EQ(exitCode, kExitError);
    EXPECT_EQ(m_facade.facadeState(), RecorderLib::DezEzizezod::Aborted);
    // Reading the queue empties it, so the same check after the second step proves that a new quit
    // was sent then.
    EXPECT_EQ(queuedCodes(), std::vector<std::uint32_t>{kQuitCode});
    // Stops the test here if there is no error file, since the next line dereferences the result.
    ASSERT_TRUE(readErrorFile(m_tmp.errorFile()));
    EXPECT_EQ(readErrorFile(m_tmp.errorFile())->localizedError, "Unable to Record");

    // Until the quit is taken the flag stays up; the recording is not aborted a second time.
    m_wait->execute();
    // The text still stands there once, although execute ran twice with the flag up. The stream
    // gathers the output of both steps, so a second abort message would show as a second line.
    EXPECT_EQ(m_out.str(), "No free space - true to abort loop\n");
    EXPECT_EQ(queuedCodes(), std::vector<std::uint32_t>{kQuitCode});

    // The abort leaves 31 in place.
    FileFinishedExitCondition condition(m_facade);
    // canExit turns a finished exit code into the aborted one after an abort, as the last test
    // shows. Here the code is already kExitError and must survive that.
    EXPECT_TRUE(condition.canExit());
    EXPECT_EQ(exitCode, kExitError);
}

TEST_F(ProcessWaitFunction, FacadeErrorTextEndsTheRunWith31WithoutAnErrorFileOfItsOwn) {
    // A file where the output folder should be: prepare fails and leaves its error text.
    std::ofstream(m_root / "taken") << "x";
    // The output folder names a regular file, so no bundle folder can be made below it.
    useSettings(m_root / "taken");
    EXPECT_FALSE(m_facade.prepare());
    // Clears away an error file that prepare may have left, so that the check below speaks of
    // execute alone. Removing a file that is not there is no error.
    fs::remove(m_tmp.errorFile());

    m_wait->execute();
    EXPECT_EQ(m_out.str(), "Error occurred in Recorder\n");
    EXPECT_EQ(exitCode, kExitError);
    EXPECT_EQ(queuedCodes(), std::vector<std::uint32_t>{kQuitCode});
    EXPECT_FALSE(fs::exists(m_tmp.errorFile()));
    FileFinishedExitCondition condition(m_facade);
    EXPECT_TRUE(condition.canExit());
    EXPECT_EQ(exitCode, kExitError);
}

TEST(ProcessExitCondition, EndsWhenNothingIsRecordedAndAfterAnAbortWith30) {
    // This test runs without the fixture, so it sets the shared exit code itself, before and
    // after.
    exitCode = kExitFinished;
    RecorderLib::DezEzizezod facade;
    FileFinishedExitCondition condition(facade);
    // Quit before any command: nothing to wait for.
    EXPECT_TRUE(condition.canExit());
    // With nothing recorded and nothing aborted, canExit leaves the exit code as it was.
    EXPECT_EQ(exitCode, kExitFinished);

    // Aborting needs no settings and no prepared recording; the state alone makes canExit change
    // the code.
    facade.abort();
    EXPECT_TRUE(condition.canExit());
    EXPECT_EQ(exitCode, kExitAborted);
    exitCode = kExitFinished;
}
