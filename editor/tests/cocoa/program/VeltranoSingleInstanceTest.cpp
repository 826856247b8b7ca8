// One editor a session: with an editor running, a second start of the real program hands its project
// to the first over a private session bus and ends with status 0; without a bus to reach the first it
// says that the editor is already running and ends with status 255.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

class VeltranoSingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_XVFB();
        if (!KryCaptureTest::XvfbServer::shared().ensureWindowManager())
            GTEST_SKIP() << KryCaptureTest::XvfbServer::shared().why();
        if (!KryCaptureTest::programExists("dbus-daemon"))
            GTEST_SKIP() << "no dbus-daemon for a private session bus";
        ProgramScreen::privateRuntimeFolder(m_scratch.path());
        m_busAddress = ProgramScreen::startSessionBus(m_bus, m_scratch.path() / "bus");
        ASSERT_FALSE(m_busAddress.empty()) << "the session bus did not start";
    }

    // The editor's surroundings with a runtime folder of the test's own and the given session bus.
    std::vector<std::pair<std::string, std::string>> environment(std::string const& bus) const {
        auto variables = ProgramScreen::editorEnvironment(m_scratch.path());
        variables.emplace_back("XDG_RUNTIME_DIR", (m_scratch.path() / "run").string());
        variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus);
        return variables;
    }

    fs::path makeSample() const {
        std::string output;
        EXPECT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        return m_scratch.path() / "sample" / "sample.vlproj";
    }

    // The first editor, on an untitled project, once its window shows.
    void startFirst(KryCaptureTest::TestProcess& first, Screen& screen) {
        ASSERT_TRUE(first.start({VT_VELTRANO_PATH}, environment(m_busAddress)));
        ASSERT_TRUE(waitFor([&] { return screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
            << "the first editor's window did not show";
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    KryCaptureTest::TestProcess m_bus;
    std::string m_busAddress;
};

TEST_F(VeltranoSingleInstanceTest, ASecondStartHandsItsProjectToTheFirstAndEnds) {
    fs::path const package = makeSample();
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);

    std::string output;
    std::string const command = "exec '" VT_VELTRANO_PATH "' '" + package.string() + "' 2>&1";
    EXPECT_EQ(KryCaptureTest::runProgram({"sh", "-c", command}, environment(m_busAddress), &output), 0)
        << output;
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("sample") != 0; }, std::chrono::seconds(60)))
        << "the first editor did not open the handed project";
    EXPECT_TRUE(first.running());
}

TEST_F(VeltranoSingleInstanceTest, WithoutABusToReachTheFirstASecondStartSaysItIsAlreadyRunning) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::TestProcess first;
    startFirst(first, screen);

    std::string output;
    std::atomic<int> status{-2};
    std::string const nowhere = "unix:path=" + (m_scratch.path() / "no-bus").string();
    std::thread second([&] {
        status = KryCaptureTest::runProgram({"sh", "-c", "exec '" VT_VELTRANO_PATH "' 2>&1"},
                                            environment(nowhere), &output);
    });
    // The alert waits for its answer: Return, as a user would.
    KryCaptureTest::XTestClient keys;
    bool answered = waitFor(
        [&] {
            if (status != -2)
                return true;
            keys.keyDown("Return");
            keys.keyUp("Return");
            keys.sync();
            return false;
        },
        std::chrono::seconds(60));
    second.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, 255) << output;
    EXPECT_NE(output.find("Veltrano is already running."), std::string::npos) << output;
    EXPECT_TRUE(first.running());
}

} // namespace
