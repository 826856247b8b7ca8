/*
 * Launches the fake recorder through the process-wide launcher and judges each launch by what the
 * child leaves behind: its exit status, a file of its arguments or its standard error. A positive
 * process id only shows that a child was made, so the tests go on to waitForExit, which also reaps
 * it.
 */
#include "recorderipc/ForkLauncher.h"

#include "recorderipc/Launcher.h"
#include "support/ChannelFixture.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace VtRecorderIPC;
using namespace VtRecorderIPCTest;

TEST(Launcher, InstanceIsOneForkLauncher) {
    Launcher& first = Launcher::instance();
    EXPECT_EQ(&first, &Launcher::instance());
    EXPECT_NE(dynamic_cast<ForkLauncher*>(&first), nullptr);
}

TEST(ForkLauncher, PassesEveryArgumentUnchangedWithoutAShell) {
    const std::string out = tempPath("args");
    // Texts a shell would expand or split; they must arrive byte for byte.
    const std::vector<std::string> arguments = {
        "any-name", "args", out, "two words", "; touch /tmp/never", "$(id)", "*", "'\"", "",
    };
    // The program's directory and name are passed apart from the arguments, so "any-name" arrives
    // as argv[0] and "args" as argv[1], where the fake recorder looks for its mode.
    int const pid = Launcher::instance().launchProcess(fakeRecorderDir(), fakeRecorderName(), arguments);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(waitForExit(pid), 0);
    EXPECT_EQ(readLines(out), arguments);
}

TEST(ForkLauncher, EmptyArgumentListGivesAnEmptyArgv) {
    int const pid = Launcher::instance().launchProcess(fakeRecorderDir(), fakeRecorderName(), {});
    ASSERT_GT(pid, 0);
    // 42 is the status the fake recorder keeps for a start without arguments, so it also proves
    // that the program itself ran.
    EXPECT_EQ(waitForExit(pid), 42);
}

TEST(ForkLauncher, DirectoryEndingInASlashStillFindsTheProgram) {
    int const pid =
        Launcher::instance().launchProcess(fakeRecorderDir() + "/", fakeRecorderName(), {"x", "exit", "7"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitForExit(pid), 7);
}

TEST(ForkLauncher, MissingProgramReportsOnStandardErrorAndEndsTheChild) {
    const std::string errPath = tempPath("stderr");
    int const errFile = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(errFile, 0);
    // The child inherits standard error at the fork; point it at a file meanwhile.
    int const savedErr = ::dup(STDERR_FILENO);
    ::dup2(errFile, STDERR_FILENO);
    int const pid =
        Launcher::instance().launchProcess(fakeRecorderDir(), "no-such-program", {"no-such-program"});
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedErr);
    ::close(errFile);

    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitForExit(pid), 127);
    std::ifstream in(errPath);
    std::stringstream text;
    text << in.rdbuf();
    // The whole text is compared, so extra output from the child on standard error fails the test
    // too.
    EXPECT_EQ(text.str(), "execv() failed\nerrno: " + std::to_string(ENOENT) + "\n");
}
