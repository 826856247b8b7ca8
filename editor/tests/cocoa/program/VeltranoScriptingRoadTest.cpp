// A script's road through the real program: with the editor running on a private X server and a
// private session bus, a gdbus script adds a movie written with FFmpeg to the untitled project, sets
// the canvas size, makes a marker and a track, moves the clip there and exports. The clip shows on
// the timeline where its time puts it, the exported MP4 is H.264 and AAC at the canvas size and the
// timeline's length (read with ffprobe), and the window's Undo takes each scripted step back.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// Adds a private session bus to the road fixture. The editor and every gdbus call get the same
// m_busAddress, so a script reaches the editor this test started and not one in the user's own
// session.
class VeltranoScriptingRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        // A skip in the base's SetUp returns from that function alone; without this check the bus
        // would still be started for a skipped test.
        if (IsSkipped())
            return;
        // GTEST_SKIP returns from SetUp, so the first missing program ends the loop and no bus is
        // started.
        for (char const* program : {"dbus-daemon", "gdbus", "ffprobe"})
            if (!KryCaptureTest::programExists(program))
                GTEST_SKIP() << "no " << program << " for a scripted road";
        ProgramScreen::privateRuntimeFolder(m_scratch.path());
        m_busAddress = ProgramScreen::startSessionBus(m_bus, m_scratch.path() / "bus");
        ASSERT_FALSE(m_busAddress.empty()) << "the session bus did not start";
    }

    // Reads m_busAddress, so it is of use once SetUp has started the bus.
    std::vector<std::pair<std::string, std::string>> environment() const {
        auto variables = ProgramScreen::editorEnvironment(m_scratch.path());
        variables.emplace_back("XDG_RUNTIME_DIR", (m_scratch.path() / "run").string());
        variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
        return variables;
    }

    // Runs a shell script of gdbus calls on the private bus; its output, every call's answer a line.
    std::string script(std::string const& name, std::string const& body) {
        fs::path const file = m_scratch.path() / name;
        // The stream is a temporary, closed at the end of the statement, so the script is complete
        // on disk before sh reads it. With set -e the first failing call ends the script with a
        // status other than 0. The first argument of call() becomes the object path, the rest
        // follow as gdbus options.
        std::ofstream(file) << "set -e\nV=org.veltrano.Veltrano\n"
                            << "call() { gdbus call --session --dest $V --object-path \"$@\"; }\n"
                            << body;
        std::string output;
        int const status = KryCaptureTest::runProgram({"sh", file.string()},
                                                      {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        // A fatal assertion needs a void function, so a failure is recorded here and the output
        // still goes back to the caller, who checks the number of answers.
        EXPECT_EQ(status, 0) << output;
        return output;
    }

    // One property of the object, as gdbus prints it ("(<640.0>,)").
    std::string get(std::string const& path, std::string const& interface, std::string const& property) {
        std::string output;
        // The exit status is left unread on purpose of polling: while the editor does not answer
        // yet, the text simply fails to match and waitFor asks again.
        KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.veltrano.Veltrano",
                                    "--object-path", path, "--method", "org.freedesktop.DBus.Properties.Get",
                                    "org.veltrano.Veltrano." + interface, property},
                                   {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        // Without the line's end the answer can be compared whole, as with "(<false>,)".
        while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
            output.pop_back();
        return output;
    }

    // Held by the fixture, as the bus has to outlive SetUp and serve the whole test.
    KryCaptureTest::TestProcess m_bus;
    std::string m_busAddress;
};

// Splits text into its lines and drops empty ones, so that an index into a script's output is the
// index of its call.
std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            all.push_back(line);
    return all;
}

TEST_F(VeltranoScriptingRoadTest, AScriptAddsAMovieEditsItAndExportsAndUndoTakesEachStepBack) {
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    VtMediaLibTest::writeClickMovie(movie, 10);
    std::string const exported = (m_scratch.path() / "scripted.mp4").string();

    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, environment()));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window window = 0;
    // The assignment inside the condition keeps the found window for the pixel counts and key
    // presses below.
    ASSERT_TRUE(
        waitFor([&] { return (window = screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << "the project window did not show";
    std::string const root = "/org/veltrano/Veltrano";
    std::string const project = root + "/project/1";
    // A window on the screen does not prove that the bus name and the project object are there, so
    // these are waited for separately before the script runs.
    ASSERT_TRUE(
        waitFor([&] { return get(root, "Application", "projects").find(project) != std::string::npos; },
                std::chrono::seconds(60)))
        << "the editor does not answer scripts: " << get(root, "Application", "projects");
    // Kept as gdbus prints them, to be compared with the text read after the last two undos.
    std::string const width = get(project, "Project", "width");
    std::string const height = get(project, "Project", "height");
    ASSERT_TRUE(
        waitFor([&] { return ProgramScreen::clipPixels(screen, window) >= 0; }, std::chrono::seconds(30)));
    // The baseline for what the empty timeline already counts: the clip must raise it by more than
    // 1, and the undos must bring it back to this or less.
    int const emptyTimeline = ProgramScreen::clipPixels(screen, window);

    // Seven calls, each answering with one line: width, height, movie, marker, track, move,
    // export. The movie lands on track/0, and the new track is track/1, where the move takes the
    // clip. The two paths are spliced between single quotes, so neither may contain one.
    std::vector<std::string> const answers = lines(script("edit.sh", "P=" + project + R"(
call $P --method org.freedesktop.DBus.Properties.Set $V.Project width '<640.9>'
call $P --method org.freedesktop.DBus.Properties.Set $V.Project height '<480>'
call $P --method $V.Project.addMedia "{'file': <')" + movie + R"('>, 'atTime': <0.0>}"
call $P --method $V.Project.make markers "[{'time': <30.0>, 'name': <'Start'>}]"
call $P --method $V.Project.make tracks "[{}]"
call $P/track/0 --method $V.Track.moveMediaToTrack "{'directParameter': <objectpath '$P/clip/1'>, 'ToLocation': <objectpath '$P/track/1'>}"
call $P --method $V.Project.exportToFile "{'file': <')" + exported + R"('>}"
)"));
    // Fatal, because the answers are indexed next; set -e would leave fewer lines after a failed
    // call.
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[2], "(objectpath '" + project + "/clip/1',)");
    EXPECT_EQ(answers[3], "([objectpath '" + project + "/marker/1'],)");
    EXPECT_EQ(answers[4], "([objectpath '" + project + "/track/1'],)");
    // The script set 640.9: the fraction is dropped, not rounded up to 641.
    EXPECT_EQ(get(project, "Project", "width"), "(<640.0>,)");
    EXPECT_EQ(get(project + "/track/1", "Track", "medias"), "(<[objectpath '" + project + "/clip/1']>,)");

    // The clip starts at tick 0: its box shows at the left end of the timeline.
    EXPECT_TRUE(waitFor([&] { return ProgramScreen::clipPixels(screen, window) > emptyTimeline + 1; },
                        std::chrono::seconds(30)))
        << "the scripted clip does not show: " << ProgramScreen::clipPixels(screen, window) << " pixels";

    // The export is followed through the property, and its status and file are read after it has
    // ended.
    ASSERT_TRUE(waitFor([&] { return get(project, "Project", "isExporting") == "(<false>,)"; },
                        std::chrono::seconds(180)))
        << "the export did not end";
    EXPECT_EQ(get(project, "Project", "exportStatus"), "(<1>,)");
    std::string streams;
    // ffprobe prints a line for each stream and the format's duration last, for example
    // "h264,640,480", "aac", "3.000000"; hence the duration is taken from the back.
    KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-show_entries",
                                "stream=codec_name,width,height:format=duration", "-of", "csv=p=0", exported},
                               {}, &streams);
    EXPECT_NE(streams.find("h264,640,480"), std::string::npos) << streams;
    EXPECT_NE(streams.find("aac"), std::string::npos) << streams;
    // The timeline is the 3-second clip.
    std::vector<std::string> const probed = lines(streams);
    ASSERT_FALSE(probed.empty());
    EXPECT_NEAR(std::atof(probed.back().c_str()), 3.0, 0.1) << streams;

    // The window's Undo takes the steps back one by one, last first.
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(window);
    // XTest keys go to whichever window has the focus, so the first Control+Z must wait for it.
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)));
    struct Step {
        char const* what;
        std::function<bool()> undone;
    };
    // The reverse of the script's order. The export came last but has no entry: the first Undo
    // must already take back the move. "@ao []" is how an empty list of object paths is printed.
    std::vector<Step> const steps = {
        {"the move",
         [&] { return get(project + "/track/0", "Track", "medias").find("clip/1") != std::string::npos; }},
        {"the new track",
         [&] { return get(project, "Project", "tracks").find("track/1") == std::string::npos; }},
        {"the marker", [&] { return get(project, "Project", "markers") == "(<@ao []>,)"; }},
        {"the added movie",
         [&] {
             // One Undo has to remove both the clip from its track and the movie from the
             // project's sources.
             return get(project + "/track/0", "Track", "medias") == "(<@ao []>,)" &&
                    get(project, "Project", "sources") == "(<@ao []>,)";
         }},
        {"the height", [&] { return get(project, "Project", "height") == height; }},
        {"the width", [&] { return get(project, "Project", "width") == width; }},
    };
    // Each step is waited for before the next key press, so a failure names the step it belongs
    // to.
    for (Step const& step : steps) {
        ProgramScreen::press(keys, {"Control_L", "z"});
        EXPECT_TRUE(waitFor(step.undone, std::chrono::seconds(10))) << "Undo did not take back " << step.what;
    }
    EXPECT_TRUE(waitFor([&] { return ProgramScreen::clipPixels(screen, window) <= emptyTimeline; },
                        std::chrono::seconds(10)))
        << "the clip still shows after its undo";
}

} // namespace
