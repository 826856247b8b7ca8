// The real editor program loads the plug-in bundles of the "lib/veltrano/PlugIns" folder beside it as
// it starts: the program is linked into a prefix of the test's own whose plug-ins folder holds a
// bundle of the test plug-in, and the plug-in notes in a file that it was given its bundle.
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string fileText(fs::path const& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PluginProgramTest, TheEditorLoadsThePlugInsBesideItAsItStarts) {
    VT_REQUIRE_XVFB();
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const prefix = scratch.path() / "prefix";
    fs::create_directories(prefix / "bin");
    // The program itself, reached through a path inside the prefix (a copy where no link can be made).
    std::error_code linked;
    fs::create_hard_link(VT_VELTRANO_PATH, prefix / "bin" / "Veltrano", linked);
    if (linked)
        fs::copy_file(VT_VELTRANO_PATH, prefix / "bin" / "Veltrano");
    fs::path const bundle = prefix / "lib" / "veltrano" / "PlugIns" / "Marker.bundle";
    fs::create_directories(bundle);
    fs::copy_file(VT_TEST_PLUGIN_Accepting, bundle / "Marker.so");
    std::ofstream(bundle / "Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>NSPrincipalClass</key><string>AcceptingTestPlugin</string></dict></plist>\n";

    fs::path const home = scratch.path() / "home";
    fs::path const marker = scratch.path() / "marker.txt";
    KryCaptureTest::TestProcess editor;
    ASSERT_TRUE(
        editor.start({(prefix / "bin" / "Veltrano").string()},
                     {{"DISPLAY", KryCaptureTest::XvfbServer::shared().display()},
                      {"QT_QPA_PLATFORM", "xcb"},
                      {"HOME", home.string()},
                      {"XDG_CONFIG_HOME", (home / ".config").string()},
                      {"XDG_DATA_HOME", (home / ".local" / "share").string()},
                      {"TMPDIR", scratch.path().string()},
                      {"VELTRANO_RESOURCES", VT_EDITOR_RESOURCES},
                      {"VT_TEST_PLUGIN_MARKER", marker.string()},
                      {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"}}));
    std::string const expected = "initialized " + bundle.string() + "\n";
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fileText(marker).find(expected) == std::string::npos && editor.running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(fileText(marker).substr(0, expected.size()), expected);
    editor.stop();
}

} // namespace
