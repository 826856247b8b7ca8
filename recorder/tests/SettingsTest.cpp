/*
 * Checks that Settings turns property-list entries into numbers and falls back to the caller's
 * default when it can't, and that Thread reads and keeps the calling thread's schedule. The
 * settings tests write small files of their own and read them back.
 */
#include "recorder/Settings.h"

#include "recorder/Thread.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>

using KryCapture::Settings;
namespace fs = std::filesystem;

namespace {

// Wraps the entries in a complete property list and returns its path. The stream is a temporary,
// closed at the end of its statement, so the file is fully written before a caller opens it. An
// existing file of the same name is overwritten.
fs::path writePlist(std::string const& name, std::string const& entries) {
    char const* root = std::getenv("VT_TEST_TMP");
    fs::path folder =
        fs::path(root != nullptr ? root : fs::temp_directory_path().string()) / "recorder" / "settings";
    fs::create_directories(folder);
    fs::path const path = folder / name;
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\"><dict>"
                        << entries << "</dict></plist>\n";
    return path;
}

TEST(SettingsTest, NumbersAreReadAcrossIntegerAndRealKeys) {
    Settings const settings(writePlist("numbers.plist", "<key>screenCapturePriority</key><real>1.5</real>"
                                                        "<key>pauseInputsTimeout</key><integer>8</integer>"
                                                        "<key>cameraCodecType</key><string>mp4v</string>"));
    // The default's type picks the result's type: a real 1.5 asked for as an integer is cut to 1,
    // not rounded to 2.
    EXPECT_EQ(settings.value("screenCapturePriority", 15), 1);
    EXPECT_EQ(settings.value("pauseInputsTimeout", 5.0), 8.0);
    EXPECT_EQ(settings.value("cameraCodecType", 7), 7) << "not a number";
    EXPECT_EQ(settings.value("prepareTimeout", 10.0), 10.0);
}

TEST(SettingsTest, AMissingOrDamagedFileGivesEveryDefault) {
    Settings const missing("/nonexistent/krycapture.plist");
    EXPECT_EQ(missing.value("screenCapturePriority", 15), 15);
    // The integer element is never closed, so the file isn't well-formed and even the legible 12
    // gives way to the default of 30.
    fs::path const damaged = writePlist("damaged.plist", "<key>cameraFPS</key><integer>12");
    Settings const broken(damaged);
    EXPECT_EQ(broken.value("cameraFPS", 30), 30);
}

TEST(ThreadPriorityTest, TheCallingThreadsScheduleIsReadAndKept) {
    int const policy = Thread::currentPolicy();
    int const priority = Thread::currentPriority();
    EXPECT_EQ(Thread::maxPriority(), sched_get_priority_max(policy));
    // Sets the priority the thread already has, so the test leaves its schedule unchanged.
    Thread::setCurrentPriority(priority);
    EXPECT_EQ(Thread::currentPolicy(), policy);
    EXPECT_EQ(Thread::currentPriority(), priority);
}

} // namespace
