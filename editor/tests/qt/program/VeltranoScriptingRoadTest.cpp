// A script's road through the real program: with the editor running on a private X server and a
// private session bus, a gdbus script adds a movie written with FFmpeg to the untitled project, sets
// the canvas size, makes a marker and a track, moves the clip there and exports. The clip shows on
// the timeline where its time puts it, the exported MP4 is H.264 and AAC at the canvas size and the
// timeline's length (read with ffprobe), and the window's Undo takes each scripted step back.
#include "ProgramDefaults.h"
#include "ProgramDocuments.h"
#include "ProgramExport.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "fixtures/MediaFixtures.h"
#include "support/FileText.h"
#include "support/RecordingBundle.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

class VeltranoScriptingRoadTest : public ProgramScreen::RoadTest {
protected:
    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        for (char const* program : {"dbus-daemon", "gdbus", "ffprobe"})
            if (!KryCaptureTest::programExists(program))
                GTEST_SKIP() << "no " << program << " for a scripted road";
        ProgramScreen::privateRuntimeFolder(m_scratch.path());
        m_busAddress = startBus();
        ASSERT_FALSE(m_busAddress.empty()) << "the session bus did not start";
    }

    // The private session bus: its address, or empty when it did not start.
    virtual std::string startBus() { return ProgramScreen::startSessionBus(m_bus, m_scratch.path() / "bus"); }

    std::vector<std::pair<std::string, std::string>> environment() const {
        auto variables = ProgramScreen::editorEnvironment(m_scratch.path());
        variables.emplace_back("XDG_RUNTIME_DIR", (m_scratch.path() / "run").string());
        variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
        return variables;
    }

    // Runs a shell script of gdbus calls on the private bus; its output, every call's answer a line.
    std::string script(std::string const& name, std::string const& body) {
        fs::path const file = m_scratch.path() / name;
        std::ofstream(file) << "set -e\nV=org.veltrano.Veltrano\n"
                            << "call() { gdbus call --session --dest $V --object-path \"$@\"; }\n"
                            << body;
        std::string output;
        int const status = KryCaptureTest::runProgram({"sh", file.string()},
                                                      {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        EXPECT_EQ(status, 0) << output;
        return output;
    }

    // One property of the object, as gdbus prints it ("(<640.0>,)").
    std::string get(std::string const& path, std::string const& interface, std::string const& property) {
        std::string output;
        KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.veltrano.Veltrano",
                                    "--object-path", path, "--method", "org.freedesktop.DBus.Properties.Get",
                                    "org.veltrano.Veltrano." + interface, property},
                                   {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
            output.pop_back();
        return output;
    }

    // Starts the editor (its command after the shell's prefix, in a mount namespace of its own when
    // asked) and waits until its untitled project answers scripts: the project's path.
    std::string startEditor(KryCaptureTest::TestProcess& veltrano, std::string const& prefix = std::string(),
                            bool ownMounts = false) {
        EXPECT_TRUE(launchEditor(veltrano, prefix, ownMounts));
        std::string const root = "/org/veltrano/Veltrano";
        std::string const project = root + "/project/1";
        bool const answers =
            waitFor([&] { return get(root, "Application", "projects").find(project) != std::string::npos; },
                    std::chrono::seconds(60));
        EXPECT_TRUE(answers) << "the editor does not answer scripts: "
                             << get(root, "Application", "projects");
        return answers ? project : std::string();
    }

    // Starts the editor without waiting for it.
    bool launchEditor(KryCaptureTest::TestProcess& veltrano, std::string const& prefix, bool ownMounts) {
        std::vector<std::string> argv = {"sh", "-c", prefix + "exec '" VT_VELTRANO_PATH "'"};
        if (ownMounts)
            argv.insert(argv.begin(), {"unshare", "-m"});
        return veltrano.start(argv, environment());
    }

    // One property's value as the python bindings give it, printed plainly (a text without gdbus's
    // quoting and escapes).
    std::string value(std::string const& path, std::string const& interface, std::string const& property) {
        std::string output;
        KryCaptureTest::runProgram(
            {"/usr/bin/python3", "-c",
             "import dbus, sys\n"
             "o = dbus.SessionBus().get_object('org.veltrano.Veltrano', sys.argv[1])\n"
             "sys.stdout.write(str(o.Get('org.veltrano.Veltrano.' + sys.argv[2], sys.argv[3],"
             " dbus_interface='org.freedesktop.DBus.Properties')))\n",
             path, interface, property},
            {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        return output;
    }

    // Starts a script that listens with the python bindings and writes each signal it hears as a line
    // ("changed <path> <property> <value>", "added <path> <interfaces>", "removed <path>"); true once it
    // listens. Unless it only listens, it reads the application's projects first.
    bool startListening(bool onlyListens = false) {
        fs::path const listener = m_scratch.path() / "listen.py";
        std::ofstream(listener) << R"(import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
V = 'org.veltrano.Veltrano'


def text(value):
    if isinstance(value, dbus.Boolean):
        return 'true' if value else 'false'
    if isinstance(value, dbus.Array):
        return ','.join(str(item) for item in value)
    return str(value)


def changed(interface, values, invalidated, path=None):
    for key in sorted(values):
        print('changed', path, key, text(values[key]), flush=True)


def added(path, interfaces):
    print('added', path, ' '.join(sorted(interfaces)), flush=True)


def removed(path, interfaces):
    print('removed', path, flush=True)


bus.add_signal_receiver(changed, 'PropertiesChanged', 'org.freedesktop.DBus.Properties', V, path_keyword='path')
bus.add_signal_receiver(added, 'InterfacesAdded', 'org.freedesktop.DBus.ObjectManager', V)
bus.add_signal_receiver(removed, 'InterfacesRemoved', 'org.freedesktop.DBus.ObjectManager', V)
if sys.argv[1:] == ['only']:
    # A call to the bus itself, answered after it took the receivers' rules.
    bus.list_names()
else:
    bus.get_object(V, '/org/veltrano/Veltrano').Get(V + '.Application', 'projects',
                                                   dbus_interface='org.freedesktop.DBus.Properties')
print('ready', flush=True)
GLib.MainLoop().run()
)";
        m_heard = m_scratch.path() / "heard.txt";
        int const fd = ::open(m_heard.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        bool const started =
            m_listener.start({"sh", "-c",
                              "exec /usr/bin/python3 '" + listener.string() + "' " +
                                  (onlyListens ? "only" : "first") + " >&" + std::to_string(fd) + " 2>&1"},
                             {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, fd);
        ::close(fd);
        return started && hears("ready");
    }
    // Waits for the listener to have heard the line (after the line `after`, when given).
    bool hears(std::string const& line, std::string const& after = std::string()) {
        return waitFor(
            [&] {
                std::ifstream in(m_heard);
                bool past = after.empty();
                for (std::string said; std::getline(in, said);) {
                    if (past && said == line)
                        return true;
                    past = past || said == after;
                }
                return false;
            },
            std::chrono::seconds(120));
    }
    // The first line heard that starts so; empty when none came.
    std::string heardStartingWith(std::string const& start) {
        std::string found;
        waitFor(
            [&] {
                std::ifstream in(m_heard);
                for (std::string said; std::getline(in, said);)
                    if (said.rfind(start, 0) == 0) {
                        found = said;
                        return true;
                    }
                return false;
            },
            std::chrono::seconds(120));
        return found;
    }
    std::string heardText() const {
        std::ifstream in(m_heard);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    KryCaptureTest::TestProcess m_bus;
    std::string m_busAddress;
    KryCaptureTest::TestProcess m_listener;
    fs::path m_heard;
};

bool pythonBindingsExist() {
    return KryCaptureTest::runProgram({"/usr/bin/python3", "-c", "import dbus, gi.repository.GLib"}, {}) == 0;
}

std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            all.push_back(line);
    return all;
}

// The first object path of a gdbus answer ("([objectpath '/a/b'],)" gives "/a/b").
std::string firstPath(std::string const& answer) {
    std::string const mark = "objectpath '";
    std::size_t const at = answer.find(mark);
    if (at == std::string::npos)
        return std::string();
    std::size_t const from = at + mark.size();
    return answer.substr(from, answer.find('\'', from) - from);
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
    ASSERT_TRUE(
        waitFor([&] { return (window = screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)))
        << "the project window did not show";
    std::string const root = "/org/veltrano/Veltrano";
    std::string const project = root + "/project/1";
    ASSERT_TRUE(
        waitFor([&] { return get(root, "Application", "projects").find(project) != std::string::npos; },
                std::chrono::seconds(60)))
        << "the editor does not answer scripts: " << get(root, "Application", "projects");
    std::string const width = get(project, "Project", "width");
    std::string const height = get(project, "Project", "height");
    ASSERT_TRUE(
        waitFor([&] { return ProgramScreen::clipPixels(screen, window) >= 0; }, std::chrono::seconds(30)));
    int const emptyTimeline = ProgramScreen::clipPixels(screen, window);

    std::vector<std::string> const answers = lines(script("edit.sh", "P=" + project + R"(
call $P --method org.freedesktop.DBus.Properties.Set $V.Project width '<640.9>'
call $P --method org.freedesktop.DBus.Properties.Set $V.Project height '<480>'
call $P --method $V.Project.addMedia "{'file': <')" + movie + R"('>, 'atTime': <0.0>}"
call $P --method $V.Project.make markers "[{'time': <30.0>, 'name': <'Start'>}]"
call $P --method $V.Project.make tracks "[{}]"
call $P/track/0 --method $V.Track.moveMediaToTrack "{'directParameter': <objectpath '$P/clip/1'>, 'ToLocation': <objectpath '$P/track/1'>}"
call $P --method $V.Project.exportToFile "{'file': <')" + exported + R"('>}"
)"));
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[2], "(objectpath '" + project + "/clip/1',)");
    EXPECT_EQ(answers[3], "([objectpath '" + project + "/marker/1'],)");
    EXPECT_EQ(answers[4], "([objectpath '" + project + "/track/1'],)");
    EXPECT_EQ(get(project, "Project", "width"), "(<640.0>,)");
    EXPECT_EQ(get(project + "/track/1", "Track", "medias"), "(<[objectpath '" + project + "/clip/1']>,)");

    // The clip starts at tick 0: its box shows at the left end of the timeline.
    EXPECT_TRUE(waitFor([&] { return ProgramScreen::clipPixels(screen, window) > emptyTimeline + 1; },
                        std::chrono::seconds(30)))
        << "the scripted clip does not show: " << ProgramScreen::clipPixels(screen, window) << " pixels";

    ASSERT_TRUE(waitFor([&] { return get(project, "Project", "isExporting") == "(<false>,)"; },
                        std::chrono::seconds(180)))
        << "the export did not end";
    EXPECT_EQ(get(project, "Project", "exportStatus"), "(<1>,)");
    std::string streams;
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
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)));
    struct Step {
        char const* what;
        std::function<bool()> undone;
    };
    std::vector<Step> const steps = {
        {"the move",
         [&] { return get(project + "/track/0", "Track", "medias").find("clip/1") != std::string::npos; }},
        {"the new track",
         [&] { return get(project, "Project", "tracks").find("track/1") == std::string::npos; }},
        {"the marker", [&] { return get(project, "Project", "markers") == "(<@ao []>,)"; }},
        {"the added movie",
         [&] {
             return get(project + "/track/0", "Track", "medias") == "(<@ao []>,)" &&
                    get(project, "Project", "sources") == "(<@ao []>,)";
         }},
        {"the height", [&] { return get(project, "Project", "height") == height; }},
        {"the width", [&] { return get(project, "Project", "width") == width; }},
    };
    for (Step const& step : steps) {
        ProgramScreen::press(keys, {"Control_L", "z"});
        EXPECT_TRUE(waitFor(step.undone, std::chrono::seconds(10))) << "Undo did not take back " << step.what;
    }
    EXPECT_TRUE(waitFor([&] { return ProgramScreen::clipPixels(screen, window) <= emptyTimeline; },
                        std::chrono::seconds(10)))
        << "the clip still shows after its undo";
}

} // namespace

namespace {

// A text box a script makes holds the script's text as rich text in white at 24 points and keeps that
// style when its text is set again; a source's path can be set; an action's keyframes answer at the
// action's path, as its "start" and "endFrame".
TEST_F(VeltranoScriptingRoadTest, ScriptedTextBoxesSourcesAndKeyframesAnswerAsTheScriptingReferenceSays) {
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    VtMediaLibTest::writeClickMovie(movie, 10);
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano);
    ASSERT_FALSE(project.empty());

    std::vector<std::string> const answers = lines(script("make.sh", "P=" + project + R"(
call $P --method $V.Project.addMedia "{'file': <')" + movie + R"('>, 'atTime': <0.0>}"
call $P/track/0 --method $V.Track.make textBoxs "[{'value': <'Hello'>, 'time': <0.0>, 'duration': <60.0>}]"
call $P --method $V.Project.make sources "[{'sourcePath': <')" + movie + R"('>}]"
call $P/clip/1 --method $V.Media.addAction "{'time': <0.0>, 'duration': <30.0>}"
)"));
    ASSERT_EQ(answers.size(), 4u);
    std::string const box = project + "/clip/2";
    EXPECT_EQ(answers[1], "([objectpath '" + box + "'],)");
    std::string const white24 = "{\\colortbl;\\red255\\green255\\blue255;}";
    std::string rich = value(box, "TextBox", "richValue");
    EXPECT_EQ(rich.rfind("{\\rtf1", 0), 0u) << rich;
    EXPECT_NE(rich.find(white24), std::string::npos) << rich;
    EXPECT_NE(rich.find("\\fs48\\cf1 Hello}"), std::string::npos) << rich;
    EXPECT_EQ(value(box, "TextBox", "value"), "Hello");

    // Its text set again keeps the style of its first character.
    script("value.sh",
           "call " + box + " --method org.freedesktop.DBus.Properties.Set $V.TextBox value \"<'Bye'>\"\n");
    rich = value(box, "TextBox", "richValue");
    EXPECT_NE(rich.find(white24), std::string::npos) << rich;
    EXPECT_NE(rich.find("\\fs48\\cf1 Bye}"), std::string::npos) << rich;

    // The source's path is read and written.
    std::string const source = project + "/source/1";
    EXPECT_EQ(value(source, "Source", "sourcePath"), "");
    std::string const madeSource = firstPath(answers[2]);
    ASSERT_NE(madeSource.find(project + "/source/"), std::string::npos) << answers[2];
    EXPECT_EQ(value(madeSource, "Source", "sourcePath"), movie);
    std::string const moved = (m_scratch.path() / "moved" / "movie.mov").string();
    script("path.sh", "call " + madeSource +
                          " --method org.freedesktop.DBus.Properties.Set $V.Source sourcePath \"<'" + moved +
                          "'>\"\n");
    EXPECT_EQ(value(madeSource, "Source", "sourcePath"), moved);

    // The action and its keyframes.
    std::string const action = firstPath(answers[3]);
    EXPECT_EQ(action.rfind(project + "/clip/1/action/", 0), 0u) << answers[3];
    EXPECT_EQ(get(action, "Action", "start"), "(<objectpath '" + action + "/start'>,)");
    EXPECT_EQ(get(action, "Action", "endFrame"), "(<objectpath '" + action + "/endFrame'>,)");
    script("keyframe.sh",
           "call " + action +
               "/endFrame --method org.freedesktop.DBus.Properties.Set $V.Keyframe opacity '<0.5>'\n");
    EXPECT_EQ(get(action + "/endFrame", "Keyframe", "opacity"), "(<0.5>,)");
    EXPECT_EQ(get(action + "/start", "Keyframe", "opacity"), "(<1.0>,)");
}

// A recording a script starts and stops is answered as the absolute path of its bundle, as every other
// file is, though the recordings folder's name holds a space.
TEST_F(VeltranoScriptingRoadTest, StopRecordingAnswersTheBundlesAbsolutePath) {
    // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    fs::path const recordings = m_scratch.path() / "my recordings";
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    ProgramDefaults::setText(defaults, "RecordingsPath", recordings.string());
    ProgramDefaults::setText(defaults, "RecordMicFlag", "false");
    ProgramDefaults::setText(defaults, "RecordingsAgingFlag", "0");
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano, "mount -t tmpfs tmpfs /dev/shm && ", true);
    ASSERT_FALSE(project.empty());
    std::string const root = "/org/veltrano/Veltrano";
    bool const listening = pythonBindingsExist() && startListening();
    script("start.sh", "call " + root +
                           " --method $V.Application.startRecording \"{'screen': <true>, 'microphone': "
                           "<false>, 'systemAudio': <false>, 'camera': <false>}\"\n");
    fs::path movie;
    ASSERT_TRUE(waitFor(
        [&] {
            std::error_code error;
            for (auto const& bundle : fs::directory_iterator(recordings / "Recordings", error))
                if (std::uintmax_t const size = fs::file_size(bundle.path() / "screen.mov", error);
                    !error && size > 0) {
                    movie = bundle.path() / "screen.mov";
                    return get(root, "Application", "isRecording") == "(<true>,)";
                }
            return false;
        },
        std::chrono::seconds(60)))
        << "the scripted recording did not start";
    std::vector<std::string> const answer =
        lines(script("stop.sh", "call " + root + " --method $V.Application.stopRecording '{}'\n"));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0], "('" + movie.parent_path().string() + "',)");
    EXPECT_TRUE(waitFor([&] { return get(root, "Application", "isRecording") == "(<false>,)"; },
                        std::chrono::seconds(60)));
    // The recorder's own changes of state are announced.
    if (listening) {
        EXPECT_TRUE(hears("changed " + root + " isRecording true")) << heardText();
        EXPECT_TRUE(hears("changed " + root + " isRecording false")) << heardText();
    }
}

} // namespace

namespace {

// The worked examples of the scripting reference by name and language ("export", "sh"): each code
// block whose second line is "# example: <name>".
std::map<std::pair<std::string, std::string>, std::string> referenceExamples() {
    std::map<std::pair<std::string, std::string>, std::string> examples;
    std::ifstream in(VT_SCRIPTING_REFERENCE);
    std::string line;
    while (std::getline(in, line)) {
        if (line != "```sh" && line != "```python")
            continue;
        std::string const language = line.substr(3);
        std::string code;
        std::string name;
        while (std::getline(in, line) && line != "```") {
            if (line.rfind("# example: ", 0) == 0 && name.empty())
                name = line.substr(11);
            code += line + "\n";
        }
        if (!name.empty())
            examples[{name, language}] = code;
    }
    return examples;
}

} // namespace

namespace {

// The reference's three worked examples, in the shell and in Python, run against the running editor:
// a saved project opened and exported to MP4 (the export's end awaited by its signal), two movies of a
// folder put one after the other on a new track, and every clip listed with its start and duration.
TEST_F(VeltranoScriptingRoadTest, TheReferencesWorkedExamplesRunAgainstTheEditor) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi for the Python examples";
    auto const examples = referenceExamples();
    for (char const* name : {"export", "folder", "clips"})
        for (char const* language : {"sh", "python"})
            ASSERT_TRUE(examples.count({name, language}))
                << "the reference has no " << language << " " << name;
    auto const run = [&](std::string const& name, std::string const& language,
                         std::vector<std::string> arguments) {
        fs::path const file = m_scratch.path() / (name + "." + language);
        std::ofstream(file) << examples.at({name, language});
        std::vector<std::string> argv = {language == "sh" ? "sh" : "/usr/bin/python3", file.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::string output;
        int const status =
            KryCaptureTest::runProgram(argv, {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        EXPECT_EQ(status, 0) << name << " in " << language << ":\n" << output;
        return lines(output);
    };

    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    for (std::string const language : {"sh", "python"}) {
        std::string const movie = (m_scratch.path() / ("exported by " + language + ".mp4")).string();
        std::vector<std::string> const said = run("export", language, {package.string(), movie});
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), language == "sh" ? "(<1>,)" : "1") << language;
        std::string streams;
        KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-show_entries",
                                    "stream=codec_name,width,height", "-of", "csv=p=0", movie},
                                   {}, &streams);
        EXPECT_NE(streams.find("h264,640,480"), std::string::npos) << language << ": " << streams;
    }

    fs::path const folder = m_scratch.path() / "movies";
    fs::create_directories(folder);
    VtMediaLibTest::writeClickMovie((folder / "a.mov").string(), 10);
    VtMediaLibTest::writeClickMovie((folder / "b.mov").string(), 10);
    std::vector<std::string> placed;
    for (std::string const language : {"sh", "python"}) {
        std::vector<std::string> const said = run("folder", language, {folder.string()});
        ASSERT_EQ(said.size(), 2u) << language;
        std::string const first = said[0].substr(0, said[0].find(' '));
        std::string const second = said[1].substr(0, said[1].find(' '));
        EXPECT_EQ(said[0].substr(first.size() + 1), (folder / "a.mov").string());
        EXPECT_EQ(get(first, "Media", "time"), "(<0.0>,)") << language;
        EXPECT_EQ(get(second, "Media", "time"), get(first, "Media", "endTime")) << language;
        placed.push_back(first + " 0.0 " + get(first, "Media", "duration").substr(2));
        placed.push_back(second);
    }

    std::vector<std::string> const listed = run("clips", "sh", {});
    EXPECT_EQ(run("clips", "python", {}), listed);
    for (std::string const& clip : placed) {
        std::string const path = clip.substr(0, clip.find(' '));
        bool const found = std::any_of(listed.begin(), listed.end(), [&](std::string const& line) {
            return line.rfind(path + " ", 0) == 0;
        });
        EXPECT_TRUE(found) << path << " is not listed";
    }
    // The first movie of each run: at 0, as long as the movie ("(<90.0>,)" read as "90.0").
    for (std::size_t i = 0; i < placed.size(); i += 2) {
        std::string expected = placed[i];
        expected = expected.substr(0, expected.find(",)") - 1);
        bool const found = std::any_of(listed.begin(), listed.end(),
                                       [&](std::string const& line) { return line == expected; });
        EXPECT_TRUE(found) << "no line " << expected;
    }
}

// Changes are announced as D-Bus services announce them, whatever made them: a script's addMedia, the
// window's Undo and a scripted export's end each reach a script that listens with the python bindings
// (PropertiesChanged at the project, InterfacesAdded and InterfacesRemoved at the application).
TEST_F(VeltranoScriptingRoadTest, ChangesAreAnnouncedWhateverMadeThem) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to listen with";
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    VtMediaLibTest::writeClickMovie(movie, 10);
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano);
    ASSERT_FALSE(project.empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window window = 0;
    ASSERT_TRUE(
        waitFor([&] { return (window = screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)));

    ASSERT_TRUE(startListening()) << heardText();

    // A script's change.
    script("add.sh", "call " + project + " --method $V.Project.addMedia \"{'file': <'" + movie +
                         "'>, 'atTime': <0.0>}\"\n");
    std::string const clip = project + "/clip/1";
    EXPECT_TRUE(hears("added " + clip + " org.veltrano.Veltrano.Media")) << heardText();
    EXPECT_TRUE(hears("changed " + project + " duration 90.0")) << heardText();
    EXPECT_TRUE(hears("changed " + project + " modified true")) << heardText();

    // The window's Undo.
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(window);
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)));
    ProgramScreen::press(keys, {"Control_L", "z"});
    EXPECT_TRUE(hears("removed " + clip)) << heardText();
    EXPECT_TRUE(hears("changed " + project + " duration 0.0")) << heardText();

    // An export's end.
    std::string const exported = (m_scratch.path() / "announced.mp4").string();
    script("export.sh", "call " + project + " --method $V.Project.addMedia \"{'file': <'" + movie +
                            "'>, 'atTime': <0.0>}\"\ncall " + project +
                            " --method $V.Project.exportToFile \"{'file': <'" + exported + "'>}\"\n");
    EXPECT_TRUE(hears("changed " + project + " isExporting true")) << heardText();
    EXPECT_TRUE(hears("changed " + project + " isExporting false")) << heardText();
    EXPECT_TRUE(hears("changed " + project + " exportStatus 1")) << heardText();
}

} // namespace

namespace {

// A script that only listens, started before the editor and never calling it, hears what is done in
// the window from the editor's start: a marker added to the saved project it opened with Edit > Add
// Marker (Ctrl+M), which makes the project modified, and File > Save (Ctrl+S), which makes it
// unmodified again.
TEST_F(VeltranoScriptingRoadTest, AScriptThatOnlyListensHearsTheWindowsEditAndSaveFromTheEditorsStart) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to listen with";
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(startListening(true)) << heardText();

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window =
        ProgramScreen::startProgram(veltrano, screen, {package.string()}, environment(), "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
    // The project the editor opened as it started, before it took its name on the bus.
    std::string const project = "/org/veltrano/Veltrano/project/1";

    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(window);
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)));
    ProgramScreen::press(keys, {"Control_L", "m"});
    EXPECT_NE(heardStartingWith("changed " + project + " markers " + project + "/marker/"), "")
        << heardText();
    std::string const modified = "changed " + project + " modified true";
    EXPECT_TRUE(hears(modified)) << heardText();

    // The marker's title prompt, once it shows, takes the Return (the window does nothing with one);
    // the save is the window's.
    auto const before = fs::last_write_time(package / "project.xml");
    ASSERT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            ProgramScreen::press(keys, {"Return"});
            ProgramScreen::press(keys, {"Control_L", "s"});
        },
        [&] { return fs::last_write_time(package / "project.xml") != before; }, std::chrono::seconds(30)))
        << "File > Save wrote nothing\n"
        << screen.describeWindows();
    EXPECT_TRUE(hears("changed " + project + " modified false", modified)) << heardText();
}

// The recording's state is announced as the recording starts and as it stops, however it was started:
// here with the recording keys (Ctrl+Shift+2 shows the recorder window, again records; Ctrl+Alt+2
// stops), heard by a script that only listens.
TEST_F(VeltranoScriptingRoadTest, ARecordingMadeWithTheRecordingKeysIsAnnouncedAsItStartsAndStops) {
    // The recorder's command queue in a /dev/shm the editor and its recorder have to themselves.
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to listen with";
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    ProgramDefaults::setText(defaults, "RecordingsPath", (m_scratch.path() / "recordings").string());
    ProgramDefaults::setText(defaults, "RecordMicFlag", "false");
    ProgramDefaults::setText(defaults, "RecordingsAgingFlag", "0");
    ProgramDefaults::setText(defaults, "CountdownEnabled", "0");
    ASSERT_TRUE(startListening(true)) << heardText();

    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(launchEditor(veltrano, "mount -t tmpfs tmpfs /dev/shm && ", true));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Untitled") != 0; }, std::chrono::seconds(60)))
        << "the project window did not show";
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    ProgramScreen::press(keys, {"Control_L", "Shift_L", "2"});
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Recorder") != 0; }, std::chrono::seconds(30)))
        << "the recorder window did not show";
    ProgramScreen::press(keys, {"Control_L", "Shift_L", "2"});
    std::string const root = "/org/veltrano/Veltrano";
    std::string const started = "changed " + root + " isRecording true";
    ASSERT_TRUE(hears(started)) << heardText();
    ProgramScreen::press(keys, {"Control_L", "Alt_L", "2"});
    EXPECT_TRUE(hears("changed " + root + " isRecording false", started)) << heardText();
}

// A new project's canvas is half the screen it would record, in the screen's own pixels: the same
// on a desktop scaled to twice its points as on an unscaled one.
TEST_F(VeltranoScriptingRoadTest, ANewProjectsCanvasIsHalfTheScreensPixelsAtEveryScaleFactor) {
    for (char const* factor : {"1", "2"}) {
        SCOPED_TRACE(std::string("QT_SCALE_FACTOR ") + factor);
        auto variables = environment();
        variables.emplace_back("QT_SCALE_FACTOR", factor);
        KryCaptureTest::TestProcess veltrano;
        ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH}, variables));
        std::string const root = "/org/veltrano/Veltrano";
        std::string const project = root + "/project/1";
        ASSERT_TRUE(
            waitFor([&] { return get(root, "Application", "projects").find(project) != std::string::npos; },
                    std::chrono::seconds(60)))
            << "the editor does not answer scripts: " << get(root, "Application", "projects");
        EXPECT_EQ(get(project, "Project", "width"), "(<960.0>,)");
        EXPECT_EQ(get(project, "Project", "height"), "(<540.0>,)");
        veltrano.stop();
    }
}

} // namespace

namespace {

// The text of the package's saved project document; empty when there is none.
std::string packageDocumentText(fs::path const& package) {
    std::ifstream in(package / "project.xml");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The editor's question about unsaved changes: a small window of the program's name over the project
// window; 0 while none shows.
Window saveChangesQuestion(Screen& screen) {
    Window const found = screen.findWindow("Veltrano", true);
    int const h = found ? screen.height(found) : 0;
    return h > 60 && h < 400 ? found : 0;
}

class VeltranoScriptedDocumentRoadTest : public VeltranoScriptingRoadTest {
protected:
    static std::string root() { return "/org/veltrano/Veltrano"; }

    // Opens the package over the bus into the running editor: its project's object path.
    std::string open(fs::path const& package) {
        script("open.sh", "call /org/veltrano/Veltrano --method $V.Documents.OpenDocuments \"['" +
                              package.string() + "']\"\n");
        std::string found;
        waitFor(
            [&] {
                std::string const listed = get(root(), "Application", "projects");
                std::string const prefix = root() + "/project/";
                for (std::size_t at = listed.find(prefix); at != std::string::npos;
                     at = listed.find(prefix, at + 1)) {
                    std::string const path = listed.substr(at, listed.find('\'', at) - at);
                    if (get(path, "Project", "path") == "(<'" + package.string() + "'>,)") {
                        found = path;
                        return true;
                    }
                }
                return false;
            },
            std::chrono::seconds(60));
        return found;
    }

    // One call over the bus that is expected to be answered (its arguments as gdbus takes them, each
    // a word): its answer.
    std::string callWith(std::string const& path, std::string const& method,
                         std::vector<std::string> const& arguments) {
        // Its error goes with the answer, for the failure's message.
        std::vector<std::string> argv = {"sh",
                                         "-c",
                                         "exec \"$0\" \"$@\" 2>&1",
                                         "gdbus",
                                         "call",
                                         "--session",
                                         "--dest",
                                         "org.veltrano.Veltrano",
                                         "--object-path",
                                         path,
                                         "--method",
                                         "org.veltrano.Veltrano." + method};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::string output;
        int const status =
            KryCaptureTest::runProgram(argv, {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        EXPECT_EQ(status, 0) << method << ": " << output;
        std::vector<std::string> const said = lines(output);
        return said.empty() ? std::string() : said.back();
    }
    std::string call(std::string const& path, std::string const& method, std::string const& arguments) {
        return callWith(path, method, {arguments});
    }

    // One call that is expected to fail: gdbus's error line.
    std::string refusal(std::string const& path, std::string const& method, std::string const& arguments) {
        std::string output;
        int const status = KryCaptureTest::runProgram(
            {"sh", "-c",
             "gdbus call --session --dest org.veltrano.Veltrano --object-path " + path + " --method " +
                 "org.veltrano.Veltrano." + method + " \"$0\" 2>&1",
             arguments},
            {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        EXPECT_NE(status, 0) << method << " answered " << output;
        return output;
    }

    // Starts a call in the background whose answer goes to the file, as a script that waits for a
    // question the user answers does.
    bool startCall(KryCaptureTest::TestProcess& caller, fs::path const& answer, std::string const& path,
                   std::string const& method, std::string const& arguments) {
        int const fd = ::open(answer.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        bool const started = caller.start({"sh", "-c",
                                           "exec gdbus call --session --dest org.veltrano.Veltrano "
                                           "--timeout 600 --object-path " +
                                               path + " --method org.veltrano.Veltrano." + method +
                                               " \"$0\" >&" + std::to_string(fd) + " 2>&1",
                                           arguments},
                                          {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, fd);
        ::close(fd);
        return started;
    }

    // Answers the question about unsaved changes with the key (Return saves, Escape cancels) until
    // the waiting call has its answer: the answer.
    std::string answerQuestion(Screen& screen, KryCaptureTest::TestProcess& caller, fs::path const& answer,
                               std::string const& key) {
        Window question = 0;
        EXPECT_TRUE(
            waitFor([&] { return (question = saveChangesQuestion(screen)) != 0; }, std::chrono::seconds(30)))
            << "no question shows: " << screen.describeWindows();
        EXPECT_TRUE(caller.running()) << "the call was answered before the question was";
        KryCaptureTest::XTestClient keys;
        EXPECT_TRUE(keys.connected());
        ProgramScreen::repeatUntil(
            [&] {
                if (Window const shown = saveChangesQuestion(screen))
                    keys.activate(shown);
                ProgramScreen::press(keys, {key});
            },
            [&] { return !caller.running(); }, std::chrono::seconds(60));
        std::ifstream in(answer);
        std::string said;
        std::getline(in, said);
        return said;
    }
};

// Save, Save As, Undo and Redo through the bus do what the File and Edit menus do: the package on
// disk holds the scripted marker, Undo answers the title its menu item shows and takes the marker
// back, Save As moves the project to the new package under the same object path, and a method the
// object lacks is refused naming the interface and the object.
TEST_F(VeltranoScriptedDocumentRoadTest, SaveSaveAsUndoAndRedoActOnTheProjectAndItsPackage) {
    KryCaptureTest::TestProcess veltrano;
    std::string const untitled = startEditor(veltrano);
    ASSERT_FALSE(untitled.empty());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string const project = open(package);
    ASSERT_FALSE(project.empty()) << "the package did not open";

    callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Scripted mark'>}]"});
    EXPECT_EQ(get(project, "Project", "modified"), "(<true>,)");
    EXPECT_EQ(packageDocumentText(package).find("Scripted mark"), std::string::npos);
    EXPECT_EQ(call(project, "Project.save", "{}"), "()");
    EXPECT_EQ(get(project, "Project", "modified"), "(<false>,)");
    EXPECT_NE(packageDocumentText(package).find("Scripted mark"), std::string::npos)
        << "the save wrote no marker";

    std::string const undone = call(project, "Project.undo", "{}");
    EXPECT_EQ(undone.rfind("('Undo", 0), 0u) << undone;
    EXPECT_EQ(get(project, "Project", "markers"), "(<@ao []>,)");
    std::string const redone = call(project, "Project.redo", "{}");
    EXPECT_EQ(redone, "('Redo" + undone.substr(std::string("('Undo").size())) << redone;
    EXPECT_NE(get(project, "Project", "markers"), "(<@ao []>,)");
    EXPECT_NE(refusal(project, "Project.redo", "{}").find("nothing to redo"), std::string::npos);

    fs::path const copy = m_scratch.path() / "copy" / "Copy.vlproj";
    fs::create_directories(copy.parent_path());
    callWith(project, "Project.make", {"markers", "[{'time': <60.0>, 'name': <'Only in the copy'>}]"});
    EXPECT_EQ(call(project, "Project.saveAs", "{'file': <'" + copy.string() + "'>}"), "()");
    EXPECT_EQ(get(project, "Project", "path"), "(<'" + copy.string() + "'>,)");
    EXPECT_EQ(get(project, "Project", "modified"), "(<false>,)");
    EXPECT_NE(packageDocumentText(copy).find("Only in the copy"), std::string::npos);
    EXPECT_EQ(packageDocumentText(package).find("Only in the copy"), std::string::npos);
    EXPECT_NE(get(root(), "Application", "projects").find(project), std::string::npos);
    // A name that is the extension alone, or none before it, is refused and writes nothing.
    for (std::string const& only :
         {(copy.parent_path() / ".vlproj").string(), copy.parent_path().string() + "/"}) {
        std::string const said = refusal(project, "Project.saveAs", "{'file': <'" + only + "'>}");
        EXPECT_NE(said.find("Error.InvalidArgument"), std::string::npos) << only << ": " << said;
        EXPECT_NE(said.find("is only an extension"), std::string::npos) << only << ": " << said;
    }
    EXPECT_FALSE(fs::exists(copy.parent_path() / ".vlproj"));
    EXPECT_EQ(get(project, "Project", "path"), "(<'" + copy.string() + "'>,)");

    // A save the project has no package for, and a method no object has.
    callWith(untitled, "Project.make", {"markers", "[{'time': <30.0>}]"});
    EXPECT_NE(refusal(untitled, "Project.save", "{}").find("Error.InvalidArgument"), std::string::npos);
    std::string const unknown = refusal(project, "Project.saveAll", "{}");
    EXPECT_NE(unknown.find("saveAll in org.veltrano.Veltrano.Project at " + project), std::string::npos)
        << unknown;

    // Revert drops the unsaved marker: the saved package opens again as a project of its own.
    callWith(project, "Project.make", {"markers", "[{'time': <90.0>, 'name': <'Reverted away'>}]"});
    EXPECT_EQ(call(project, "Project.revert", "{}"), "()");
    std::string reopened;
    EXPECT_TRUE(waitFor(
        [&] {
            std::string const listed = get(root(), "Application", "projects");
            std::string const prefix = root() + "/project/";
            for (std::size_t at = listed.find(prefix); at != std::string::npos;
                 at = listed.find(prefix, at + 1)) {
                std::string const path = listed.substr(at, listed.find('\'', at) - at);
                if (path != project && get(path, "Project", "path") == "(<'" + copy.string() + "'>,)")
                    reopened = path;
            }
            return !reopened.empty() && listed.find(project + "'") == std::string::npos;
        },
        std::chrono::seconds(60)))
        << get(root(), "Application", "projects");
    EXPECT_EQ(get(reopened, "Project", "modified"), "(<false>,)");
    EXPECT_EQ(packageDocumentText(copy).find("Reverted away"), std::string::npos);
}

// Close and Quit deal with unsaved changes as the script says: "no" drops them and "yes" saves them
// without showing anything, "ask" shows the window's question and answers once it was answered
// (Escape cancels: nothing closes; Return saves). New Project answers the new project's path.
TEST_F(VeltranoScriptedDocumentRoadTest, CloseAndQuitDealWithUnsavedChangesAsTheScriptSays) {
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string const before = packageDocumentText(package);

    // Close without saving: the window goes, the package is as it was.
    std::string project = open(package);
    ASSERT_FALSE(project.empty());
    callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Dropped mark'>}]"});
    EXPECT_EQ(call(project, "Project.close", "{'saveChanges': <'no'>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Road") == 0; }, std::chrono::seconds(30)))
        << screen.describeWindows();
    EXPECT_TRUE(
        waitFor([&] { return get(root(), "Application", "projects").find(project) == std::string::npos; },
                std::chrono::seconds(30)));
    EXPECT_EQ(packageDocumentText(package), before);
    EXPECT_EQ(saveChangesQuestion(screen), 0u) << "a question shows: " << screen.describeWindows();

    // Close asking: Escape keeps the window and the changes, Return saves and closes.
    project = open(package);
    ASSERT_FALSE(project.empty());
    callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Asked mark'>}]"});
    fs::path const answer = m_scratch.path() / "answer.txt";
    {
        KryCaptureTest::TestProcess caller;
        ASSERT_TRUE(startCall(caller, answer, project, "Project.close", "{'saveChanges': <'ask'>}"));
        EXPECT_EQ(answerQuestion(screen, caller, answer, "Escape"), "(false,)");
    }
    EXPECT_NE(screen.findWindow("Road"), 0u);
    EXPECT_EQ(get(project, "Project", "modified"), "(<true>,)");
    {
        KryCaptureTest::TestProcess caller;
        ASSERT_TRUE(startCall(caller, answer, project, "Project.close", "{}"));
        EXPECT_EQ(answerQuestion(screen, caller, answer, "Return"), "(true,)");
    }
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Road") == 0; }, std::chrono::seconds(30)));
    EXPECT_NE(packageDocumentText(package).find("Asked mark"), std::string::npos);

    // New Project: a window and a project of its own.
    std::string const made = firstPath(lines(script("new.sh", "call " + root() +
                                                                  " --method $V.Application.newProject "
                                                                  "\"{}\"\n"))
                                           .back());
    ASSERT_FALSE(made.empty());
    EXPECT_NE(get(root(), "Application", "projects").find(made), std::string::npos);
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Untitled 2") != 0; }, std::chrono::seconds(30)))
        << screen.describeWindows();

    // Quit saving: the changed package is saved, no question shows, the editor ends.
    project = open(package);
    ASSERT_FALSE(project.empty());
    callWith(project, "Project.make", {"markers", "[{'time': <90.0>, 'name': <'Saved on quit'>}]"});
    callWith(made, "Project.make", {"markers", "[{'time': <90.0>}]"});
    // An untitled project with changes cannot be saved by a script: nothing is saved, nothing quits.
    EXPECT_NE(refusal(root(), "Application.quit", "{'saveChanges': <'yes'>}").find("saveAs"),
              std::string::npos);
    EXPECT_EQ(packageDocumentText(package).find("Saved on quit"), std::string::npos);
    EXPECT_EQ(call(made, "Project.close", "{'saveChanges': <'no'>}"), "(true,)");
    // The closed project leaves the list once its window has gone.
    EXPECT_TRUE(
        waitFor([&] { return get(root(), "Application", "projects").find(made) == std::string::npos; },
                std::chrono::seconds(30)));
    EXPECT_EQ(call(root(), "Application.quit", "{'saveChanges': <'yes'>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor did not end: " << screen.describeWindows();
    EXPECT_NE(packageDocumentText(package).find("Saved on quit"), std::string::npos);
}

// What another editor's save does to a package: its project document written anew, a new file
// renamed over the old one, here with a mark of its own.
void saveAsAnotherEditorWould(fs::path const& package, std::string const& mark) {
    std::string const text = packageDocumentText(package) + "\n<!-- " + mark + " -->\n";
    fs::path const written = package / "project.xml.other-editor";
    std::ofstream(written, std::ios::trunc | std::ios::binary) << text;
    fs::rename(written, package / "project.xml");
}

// The editor's question whether a save may replace what another editor saved; 0 while none shows.
Window changedOnDiskQuestion(Screen& screen) {
    return screen.findWindow("was changed by another program", true);
}

// A project window's save asks a question (another editor saved its package meanwhile) and the window
// is closed meanwhile, by each road: the window manager's close waits while the question shows, a
// script's close ends the question as its Cancel does and answers once the window has gone, and
// Ctrl+Q typed in another window ends it and then the editor; a script's close under the error box
// of a save that failed ends the box. Nothing is written over the other editor's save, and the editor
// writes no crash or sanitizer report on the way. A script's Save As to
// a name too long for its folder answers CannotWriteFile at once and shows nothing.
TEST_F(VeltranoScriptedDocumentRoadTest, AWindowClosedWhileItsSaveAsksEndsTheQuestionAndTheEditorLivesOn) {
    fs::path const log = m_scratch.path() / "veltrano.log";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano, "exec >'" + log.string() + "' 2>&1; ").empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string project = open(package);
    ASSERT_FALSE(project.empty());

    std::string const tooLong =
        refusal(project, "Project.saveAs",
                "{'file': <'" + (m_scratch.path() / std::string(300, 'y')).string() + "'>}");
    EXPECT_NE(tooLong.find("Error.CannotWriteFile"), std::string::npos) << tooLong;
    EXPECT_NE(tooLong.find("bytes long"), std::string::npos) << tooLong;
    EXPECT_EQ(screen.findWindow("Error Saving", true), 0u) << screen.describeWindows();

    // Ctrl+S typed in the project window once another editor saved the package: the save asks.
    auto const saveAsks = [&](std::string const& mark) {
        saveAsAnotherEditorWould(package, mark);
        return ProgramScreen::repeatUntil(
            [&] {
                Window const window = screen.findWindow("Road");
                if (window && keys.activate(window) && screen.hasFocus(window))
                    ProgramScreen::press(keys, {"Control_L", "s"});
            },
            [&] { return changedOnDiskQuestion(screen) != 0; }, std::chrono::seconds(30),
            std::chrono::seconds(5));
    };
    ASSERT_TRUE(saveAsks("the first other save")) << screen.describeWindows();
    std::string const theirs = packageDocumentText(package);

    // The window manager's close is held while the question shows: the window, its question and its
    // project stay (a call through the bus has its answer once the editor has had the close).
    ProgramScreen::askWindowManagerToClose(screen.findWindow("Road"));
    EXPECT_EQ(get(project, "Project", "modified"), "(<false>,)");
    EXPECT_NE(changedOnDiskQuestion(screen), 0u) << screen.describeWindows();
    EXPECT_NE(screen.findWindow("Road"), 0u) << screen.describeWindows();

    EXPECT_EQ(call(project, "Project.close", "{'saveChanges': <'no'>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return changedOnDiskQuestion(screen) == 0 && screen.findWindow("Road") == 0; },
                        std::chrono::seconds(30)))
        << screen.describeWindows();
    EXPECT_TRUE(
        waitFor([&] { return get(root(), "Application", "projects").find(project) == std::string::npos; },
                std::chrono::seconds(30)));
    EXPECT_TRUE(veltrano.running());
    EXPECT_EQ(packageDocumentText(package), theirs);

    // Another program put a folder where a package's project document was: the save asks, Return
    // saves anyway, the save fails and shows its error box; a script's close ends the box as its
    // Continue does and the window goes.
    fs::path const broken = ProgramDocuments::writeSharePackage(m_scratch.path() / "broken", {});
    std::string const brokenProject = open(broken);
    ASSERT_FALSE(brokenProject.empty());
    fs::remove(broken / "project.xml");
    fs::create_directories(broken / "project.xml" / "inside");
    ASSERT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            Window const window = screen.findWindow("Road");
            if (window && keys.activate(window) && screen.hasFocus(window))
                ProgramScreen::press(keys, {"Control_L", "s"});
        },
        [&] { return changedOnDiskQuestion(screen) != 0; }, std::chrono::seconds(30),
        std::chrono::seconds(5)))
        << screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            if (Window const question = changedOnDiskQuestion(screen); question && keys.activate(question))
                ProgramScreen::press(keys, {"Return"});
        },
        [&] { return screen.findWindow("Error Saving", true) != 0; }, std::chrono::seconds(30),
        std::chrono::seconds(5)))
        << screen.describeWindows() << VtEditorTest::readFile(log);
    EXPECT_EQ(call(brokenProject, "Project.close", "{'saveChanges': <'no'>}"), "(true,)");
    EXPECT_TRUE(waitFor(
        [&] { return screen.findWindow("Error Saving", true) == 0 && screen.findWindow("Road") == 0; },
        std::chrono::seconds(30)))
        << screen.describeWindows();
    EXPECT_TRUE(veltrano.running());
    EXPECT_TRUE(fs::is_directory(broken / "project.xml"));

    project = open(package);
    ASSERT_FALSE(project.empty());
    ASSERT_TRUE(saveAsks("the second other save")) << screen.describeWindows();
    std::string const theirsAgain = packageDocumentText(package);
    EXPECT_TRUE(ProgramScreen::repeatUntil(
        [&] {
            Window const untitled = screen.findWindow("Untitled");
            if (untitled && keys.activate(untitled) && screen.hasFocus(untitled))
                ProgramScreen::press(keys, {"Control_L", "q"});
        },
        [&] { return !veltrano.running(); }, std::chrono::seconds(60), std::chrono::seconds(10)))
        << "the editor did not end: " << screen.describeWindows();
    EXPECT_EQ(packageDocumentText(package), theirsAgain);
    std::string const said = VtEditorTest::readFile(log);
    for (char const* report : {"AddressSanitizer", "runtime error", "SIGSEGV", "terminating"})
        EXPECT_EQ(said.find(report), std::string::npos) << said;
}

// Two editors, each with its own home and bus, on one package: what one saved is not replaced in
// silence by the other's save. The other's script is told by name that the package changed on disk,
// and replaces it only when it says so; then the first is told the same.
TEST_F(VeltranoScriptedDocumentRoadTest, TwoEditorsOnOnePackageNeitherReplacesTheOthersSaveUnasked) {
    KryCaptureTest::TestProcess first;
    ASSERT_FALSE(startEditor(first).empty());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string const firstProject = open(package);
    ASSERT_FALSE(firstProject.empty());

    std::string const firstBus = m_busAddress;
    KryCaptureTest::TestProcess secondBus;
    fs::path const secondScratch = m_scratch.path() / "second";
    fs::create_directories(secondScratch);
    std::string const secondAddress = ProgramScreen::startSessionBus(secondBus, secondScratch / "bus");
    ASSERT_FALSE(secondAddress.empty());
    auto environment = ProgramScreen::editorEnvironment(secondScratch);
    environment.emplace_back("XDG_RUNTIME_DIR", ProgramScreen::privateRuntimeFolder(secondScratch).string());
    environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", secondAddress);
    KryCaptureTest::TestProcess second;
    ASSERT_TRUE(second.start({"sh", "-c", "exec '" VT_VELTRANO_PATH "'"}, environment));
    m_busAddress = secondAddress;
    EXPECT_TRUE(waitFor(
        [&] { return get(root(), "Application", "projects").find("/project/1") != std::string::npos; },
        std::chrono::seconds(60)));
    std::string const secondProject = open(package);
    m_busAddress = firstBus;
    ASSERT_FALSE(secondProject.empty());

    auto const on = [&](std::string const& bus, auto const& calls) {
        m_busAddress = bus;
        calls();
        m_busAddress = firstBus;
    };
    on(secondAddress, [&] {
        callWith(secondProject, "Project.make",
                 {"markers", "[{'time': <60.0>, 'name': <'From the second'>}]"});
    });
    callWith(firstProject, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'From the first'>}]"});
    EXPECT_EQ(call(firstProject, "Project.save", "{}"), "()");
    on(secondAddress, [&] {
        std::string const refused = refusal(secondProject, "Project.save", "{}");
        EXPECT_NE(refused.find("Error.CannotWriteFile"), std::string::npos) << refused;
        EXPECT_NE(refused.find("changed on disk"), std::string::npos) << refused;
        EXPECT_NE(packageDocumentText(package).find("From the first"), std::string::npos);
        EXPECT_EQ(call(secondProject, "Project.saveAs",
                       "{'file': <'" + package.string() + "'>, 'replacing': <true>}"),
                  "()");
    });
    EXPECT_NE(packageDocumentText(package).find("From the second"), std::string::npos);
    EXPECT_EQ(packageDocumentText(package).find("From the first"), std::string::npos);
    std::string const refused = refusal(firstProject, "Project.save", "{}");
    EXPECT_NE(refused.find("changed on disk"), std::string::npos) << refused;
    EXPECT_NE(packageDocumentText(package).find("From the second"), std::string::npos);
    second.stop();
    secondBus.stop();
}

// Quit asking shows the question (Escape: the editor runs on); quit without saving drops the changes
// and ends the editor with no question on the screen.
TEST_F(VeltranoScriptedDocumentRoadTest, QuitAsksOrDropsTheChangesAsTheScriptSays) {
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string const before = packageDocumentText(package);
    std::string const project = open(package);
    ASSERT_FALSE(project.empty());
    callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Never saved'>}]"});

    fs::path const answer = m_scratch.path() / "answer.txt";
    {
        KryCaptureTest::TestProcess caller;
        ASSERT_TRUE(startCall(caller, answer, root(), "Application.quit", "{'saveChanges': <'ask'>}"));
        EXPECT_EQ(answerQuestion(screen, caller, answer, "Escape"), "(false,)");
    }
    EXPECT_TRUE(veltrano.running());
    EXPECT_NE(get(root(), "Application", "projects").find(project), std::string::npos);

    EXPECT_EQ(call(root(), "Application.quit", "{'saveChanges': <'no'>}"), "(true,)");
    bool asked = false;
    EXPECT_TRUE(waitFor(
        [&] {
            asked = asked || saveChangesQuestion(screen) != 0;
            return !veltrano.running();
        },
        std::chrono::seconds(60)))
        << "the editor did not end: " << screen.describeWindows();
    EXPECT_FALSE(asked) << "a question showed";
    EXPECT_EQ(packageDocumentText(package), before);
}

// A close that asks answers once the user has, while the bus serves other calls: the application's
// questionWaiting says a question waits (and is announced), the project answers its properties. Past
// its timeout the question goes as its Cancel does and the call answers NoAnswer; a quit too.
TEST_F(VeltranoScriptedDocumentRoadTest,
       AnAskingCallWaitsForTheUserWhileTheBusAnswersOthersAndGivesUpAtItsTimeout) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to listen";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(startListening());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string const before = packageDocumentText(package);
    std::string const project = open(package);
    ASSERT_FALSE(project.empty());
    callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Kept mark'>}]"});
    EXPECT_EQ(get(root(), "Application", "questionWaiting"), "(<false>,)");

    fs::path const answer = m_scratch.path() / "answer.txt";
    {
        KryCaptureTest::TestProcess caller;
        ASSERT_TRUE(startCall(caller, answer, project, "Project.close", "{'saveChanges': <'ask'>}"));
        ASSERT_TRUE(waitFor([&] { return saveChangesQuestion(screen) != 0; }, std::chrono::seconds(30)))
            << screen.describeWindows();
        EXPECT_EQ(get(root(), "Application", "questionWaiting"), "(<true>,)");
        EXPECT_EQ(get(project, "Project", "modified"), "(<true>,)");
        EXPECT_TRUE(hears("changed " + root() + " questionWaiting true")) << heardText();
        EXPECT_TRUE(caller.running()) << "the call was answered before the question was";
        EXPECT_EQ(answerQuestion(screen, caller, answer, "Escape"), "(false,)");
    }
    EXPECT_EQ(get(root(), "Application", "questionWaiting"), "(<false>,)");
    EXPECT_TRUE(
        hears("changed " + root() + " questionWaiting false", "changed " + root() + " questionWaiting true"))
        << heardText();

    // Nobody answers: the question goes at the timeout, the window and its changes stay.
    std::string const unanswered =
        refusal(project, "Project.close", "{'saveChanges': <'ask'>, 'timeout': <2.0>}");
    EXPECT_NE(unanswered.find("org.veltrano.Veltrano.Error.NoAnswer"), std::string::npos) << unanswered;
    EXPECT_TRUE(waitFor([&] { return saveChangesQuestion(screen) == 0; }, std::chrono::seconds(10)))
        << screen.describeWindows();
    EXPECT_NE(screen.findWindow("Road"), 0u) << screen.describeWindows();
    EXPECT_EQ(get(project, "Project", "modified"), "(<true>,)");
    EXPECT_EQ(get(root(), "Application", "questionWaiting"), "(<false>,)");
    std::string const unansweredQuit = refusal(root(), "Application.quit", "{'timeout': <2.0>}");
    EXPECT_NE(unansweredQuit.find("org.veltrano.Veltrano.Error.NoAnswer"), std::string::npos)
        << unansweredQuit;
    EXPECT_TRUE(veltrano.running());
    EXPECT_EQ(packageDocumentText(package), before);

    EXPECT_EQ(call(root(), "Application.quit", "{'saveChanges': <'no'>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(60)));
}

// Revert of the only open project reopens its package, as File > Revert to Saved does: the editor runs
// on, the project's object goes (InterfacesRemoved) and the package's comes at a new path
// (InterfacesAdded), without the dropped change. Closing the last project then ends the editor, as
// closing its last window does.
TEST_F(VeltranoScriptedDocumentRoadTest, RevertOfTheOnlyProjectReopensItAndClosingTheLastEndsTheEditor) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to listen";
    KryCaptureTest::TestProcess veltrano;
    std::string const untitled = startEditor(veltrano);
    ASSERT_FALSE(untitled.empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string const project = open(package);
    ASSERT_FALSE(project.empty());
    EXPECT_EQ(call(untitled, "Project.close", "{'saveChanges': <'no'>}"), "(true,)");
    ASSERT_TRUE(
        waitFor([&] { return get(root(), "Application", "projects").find(untitled) == std::string::npos; },
                std::chrono::seconds(30)));
    ASSERT_TRUE(startListening());

    callWith(project, "Project.make", {"markers", "[{'time': <90.0>, 'name': <'Reverted away'>}]"});
    EXPECT_EQ(call(project, "Project.revert", "{}"), "()");
    std::string reopened;
    EXPECT_TRUE(waitFor(
        [&] {
            if (!veltrano.running())
                return false;
            std::string const listed = get(root(), "Application", "projects");
            std::size_t const at = listed.find(root() + "/project/");
            reopened =
                at == std::string::npos ? std::string() : listed.substr(at, listed.find('\'', at) - at);
            return !reopened.empty() && reopened != project;
        },
        std::chrono::seconds(60)))
        << "the package did not open again: " << get(root(), "Application", "projects") << "\n"
        << screen.describeWindows();
    ASSERT_TRUE(veltrano.running()) << "the revert ended the editor";
    EXPECT_EQ(get(reopened, "Project", "path"), "(<'" + package.string() + "'>,)");
    EXPECT_EQ(get(reopened, "Project", "modified"), "(<false>,)");
    EXPECT_EQ(get(reopened, "Project", "markers"), "(<@ao []>,)");
    EXPECT_NE(screen.findWindow("Road"), 0u) << screen.describeWindows();
    std::string const heard =
        heardStartingWith("added " + reopened + " ").empty() ? std::string() : heardText();
    std::size_t const removal = heard.find("removed " + project + "\n");
    std::size_t const addition = heard.find("added " + reopened + " ");
    EXPECT_NE(removal, std::string::npos) << heard;
    EXPECT_NE(addition, std::string::npos) << heard;
    EXPECT_LT(removal, addition) << heard;

    // The last project's close ends the editor, as its window's close does.
    EXPECT_EQ(call(reopened, "Project.close", "{'saveChanges': <'no'>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor runs on without a project: " << screen.describeWindows();
}

// The editor with a package whose five minutes of movie a script exports: what the quits below meet.
// A fast machine exported a minute of it before the quits were done.
class VeltranoQuitWhileExportingRoadTest : public VeltranoScriptedDocumentRoadTest {
protected:
    // Starts the editor, opens the package and starts its export: the project's path.
    std::string startExporting() {
        std::string const untitled = startEditor(m_veltrano);
        EXPECT_FALSE(untitled.empty());
        ProgramDocuments::SharePackage shape;
        shape.width = 320.0f;
        shape.height = 240.0f;
        shape.seconds = 300;
        fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", shape);
        std::string const project = open(package);
        EXPECT_FALSE(project.empty());
        m_exported = m_scratch.path() / "long.mp4";
        EXPECT_EQ(call(project, "Project.exportToFile", "{'file': <'" + m_exported.string() + "'>}"), "()");
        EXPECT_EQ(get(project, "Project", "isExporting"), "(<true>,)");
        return project;
    }

    // Ctrl+Q in the project's window: the question that shows, its words checked; 0 when none came.
    Window quitWithKeys(Screen& screen) {
        Window const window = screen.findWindow("Road");
        EXPECT_NE(window, 0u) << screen.describeWindows();
        Window question = 0;
        EXPECT_TRUE(ProgramScreen::pressUntil(
            m_keys, {"Control_L", "q"},
            [&] {
                m_keys.activate(window);
                return (question = saveChangesQuestion(screen)) != 0 || !m_veltrano.running();
            },
            std::chrono::seconds(30)))
            << screen.describeWindows();
        EXPECT_TRUE(m_veltrano.running()) << "the quit dropped the running export without a word";
        if (!question)
            return 0;
        std::unique_ptr<Display, int (*)(Display*)> const display(
            XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
        EXPECT_TRUE(waitFor(
            [&] {
                return ProgramText::showsText(ProgramText::grab(display.get(), question),
                                              "Do you want to quit and stop the export?");
            },
            std::chrono::seconds(10)))
            << "the question does not ask about the export";
        return question;
    }

    // Presses the keys on the question until it goes: whether it went.
    bool answer(Screen& screen, std::vector<std::vector<std::string>> const& keys) {
        return ProgramScreen::repeatUntil(
            [&] {
                if (Window const shown = saveChangesQuestion(screen)) {
                    m_keys.activate(shown);
                    for (std::vector<std::string> const& chord : keys)
                        ProgramScreen::press(m_keys, chord);
                }
            },
            [&] { return saveChangesQuestion(screen) == 0; }, std::chrono::seconds(20),
            std::chrono::seconds(4));
    }

    KryCaptureTest::TestProcess m_veltrano;
    KryCaptureTest::XTestClient m_keys;
    fs::path m_exported;
};

// Ctrl+Q while an export runs asks first, Cancel its default: the editor and the export go on. A
// script's quit answers Busy and quits nothing, until it lets the export be stopped.
TEST_F(VeltranoQuitWhileExportingRoadTest, AQuitAsksBeforeItStopsAnExportAndAScriptsQuitIsRefused) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    std::string const project = startExporting();
    ASSERT_FALSE(project.empty());

    ASSERT_NE(quitWithKeys(screen), 0u) << "no question showed";
    ASSERT_TRUE(answer(screen, {{"Escape"}})) << screen.describeWindows();
    EXPECT_TRUE(m_veltrano.running());
    ASSERT_EQ(get(project, "Project", "isExporting"), "(<true>,)") << "the export ended before the quits";

    std::string const refused = refusal(root(), "Application.quit", "{'saveChanges': <'no'>}");
    EXPECT_NE(refused.find("org.veltrano.Veltrano.Error.Busy"), std::string::npos) << refused;
    EXPECT_NE(refused.find("cancelExport"), std::string::npos) << refused;
    EXPECT_TRUE(m_veltrano.running());
    ASSERT_EQ(get(project, "Project", "isExporting"), "(<true>,)") << "the export ended before the quits";

    EXPECT_EQ(call(root(), "Application.quit", "{'saveChanges': <'no'>, 'cancelExport': <true>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return !m_veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor did not end: " << screen.describeWindows();
}

// A script's close of a project that exports answers Busy and closes nothing, as a quit does, until it
// lets the export be stopped; then the project goes, without its movie, and the editor runs on with the
// other project.
TEST_F(VeltranoQuitWhileExportingRoadTest,
       AScriptsCloseOfAnExportingProjectIsRefusedUntilItMayStopTheExport) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    std::string const project = startExporting();
    ASSERT_FALSE(project.empty());

    std::string const refused = refusal(project, "Project.close", "{'saveChanges': <'no'>}");
    EXPECT_NE(refused.find("org.veltrano.Veltrano.Error.Busy"), std::string::npos) << refused;
    EXPECT_NE(refused.find("cancelExport"), std::string::npos) << refused;
    ASSERT_EQ(get(project, "Project", "isExporting"), "(<true>,)") << "the export ended before the close";
    EXPECT_NE(screen.findWindow("Road"), 0u) << "the refused close closed the window";

    EXPECT_EQ(call(project, "Project.close", "{'saveChanges': <'no'>, 'cancelExport': <true>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Road") == 0; }, std::chrono::seconds(30)))
        << screen.describeWindows();
    EXPECT_TRUE(m_veltrano.running()) << "the editor ended with a project still open";
    EXPECT_FALSE(fs::exists(m_exported)) << "a stopped export left a movie";
}

// The question's Quit stops the export and ends the editor.
TEST_F(VeltranoQuitWhileExportingRoadTest, TheQuestionsQuitStopsTheExportAndEndsTheEditor) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    std::string const project = startExporting();
    ASSERT_FALSE(project.empty());
    ASSERT_NE(quitWithKeys(screen), 0u) << "no question showed";
    // Cancel has the keyboard: the button beside it quits.
    ASSERT_TRUE(answer(screen, {{"Tab"}, {"space"}})) << screen.describeWindows();
    EXPECT_TRUE(waitFor([&] { return !m_veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor did not end: " << screen.describeWindows();
}

// An export made in the window is over once its "Export finished" sheet shows: the movie is complete,
// and a script's quit ends the editor with the sheet still up instead of answering Busy.
TEST_F(VeltranoQuitWhileExportingRoadTest, AScriptsQuitEndsTheEditorWhileAFinishedExportsSheetShows) {
    Screen screen;
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(m_keys.connected());
    ASSERT_FALSE(startEditor(m_veltrano).empty());
    ProgramDocuments::SharePackage shape;
    shape.width = 320.0f;
    shape.height = 240.0f;
    std::string const project = open(ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", shape));
    ASSERT_FALSE(project.empty());
    Window const window = screen.findWindow("Road");
    ASSERT_NE(window, 0u) << screen.describeWindows();
    fs::path const movie = m_scratch.path() / "shared" / "Windowed.mp4";
    ASSERT_NO_FATAL_FAILURE(ProgramExport::exportThroughSavePanel(
        m_keys, screen, window, "Windowed", movie, std::chrono::seconds(180), [] { return std::string(); },
        false));
    ASSERT_NE(screen.findWindow("Export finished"), 0u) << screen.describeWindows();
    EXPECT_EQ(get(project, "Project", "isExporting"), "(<false>,)");

    EXPECT_EQ(call(root(), "Application.quit", "{'saveChanges': <'no'>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return !m_veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor did not end: " << screen.describeWindows();
    std::string streams;
    KryCaptureTest::runProgram(
        {"ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", movie.string()},
        {}, &streams);
    EXPECT_NE(streams.find("h264"), std::string::npos) << streams;
}

// The reference's save example, in the shell and in Python: the marker is undone and redone with the
// Edit menu's titles, the project lands in the new package and its window closes.
TEST_F(VeltranoScriptedDocumentRoadTest, TheReferencesSaveExampleRunsAgainstTheEditor) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi for the Python example";
    auto const examples = referenceExamples();
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    for (std::string const language : {"sh", "python"}) {
        ASSERT_TRUE(examples.count({"save", language})) << "the reference has no " << language << " save";
        std::string const project = open(package);
        ASSERT_FALSE(project.empty());
        fs::path const file = m_scratch.path() / ("save." + language);
        std::ofstream(file) << examples.at({"save", language});
        fs::path const copy = m_scratch.path() / language / "Saved.vlproj";
        fs::create_directories(copy.parent_path());
        std::string output;
        int const status = KryCaptureTest::runProgram(
            {language == "sh" ? "sh" : "/usr/bin/python3", file.string(), copy.string()},
            {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        EXPECT_EQ(status, 0) << language << ":\n" << output;
        std::vector<std::string> const said = lines(output);
        ASSERT_EQ(said.size(), 3u) << output;
        std::string const quote = language == "sh" ? "('" : "";
        EXPECT_EQ(said[0].rfind(quote + "Undo", 0), 0u) << said[0];
        EXPECT_EQ(said[1].rfind(quote + "Redo", 0), 0u) << said[1];
        EXPECT_EQ(said[2], language == "sh" ? "(true,)" : "1");
        EXPECT_NE(packageDocumentText(copy).find("Take 2"), std::string::npos) << language;
        EXPECT_TRUE(waitFor([&] { return screen.findWindow("Saved") == 0; }, std::chrono::seconds(30)))
            << language << ": " << screen.describeWindows();
    }
}

} // namespace

namespace {

// Every clip of the project with its kind, a line each ("<path> <kind>"), as a script lists them.
std::string clipKinds(std::string const& busAddress, std::string const& project) {
    std::string output;
    KryCaptureTest::runProgram({"/usr/bin/python3", "-c",
                                "import dbus, sys\n"
                                "bus = dbus.SessionBus()\n"
                                "V = 'org.veltrano.Veltrano'\n"
                                "def get(path, interface, name):\n"
                                "    return bus.get_object(V, path).Get(V + '.' + interface, name,"
                                " dbus_interface='org.freedesktop.DBus.Properties')\n"
                                "for track in get(sys.argv[1], 'Project', 'tracks'):\n"
                                "    for clip in get(track, 'Track', 'medias'):\n"
                                "        print(clip, get(clip, 'Media', 'kind'))\n",
                                project},
                               {{"DBUS_SESSION_BUS_ADDRESS", busAddress}}, &output);
    return output;
}

// What a script needs to plan its work is on the bus: the project's name and edit rate, the playhead
// (set by the script, where addMedia then places a clip without a time), and what each clip is: the
// saved project's movie, sound and caption, and the screen recording, picture, sound and text callout
// a script adds.
TEST_F(VeltranoScriptedDocumentRoadTest, AScriptReadsTheProjectsNameRateAndPlayheadAndEachClipsKind) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus to list the clips with";
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "saved", {});
    VtEditorTest::RecordingBundle const recording("Take");
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    VtMediaLibTest::writeClickMovie(movie, 10);
    std::string const picture = (m_scratch.path() / "picture.png").string();
    VtMediaLibTest::writePng(picture, 64, 48);
    std::string const sound = (m_scratch.path() / "sound.wav").string();
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{44100, 44100, 2, "pcm_s16le"}});

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    ASSERT_NE(ProgramScreen::startProgram(veltrano, screen, {package.string()}, environment(), "Road"), 0u);
    std::string const project = root() + "/project/1";
    ASSERT_TRUE(
        waitFor([&] { return get(project, "Project", "path").find("Road.vlproj") != std::string::npos; },
                std::chrono::seconds(60)))
        << get(project, "Project", "path");

    EXPECT_EQ(get(project, "Project", "name"), "(<'Road'>,)");
    EXPECT_EQ(get(project, "Project", "editRate"), "(<30.0>,)");
    EXPECT_EQ(get(project, "Project", "playhead"), "(<0.0>,)");
    script("playhead.sh", "call " + project +
                              " --method org.freedesktop.DBus.Properties.Set $V.Project playhead '<45.0>'\n");
    EXPECT_EQ(get(project, "Project", "playhead"), "(<45.0>,)");
    std::string const refused = script("negative.sh", "call " + project +
                                                          " --method org.freedesktop.DBus.Properties.Set "
                                                          "$V.Project playhead '<-5.0>' 2>&1 || true\n");
    EXPECT_NE(refused.find("org.veltrano.Veltrano.Error.InvalidArgument"), std::string::npos) << refused;
    EXPECT_EQ(get(project, "Project", "playhead"), "(<45.0>,)");

    // Without a time, a clip goes where the playhead is.
    std::string const added = firstPath(call(project, "Project.addMedia", "{'file': <'" + movie + "'>}"));
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(get(added, "Media", "time"), "(<45.0>,)");
    call(project, "Project.addMedia", "{'file': <'" + picture + "'>, 'atTime': <0.0>}");
    call(project, "Project.addMedia", "{'file': <'" + sound + "'>, 'atTime': <0.0>}");
    call(project, "Project.addMedia", "{'file': <'" + recording.path + "'>, 'atTime': <0.0>}");
    callWith(project + "/track/0", "Track.make", {"textBoxs", "[{'value': <'Hello'>, 'time': <0.0>}]"});

    std::string const kinds = clipKinds(m_busAddress, project);
    EXPECT_NE(kinds.find(added + " movie\n"), std::string::npos) << kinds;
    for (char const* kind : {" recording\n", " callout\n", " caption\n", " still\n", " sound\n"})
        EXPECT_NE(kinds.find(kind), std::string::npos) << "no" << kind << kinds;
}

// Every change is announced at the object it changed, whoever made it: a script's new text and
// marker name, a clip that a split shrinks and that the window's Undo grows back; introspection says
// which properties are not announced (the playhead) and that the others are.
TEST_F(VeltranoScriptedDocumentRoadTest, EveryObjectsChangesAreAnnouncedWhateverMadeThem) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to listen with";
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    VtMediaLibTest::writeClickMovie(movie, 10);
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano);
    ASSERT_FALSE(project.empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window window = 0;
    ASSERT_TRUE(
        waitFor([&] { return (window = screen.findWindow("Untitled")) != 0; }, std::chrono::seconds(60)));

    std::string const clip =
        firstPath(call(project, "Project.addMedia", "{'file': <'" + movie + "'>, 'atTime': <0.0>}"));
    std::string const box = firstPath(
        callWith(project + "/track/0", "Track.make", {"textBoxs", "[{'value': <'Hello'>, 'time': <0.0>}]"}));
    std::string const marker =
        firstPath(callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Start'>}]"}));
    ASSERT_FALSE(clip.empty());
    ASSERT_FALSE(box.empty());
    ASSERT_FALSE(marker.empty());
    ASSERT_TRUE(startListening()) << heardText();

    script("set.sh", "call " + box +
                         " --method org.freedesktop.DBus.Properties.Set $V.TextBox value \"<'Bye'>\"\n" +
                         "call " + marker +
                         " --method org.freedesktop.DBus.Properties.Set $V.Marker name \"<'Intro'>\"\n");
    EXPECT_TRUE(hears("changed " + box + " value Bye")) << heardText();
    EXPECT_TRUE(hears("changed " + marker + " name Intro")) << heardText();

    std::string const split = "changed " + clip + " duration 30.0";
    call(clip, "Media.split", "{'time': <30.0>}");
    EXPECT_TRUE(hears(split)) << heardText();
    EXPECT_TRUE(hears("changed " + clip + " endTime 30.0")) << heardText();

    // The user's Undo, in the window.
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    keys.activate(window);
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(window); }, std::chrono::seconds(10)));
    ProgramScreen::press(keys, {"Control_L", "z"});
    EXPECT_TRUE(hears("changed " + clip + " duration 90.0", split)) << heardText();

    std::string introspection;
    KryCaptureTest::runProgram({"gdbus", "introspect", "--session", "--dest", "org.veltrano.Veltrano",
                                "--object-path", project, "--xml"},
                               {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &introspection);
    std::string const annotation =
        "<annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"";
    for (char const* property : {"<property name=\"playhead\" type=\"d\" access=\"readwrite\">%false",
                                 "<property name=\"duration\" type=\"d\" access=\"read\">%true"}) {
        std::string expected = property;
        expected.replace(expected.find('%'), 1, annotation);
        EXPECT_NE(introspection.find(expected + "\"/>"), std::string::npos) << expected;
    }
}

// A track's path names that track for as long as the project is open: after two new tracks and the
// delete of the first of them, the second still answers at its own path with its clip, the deleted
// one's path names nothing, Undo brings the deleted track back at its old path, and a new track takes
// a path never given before.
TEST_F(VeltranoScriptedDocumentRoadTest, ATracksPathNamesThatTrackForItsLifetime) {
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    VtMediaLibTest::writeClickMovie(movie, 10);
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano);
    ASSERT_FALSE(project.empty());

    EXPECT_EQ(callWith(project, "Project.make", {"tracks", "[{}]"}),
              "([objectpath '" + project + "/track/1'],)");
    EXPECT_EQ(callWith(project, "Project.make", {"tracks", "[{}]"}),
              "([objectpath '" + project + "/track/2'],)");
    std::string const second = project + "/track/2";
    std::string const clip =
        firstPath(call(second, "Track.addMedia", "{'file': <'" + movie + "'>, 'atTime': <0.0>}"));
    ASSERT_FALSE(clip.empty());
    EXPECT_EQ(get(second, "Track", "medias"), "(<[objectpath '" + clip + "']>,)");

    callWith(project, "Project.delete", {"tracks", "['" + project + "/track/1']"});
    EXPECT_EQ(get(second, "Track", "medias"), "(<[objectpath '" + clip + "']>,)");
    EXPECT_EQ(get(second, "Track", "index"), "(<1>,)");
    std::string const gone = script("gone.sh", "call " + project +
                                                   "/track/1 --method org.freedesktop.DBus.Properties.Get "
                                                   "$V.Track medias 2>&1 || true\n");
    EXPECT_NE(gone.find("org.veltrano.Veltrano.Error.NoSuchObject"), std::string::npos) << gone;
    EXPECT_EQ(get(project, "Project", "tracks"),
              "(<[objectpath '" + project + "/track/0', '" + project + "/track/2']>,)");

    call(project, "Project.undo", "{}");
    EXPECT_EQ(get(project, "Project", "tracks"), "(<[objectpath '" + project + "/track/0', '" + project +
                                                     "/track/1', '" + project + "/track/2']>,)");
    EXPECT_EQ(get(project + "/track/1", "Track", "index"), "(<1>,)");
    EXPECT_EQ(get(second, "Track", "index"), "(<2>,)");
    EXPECT_EQ(callWith(project, "Project.make", {"tracks", "[{}]"}),
              "([objectpath '" + project + "/track/3'],)");
}

// A package a script cannot open is refused with the error that says why, before anything opens: no
// project is added and no alert shows on the screen, which no script could answer.
TEST_F(VeltranoScriptedDocumentRoadTest, OpeningWhatIsNoPackageAnswersANamedErrorAndShowsNothing) {
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const plain = m_scratch.path() / "notes.txt";
    std::ofstream(plain) << "not a project";
    fs::path const empty = m_scratch.path() / "Empty.vlproj";
    fs::create_directories(empty);
    std::string const projects = get(root(), "Application", "projects");
    struct Case {
        std::string path;
        char const* error;
    };
    std::vector<Case> const cases = {
        {"Road.vlproj", "org.veltrano.Veltrano.Error.InvalidArgument"},
        {(m_scratch.path() / "Misspelt.vlproj").string(), "org.veltrano.Veltrano.Error.NoSuchFile"},
        {plain.string(), "org.veltrano.Veltrano.Error.NotAProject"},
        {empty.string(), "org.veltrano.Veltrano.Error.NotAProject"},
    };
    for (Case const& c : cases) {
        std::string const said = refusal(root(), "Documents.OpenDocuments", "['" + c.path + "']");
        EXPECT_NE(said.find(c.error), std::string::npos) << c.path << ": " << said;
        // Answered after the refusal: by then an alert would be up.
        EXPECT_EQ(get(root(), "Application", "projects"), projects) << c.path;
        EXPECT_EQ(saveChangesQuestion(screen), 0u) << c.path << ": " << screen.describeWindows();
    }
}

// A package whose project document does not read is answered as a failure that names it and says
// why, and nothing shows on the screen, which no script could answer; in one call with a package that
// reads, that one opens and the error names only the damaged ones.
TEST_F(VeltranoScriptedDocumentRoadTest, OpeningADamagedPackageAnswersANamedErrorPerPackageAndShowsNothing) {
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const whole = ProgramDocuments::writeSharePackage(m_scratch.path() / "whole", {});
    std::string written;
    {
        std::ifstream in(whole / "project.xml", std::ios::binary);
        written.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string const projects = get(root(), "Application", "projects");
    std::vector<fs::path> damaged;
    for (ProgramDocuments::DamagedDocument const& c : ProgramDocuments::damagedDocuments(written)) {
        fs::path const package =
            m_scratch.path() / "damaged" / std::to_string(damaged.size()) / "Road.vlproj";
        fs::create_directories(package.parent_path());
        fs::copy(whole, package, fs::copy_options::recursive);
        std::ofstream(package / "project.xml", std::ios::binary | std::ios::trunc) << c.bytes;
        damaged.push_back(package);
        std::string const said = refusal(root(), "Documents.OpenDocuments", "['" + package.string() + "']");
        EXPECT_NE(said.find("org.veltrano.Veltrano.Error.CannotOpenFile"), std::string::npos)
            << c.name << ": " << said;
        EXPECT_NE(said.find(package.string() + " could not be opened"), std::string::npos)
            << c.name << ": " << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(get(root(), "Application", "projects"), projects) << c.name;
        EXPECT_EQ(saveChangesQuestion(screen), 0u) << c.name << ": " << screen.describeWindows();
    }

    ASSERT_GE(damaged.size(), 2u);
    std::string const said =
        refusal(root(), "Documents.OpenDocuments",
                "['" + damaged[0].string() + "', '" + whole.string() + "', '" + damaged[1].string() + "']");
    EXPECT_NE(said.find("org.veltrano.Veltrano.Error.CannotOpenFile"), std::string::npos) << said;
    EXPECT_NE(said.find(damaged[0].string() + " could not be opened"), std::string::npos) << said;
    EXPECT_NE(said.find(damaged[1].string() + " could not be opened"), std::string::npos) << said;
    EXPECT_EQ(said.find(whole.string() + " could not"), std::string::npos) << said;
    std::string const listed = get(root(), "Application", "projects");
    EXPECT_NE(listed, projects) << "the package that reads did not open";
    EXPECT_EQ(saveChangesQuestion(screen), 0u) << screen.describeWindows();
}

// A recording a script stops while its countdown runs is given up, as Escape gives it up: the stop
// answers no bundle, none is left in the recordings folder, no alert shows, and the next start offers
// no recording to recover (it answers at its name at once). A recording of nothing is refused by name
// before anything starts.
TEST_F(VeltranoScriptedDocumentRoadTest,
       AStopInTheCountdownGivesTheRecordingUpAndARecordingOfNothingIsRefused) {
    if (!KryCaptureTest::programExists("unshare") || ::geteuid() != 0)
        GTEST_SKIP() << "a command queue of its own needs unshare and the superuser";
    fs::path const recordings = m_scratch.path() / "recordings";
    fs::path const defaults = m_scratch.path() / "home" / ".config" / "Veltrano" / "Veltrano.conf";
    ProgramDefaults::setText(defaults, "RecordingsPath", recordings.string());
    ProgramDefaults::setText(defaults, "RecordMicFlag", "false");
    ProgramDefaults::setText(defaults, "RecordingsAgingFlag", "0");
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano, "mount -t tmpfs tmpfs /dev/shm && ", true).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    std::string const root = "/org/veltrano/Veltrano";
    auto const bundles = [&] {
        std::vector<fs::path> found;
        std::error_code error;
        for (auto const& entry : fs::directory_iterator(recordings / "Recordings", error))
            found.push_back(entry.path());
        return found;
    };

    std::string const nothing = script(
        "nothing.sh", "call " + root +
                          " --method $V.Application.startRecording \"{'screen': <false>, 'microphone': "
                          "<false>, 'systemAudio': <false>, 'camera': <false>}\" 2>&1 || true\n");
    EXPECT_NE(nothing.find("org.veltrano.Veltrano.Error.InvalidArgument"), std::string::npos) << nothing;
    EXPECT_NE(nothing.find("nothing to record"), std::string::npos) << nothing;
    EXPECT_EQ(get(root, "Application", "isRecording"), "(<false>,)");
    EXPECT_TRUE(bundles().empty());

    script("start.sh", "call " + root +
                           " --method $V.Application.startRecording \"{'screen': <true>, 'microphone': "
                           "<false>, 'systemAudio': <false>, 'camera': <false>}\"\n");
    // The countdown runs for seconds after the start's answer: nothing records yet.
    EXPECT_EQ(get(root, "Application", "isRecording"), "(<false>,)");
    std::vector<std::string> const answer =
        lines(script("stop.sh", "call " + root + " --method $V.Application.stopRecording '{}'\n"));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0], "('',)");
    // Given up, the recorder's window comes back as after Escape.
    EXPECT_TRUE(waitFor([&] { return screen.findWindow("Recorder", true) != 0 && bundles().empty(); },
                        std::chrono::seconds(60)))
        << "the recording was not given up: " << screen.describeWindows();
    EXPECT_EQ(saveChangesQuestion(screen), 0u) << screen.describeWindows();
    EXPECT_EQ(get(root, "Application", "isRecording"), "(<false>,)");

    call(root, "Application.quit", "{'saveChanges': <'no'>}");
    ASSERT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor did not end";
    EXPECT_TRUE(bundles().empty());
    EXPECT_FALSE(ProgramDefaults::hasUnfinishedRecordings(defaults));
    KryCaptureTest::TestProcess again;
    EXPECT_FALSE(startEditor(again, "mount -t tmpfs tmpfs /dev/shm && ", true).empty())
        << screen.describeWindows();
}

// Once a quit is decided, a call is answered with the one error that says the editor is quitting, until
// the editor has gone.
TEST_F(VeltranoScriptedDocumentRoadTest, CallsMadeWhileTheEditorQuitsAreToldItIsQuitting) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus to call with";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {"/usr/bin/python3", "-c",
         "import dbus\n"
         "V = 'org.veltrano.Veltrano'\n"
         "application = dbus.SessionBus().get_object(V, '/org/veltrano/Veltrano')\n"
         "print(bool(application.quit({'saveChanges': 'no'}, dbus_interface=V + '.Application')))\n"
         "try:\n"
         "    application.Get(V + '.Application', 'projects', "
         "dbus_interface='org.freedesktop.DBus.Properties')\n"
         "    print('answered')\n"
         "except dbus.DBusException as error:\n"
         "    print(error.get_dbus_name(), error.get_dbus_message())\n"},
        {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
    EXPECT_EQ(status, 0) << output;
    std::vector<std::string> const said = lines(output);
    ASSERT_EQ(said.size(), 2u) << output;
    EXPECT_EQ(said[0], "True");
    EXPECT_EQ(said[1].rfind("org.veltrano.Veltrano.Error.Quitting ", 0), 0u) << said[1];
    EXPECT_NE(said[1].find("quitting"), std::string::npos) << said[1];
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor did not end";
}

// A package closed and at once opened again opens, whenever the script asks: a close answers once the
// window has gone and its project has left Application.projects, and an open that comes while the
// package's document is still going opens the package once it has gone. With 300 tracks the package is
// asked for again straight after the close's answer, 0.2 s and 1 s after it; then a script closes the
// package with 1,000 new tracks, opens it again, adds 1,000 markers and closes it: the window is gone
// and the project unlisted. The quit that answers true ends the editor and frees its name on the bus.
TEST_F(VeltranoScriptedDocumentRoadTest, APackageClosedAndOpenedAgainAtOnceOpensAndTheQuitEndsTheEditor) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus to call with";
    KryCaptureTest::TestProcess veltrano;
    // The untitled project stays open: closing the last project would end the editor.
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    fs::path const reopen = m_scratch.path() / "reopen.py";
    std::ofstream(reopen) << R"(import sys
import time

import dbus

V = 'org.veltrano.Veltrano'
R = '/org/veltrano/Veltrano'
bus = dbus.SessionBus()
package = sys.argv[1]


def call(path, interface, method, signature, *arguments):
    member = bus.get_object(V, path, introspect=False).get_dbus_method(method, V + '.' + interface)
    return member(*arguments, signature=signature, timeout=600)


def get(path, interface, name):
    return bus.get_object(V, path, introspect=False).Get(
        V + '.' + interface, name, dbus_interface='org.freedesktop.DBus.Properties', timeout=600)


def projects():
    return [str(path) for path in get(R, 'Application', 'projects')]


def project_of_package():
    for path in projects():
        if str(get(path, 'Project', 'path')) == package:
            return path
    return None


def opened(before):
    # The package's project, a new one; None when none came within a minute.
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        found = project_of_package()
        if found and found != before:
            return found
        time.sleep(0.1)
    return None


def close(project):
    answer = bool(call(project, 'Project', 'close', 'a{sv}', {'saveChanges': 'no'}))
    print('closed', answer, project in projects(), flush=True)


def make(project, key, entries):
    call(project, 'Project', 'make', 'saa{sv}', key, dbus.Array(entries, signature='a{sv}'))


call(R, 'Documents', 'OpenDocuments', 'as', [package])
project = opened(None)
print('opened', project is not None, flush=True)
# The delays are what the road is about: the package asked for while its document may still go.
for delay in (0.0, 0.2, 1.0):
    make(project, 'tracks', [dbus.Dictionary({}, signature='sv')] * 299)
    close(project)
    time.sleep(delay)
    call(R, 'Documents', 'OpenDocuments', 'as', [package])
    project = opened(project)
    print('reopened', delay, project is not None, flush=True)
make(project, 'tracks', [dbus.Dictionary({}, signature='sv')] * 1000)
close(project)
call(R, 'Documents', 'OpenDocuments', 'as', [package])
project = opened(project)
print('reopened', project is not None, flush=True)
make(project, 'markers', [dbus.Dictionary({'time': dbus.Double(tick)}, signature='sv') for tick in range(1000)])
close(project)
print('listed', project_of_package() is not None, flush=True)
)";
    std::string output;
    // Its errors go with its lines, for the failure's message.
    int const status = KryCaptureTest::runProgram(
        {"sh", "-c", "exec /usr/bin/python3 \"$0\" \"$1\" 2>&1", reopen.string(), package.string()},
        {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(lines(output), (std::vector<std::string>{
                                 "opened True", "closed True False", "reopened 0.0 True", "closed True False",
                                 "reopened 0.2 True", "closed True False", "reopened 1.0 True",
                                 "closed True False", "reopened True", "closed True False", "listed False"}))
        << output;
    // Its window went with the close's answer: none named for the package shows.
    EXPECT_EQ(screen.findWindow("Road"), 0u) << screen.describeWindows();

    EXPECT_EQ(call(root(), "Application.quit", "{'saveChanges': <'no'>}"), "(true,)");
    EXPECT_TRUE(waitFor([&] { return !veltrano.running(); }, std::chrono::seconds(60)))
        << "the editor did not end: " << screen.describeWindows();
    std::string owner;
    KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                                "--object-path", "/org/freedesktop/DBus", "--method",
                                "org.freedesktop.DBus.NameHasOwner", "org.veltrano.Veltrano"},
                               {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &owner);
    EXPECT_NE(owner.find("false"), std::string::npos) << owner;
}

// The share package with 32 MiB in one attribute of its first track, a document whose reading takes
// a while: its path.
fs::path writeLargePackage(fs::path const& folder) {
    fs::path const package = ProgramDocuments::writeSharePackage(folder, {});
    std::string document = packageDocumentText(package);
    std::string const empty = "value=\"\" name=\"ident\"";
    std::string::size_type const at = document.find(empty);
    if (at == std::string::npos)
        return {};
    document.replace(at, empty.size(),
                     "value=\"" + std::string(std::size_t(32) << 20, 'x') + "\" name=\"ident\"");
    std::ofstream(package / "project.xml", std::ios::binary | std::ios::trunc) << document;
    return package;
}

// While a large package's document is read the editor answers scripts: a property read sent after
// the OpenDocuments call, on the same connection, is answered before it. The same package asked for
// once more while it reads opens once, that call answered after the first; and a damaged package
// asked for meanwhile is still answered with the error that names it.
TEST_F(VeltranoScriptedDocumentRoadTest, WhileALargePackageReadsScriptsAreAnsweredAndItOpensOnce) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to call with";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    fs::path const package = writeLargePackage(m_scratch.path() / "large");
    ASSERT_FALSE(package.empty()) << "the share package's track has no ident attribute";
    fs::path const damaged = m_scratch.path() / "damaged" / "Road.vlproj";
    fs::create_directories(damaged);
    std::ofstream(damaged / "project.xml") << "<ZuProject><Project";
    fs::path const calls = m_scratch.path() / "calls.py";
    std::ofstream(calls) << R"(import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
V = 'org.veltrano.Veltrano'
bus = dbus.SessionBus()
editor = bus.get_object(V, '/org/veltrano/Veltrano', introspect=False)
package, damaged = sys.argv[1], sys.argv[2]
loop = GLib.MainLoop()
answers = []


def answered(name):
    def noted(*arguments):
        answers.append(name)
        if len(answers) == 4:
            loop.quit()
    return noted


messages = {}


def refused(name):
    def noted(error):
        answers.append(name + ' refused ' + error.get_dbus_name())
        messages[name] = str(error.get_dbus_message())
        if len(answers) == 4:
            loop.quit()
    return noted


def opening(name, path):
    editor.OpenDocuments([path], dbus_interface=V + '.Documents', signature='as', timeout=600,
                         reply_handler=answered(name), error_handler=refused(name))


opening('open', package)
editor.Get(V + '.Application', 'projects', dbus_interface='org.freedesktop.DBus.Properties', timeout=600,
           reply_handler=answered('get'), error_handler=refused('get'))
opening('again', package)
opening('damaged', damaged)


def late():
    answers.append('not all answered within 300 s')
    loop.quit()


GLib.timeout_add_seconds(300, late)
loop.run()
for answer in answers:
    print(answer, flush=True)
print('named', (damaged + ' could not be opened') in messages.get('damaged', ''), flush=True)
listed = editor.Get(V + '.Application', 'projects', dbus_interface='org.freedesktop.DBus.Properties')
opened = [path for path in listed
          if str(bus.get_object(V, path, introspect=False).Get(
              V + '.Project', 'path', dbus_interface='org.freedesktop.DBus.Properties')) == package]
print('projects', len(opened), flush=True)
)";
    std::string output;
    int const status =
        KryCaptureTest::runProgram({"sh", "-c", "exec /usr/bin/python3 \"$0\" \"$1\" \"$2\" 2>&1",
                                    calls.string(), package.string(), damaged.string()},
                                   {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(lines(output),
              (std::vector<std::string>{"get", "open", "again",
                                        "damaged refused org.veltrano.Veltrano.Error.CannotOpenFile",
                                        "named True", "projects 1"}))
        << output;
    EXPECT_EQ(saveChangesQuestion(screen), 0u) << screen.describeWindows();
}

// The names of everything in the package, its folders' contents too.
std::set<std::string> packageNames(fs::path const& package) {
    std::set<std::string> names;
    for (auto const& entry : fs::recursive_directory_iterator(package))
        names.insert(fs::relative(entry.path(), package).string());
    return names;
}

// A quit that comes while a package's document is read ends the editor cleanly: no window of the
// package is made, the open is answered that the editor quits, the editor exits with status 0 and
// the package stays as it was (no view settings written into it, nothing removed).
TEST_F(VeltranoScriptedDocumentRoadTest, AQuitWhileAPackageReadsEndsTheEditorAndLeavesThePackageAsItWas) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi to call with";
    fs::path const package = writeLargePackage(m_scratch.path() / "large");
    ASSERT_FALSE(package.empty()) << "the share package's track has no ident attribute";
    std::string const document = packageDocumentText(package);
    std::set<std::string> const names = packageNames(package);
    fs::path const exited = m_scratch.path() / "exited";
    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(veltrano.start({"sh", "-c", "'" VT_VELTRANO_PATH "'; echo $? > '" + exited.string() + "'"},
                               environment()));
    ASSERT_TRUE(waitFor(
        [&] {
            return get(root(), "Application", "projects").find(root() + "/project/1") != std::string::npos;
        },
        std::chrono::seconds(60)))
        << "the editor does not answer scripts";
    fs::path const calls = m_scratch.path() / "quit.py";
    std::ofstream(calls) << R"(import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
V = 'org.veltrano.Veltrano'
bus = dbus.SessionBus()
editor = bus.get_object(V, '/org/veltrano/Veltrano', introspect=False)
loop = GLib.MainLoop()
answers = []


def note(said):
    answers.append(said)
    if len(answers) == 3:
        loop.quit()


def answered(name):
    return lambda *arguments: note(name)


def refused(name):
    return lambda error: note(name + ' refused ' + error.get_dbus_name())


editor.OpenDocuments([sys.argv[1]], dbus_interface=V + '.Documents', signature='as', timeout=600,
                     reply_handler=answered('open'), error_handler=refused('open'))
editor.Get(V + '.Application', 'projects', dbus_interface='org.freedesktop.DBus.Properties', timeout=600,
           reply_handler=answered('get'), error_handler=refused('get'))
editor.quit({'saveChanges': 'no'}, dbus_interface=V + '.Application', signature='a{sv}', timeout=600,
            reply_handler=answered('quit'), error_handler=refused('quit'))
GLib.timeout_add_seconds(300, loop.quit)
loop.run()
for answer in answers:
    print(answer, flush=True)
)";
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {"sh", "-c", "exec /usr/bin/python3 \"$0\" \"$1\" 2>&1", calls.string(), package.string()},
        {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
    EXPECT_EQ(status, 0) << output;
    // The property read and the quit are answered while the document reads; the open then hears that
    // the editor quits.
    EXPECT_EQ(lines(output),
              (std::vector<std::string>{"get", "quit", "open refused org.veltrano.Veltrano.Error.Quitting"}))
        << output;
    ASSERT_TRUE(waitFor([&] { return fs::exists(exited) && !veltrano.running(); }, std::chrono::seconds(120)))
        << "the editor did not end";
    EXPECT_EQ(VtEditorTest::readFile(exited), "0\n");
    EXPECT_EQ(packageDocumentText(package), document);
    EXPECT_EQ(packageNames(package), names);
}

// A session bus that starts the editor from the service file the package installs, with the session's
// display in its activation environment, as a desktop session's bus does.
class VeltranoStartedByTheBusRoadTest : public VeltranoScriptedDocumentRoadTest {
protected:
    std::string startBus() override {
        fs::path const services = m_scratch.path() / "services";
        fs::create_directories(services);
        std::ifstream in(VT_BUS_SERVICE_TEMPLATE);
        std::string service((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string const placeholder = "@VT_VELTRANO_EXEC@";
        std::size_t const at = service.find(placeholder);
        if (at == std::string::npos)
            return std::string();
        service.replace(at, placeholder.size(), VT_VELTRANO_PATH);
        std::ofstream(services / "org.veltrano.Veltrano.service") << service;
        fs::path const socket = m_scratch.path() / "bus";
        fs::path const config = m_scratch.path() / "bus.conf";
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path="
            << socket.string() << "</listen><servicedir>" << services.string()
            << "</servicedir><policy context=\"default\"><allow send_destination=\"*\" "
               "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
               "</busconfig>\n";
        if (!m_bus.start({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile"}) ||
            !waitFor([&] { return fs::exists(socket); }, std::chrono::seconds(10)))
            return std::string();
        std::string const address = "unix:path=" + socket.string();
        std::string variables;
        for (auto const& [name, value] : environment())
            if (name != "DBUS_SESSION_BUS_ADDRESS")
                variables += (variables.empty() ? "{'" : ", '") + name + "': '" + value + "'";
        std::string output;
        if (KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                                        "--object-path", "/org/freedesktop/DBus", "--method",
                                        "org.freedesktop.DBus.UpdateActivationEnvironment", variables + "}"},
                                       {{"DBUS_SESSION_BUS_ADDRESS", address}}, &output) != 0) {
            ADD_FAILURE() << "the activation environment was not set: " << output;
            return std::string();
        }
        return address;
    }

    void TearDown() override {
        // The bus started the editor: it is not this test's child. One left running goes here.
        std::string pid;
        if (KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                                        "--object-path", "/org/freedesktop/DBus", "--method",
                                        "org.freedesktop.DBus.GetConnectionUnixProcessID",
                                        "org.veltrano.Veltrano"},
                                       {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &pid) == 0) {
            long const id = std::atol(pid.substr(pid.find_first_of("0123456789")).c_str());
            if (id > 0)
                ::kill(pid_t(id), SIGKILL);
        }
        VeltranoScriptedDocumentRoadTest::TearDown();
    }

    bool editorOnTheBus() {
        std::string output;
        KryCaptureTest::runProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                                    "--object-path", "/org/freedesktop/DBus", "--method",
                                    "org.freedesktop.DBus.NameHasOwner", "org.veltrano.Veltrano"},
                                   {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        return output.find("true") != std::string::npos;
    }
};

// The reference's walk-through, with no editor running: its first call starts the editor from the
// bus's service; it opens a package, reads its clips, makes two markers and takes the second back,
// saves into a new package, exports the movie and waits for it, closes the window and quits, and the
// editor leaves the bus.
TEST_F(VeltranoStartedByTheBusRoadTest,
       TheWalkThroughStartsTheEditorAndDoesTheOrdinaryWorkThroughTheBusAlone) {
    if (!pythonBindingsExist())
        GTEST_SKIP() << "no python3-dbus and python3-gi for the walk-through";
    auto const examples = referenceExamples();
    ASSERT_TRUE(examples.count({"walkthrough", "python"})) << "the reference has no walk-through";
    ASSERT_FALSE(editorOnTheBus());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    std::string const before = packageDocumentText(package);
    fs::path const copy = m_scratch.path() / "copy" / "Walked.vlproj";
    fs::create_directories(copy.parent_path());
    std::string const movie = (m_scratch.path() / "walked.mp4").string();
    fs::path const file = m_scratch.path() / "walkthrough.py";
    std::ofstream(file) << examples.at({"walkthrough", "python"});
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {"/usr/bin/python3", file.string(), package.string(), copy.string(), movie},
        {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
    EXPECT_EQ(status, 0) << output;
    std::vector<std::string> const said = lines(output);
    auto const says = [&](std::string const& start) {
        return std::any_of(said.begin(), said.end(),
                           [&](std::string const& line) { return line.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(says("project /org/veltrano/Veltrano/project/")) << output;
    EXPECT_TRUE(says("clip /org/veltrano/Veltrano/project/")) << output;
    EXPECT_TRUE(says("Undo")) << output;
    EXPECT_TRUE(says("markers Walked through")) << output;
    EXPECT_FALSE(says("markers Walked through, Taken back")) << output;
    EXPECT_TRUE(says("saved " + copy.string())) << output;
    EXPECT_TRUE(says("exported")) << output;
    EXPECT_TRUE(says("closed")) << output;
    EXPECT_TRUE(says("quit")) << output;

    std::string const saved = packageDocumentText(copy);
    EXPECT_NE(saved.find("Walked through"), std::string::npos);
    EXPECT_EQ(saved.find("Taken back"), std::string::npos);
    EXPECT_EQ(packageDocumentText(package), before);
    std::string streams;
    KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height",
                                "-of", "csv=p=0", movie},
                               {}, &streams);
    EXPECT_NE(streams.find("h264,640,480"), std::string::npos) << streams;
    EXPECT_FALSE(editorOnTheBus()) << "the editor is still on the bus";
}

// An editor the bus started for a script, with its welcome window over the untitled project as a start
// with recent projects has it: once the script has closed both its projects it ends and leaves the bus.
TEST_F(VeltranoStartedByTheBusRoadTest, AnEditorTheBusStartedEndsWhenItsLastProjectCloses) {
    ASSERT_FALSE(editorOnTheBus());
    fs::path const package = ProgramDocuments::writeSharePackage(m_scratch.path() / "shared", {});
    // A recent project, and the start's new project: the welcome window shows beside Untitled.
    ProgramDefaults::writeSharedRecentList(
        m_scratch.path() / "home" / ".local" / "share" / "recently-used.xbel", package);
    std::string const untitled = root() + "/project/1";
    // The first call starts the editor.
    ASSERT_TRUE(
        waitFor([&] { return get(root(), "Application", "projects").find(untitled) != std::string::npos; },
                std::chrono::seconds(60)))
        << get(root(), "Application", "projects");
    std::string const opened = open(package);
    ASSERT_FALSE(opened.empty());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Welcome") != 0; }, std::chrono::seconds(30)))
        << screen.describeWindows();
    for (std::string const& project : {opened, untitled})
        EXPECT_EQ(call(project, "Project.close", "{'saveChanges': <'no'>}"), "(true,)") << project;
    EXPECT_TRUE(waitFor([&] { return !editorOnTheBus(); }, std::chrono::seconds(60)))
        << "the editor is still on the bus: " << screen.describeWindows();
}

// Scripts that check what the editor takes, through the python bindings: each line a script prints
// is "<label> ok <answer>" or "<label> <error name> <message>".
class VeltranoScriptedChecksRoadTest : public VeltranoScriptedDocumentRoadTest {
protected:
    void SetUp() override {
        VeltranoScriptedDocumentRoadTest::SetUp();
        if (IsSkipped())
            return;
        if (!pythonBindingsExist())
            GTEST_SKIP() << "no python3-dbus to call with";
    }

    // The lines the script's `attempt(label, call)` calls printed, by label.
    std::map<std::string, std::string> attempts(std::string const& body) {
        fs::path const file = m_scratch.path() / "attempts.py";
        std::ofstream(file) << R"(import sys

import dbus

V = 'org.veltrano.Veltrano'
bus = dbus.SessionBus()


def at(path):
    return bus.get_object(V, path)


def get(path, interface, name):
    return at(path).Get(V + '.' + interface, name, dbus_interface='org.freedesktop.DBus.Properties')


def put(path, interface, name, value):
    return at(path).Set(V + '.' + interface, name, value, dbus_interface='org.freedesktop.DBus.Properties')


def attempt(label, call):
    try:
        print(label, 'ok', call(), flush=True)
    except dbus.DBusException as error:
        print(label, error.get_dbus_name(), error.get_dbus_message(), flush=True)


)" << body;
        std::string output;
        // Its errors go with its lines, for the failure's message.
        int const status =
            KryCaptureTest::runProgram({"sh", "-c", "exec /usr/bin/python3 \"$0\" 2>&1", file.string()},
                                       {{"DBUS_SESSION_BUS_ADDRESS", m_busAddress}}, &output);
        EXPECT_EQ(status, 0) << output;
        std::map<std::string, std::string> said;
        for (std::string const& line : lines(output)) {
            std::size_t const space = line.find(' ');
            said[line.substr(0, space)] = space == std::string::npos ? std::string() : line.substr(space + 1);
        }
        return said;
    }

    // The untitled project of a started editor with one movie clip on it: the clip's path.
    std::string startWithClip(KryCaptureTest::TestProcess& veltrano, std::string& project) {
        std::string const movie = (m_scratch.path() / "movie.mov").string();
        VtMediaLibTest::writeClickMovie(movie, 10);
        project = startEditor(veltrano);
        if (project.empty())
            return std::string();
        return firstPath(call(project, "Project.addMedia", "{'file': <'" + movie + "'>, 'atTime': <0.0>}"));
    }
};

// A value the window would not take, or the model could not hold, is refused naming the property and
// its range, and the project keeps the value it had and is not marked changed: the clip's time past the
// last tick, its opacity, scales, crops past its picture and volume, an action's keyframe, a drop
// shadow's blur and the canvas's sides. The last tick is taken and reads back exactly, and a crop that is
// taken is told at the clip.
TEST_F(VeltranoScriptedChecksRoadTest, ValuesOutOfTheirRangeAreRefusedNamingThePropertyAndItsRange) {
    KryCaptureTest::TestProcess veltrano;
    std::string project;
    std::string const clip = startWithClip(veltrano, project);
    ASSERT_FALSE(clip.empty());
    std::string const action =
        firstPath(call(clip, "Media.addAction", "{'time': <0.0>, 'duration': <10.0>}"));
    std::string const shadow = firstPath(call(clip, "Media.addFilter", "{'name': <'DropShadow'>}"));
    ASSERT_FALSE(action.empty());
    ASSERT_FALSE(shadow.empty());
    struct Case {
        std::string label;
        std::string path;
        std::string interface;
        std::string property;
        std::string value;
        // What the refusal names, the range included.
        std::string says;
        // The value read afterwards; none for a property only set.
        std::string after;
    };
    std::vector<Case> const cases = {
        {"opacity-above", clip, "Media", "opacity", "2.0", "opacity is from 0 to 1, not 2", "1.0"},
        {"opacity-below", clip, "Media", "opacity", "-3.0", "opacity is from 0 to 1, not -3", "1.0"},
        {"scale-below", clip, "Media", "scale", "-2.0", "scale is from 0 to 10, not -2", "1.0"},
        {"xScale-above", clip, "Media", "xScale", "11.0", "xScale is from 0 to 10, not 11", "1.0"},
        {"yScale-below", clip, "Media", "yScale", "-0.5", "yScale is from 0 to 10, not -0.5", "1.0"},
        {"volume-above", clip, "Media", "volume", "6.0", "volume is from 0 to 5, not 6", ""},
        {"keyframe-opacity", action + "/endFrame", "Keyframe", "opacity", "1.5",
         "opacity is from 0 to 1, not 1.5", "1.0"},
        {"keyframe-scale", action + "/start", "Keyframe", "scale", "-1.0", "scale is from 0 to 10, not -1",
         ""},
        {"shadow-blur", shadow, "DropShadow", "blur", "60.0", "blur is from 0 to 50, not 60", ""},
        {"shadow-offset", shadow, "DropShadow", "offset", "-1.0", "offset is from 0 to 250, not -1", ""},
        {"width-negative", project, "Project", "width", "-100.0", "width is from 8 to 2048, not -100", ""},
        {"width-zero", project, "Project", "width", "0", "width is from 8 to 2048, not 0", ""},
        {"height-negative", project, "Project", "height", "-1e9", "height is from 8 to 2048, not -1000000000",
         ""},
        {"time-huge", clip, "Media", "time", "1e300",
         "time is a time in ticks from 0 to 16777126 for a clip of 90 ticks, not 1e+300", "0.0"},
        {"time-far", clip, "Media", "time", "1e12",
         "time is a time in ticks from 0 to 16777126 for a clip of 90 ticks, not 1000000000000", "0.0"},
        {"time-past", clip, "Media", "time", "16777217",
         "time is a time in ticks from 0 to 16777126 for a clip of 90 ticks, not 16777217", "0.0"},
        {"time-negative", clip, "Media", "time", "-1.0",
         "time is a time in ticks from 0 to 16777126 for a clip of 90 ticks, not -1", "0.0"},
        {"endTime-past", clip, "Media", "endTime", "2e7",
         "endTime is a time in ticks from 90 to 16777216 for a clip of 90 ticks, not 20000000", "90.0"},
        {"leftCrop-negative", clip, "Media", "leftCrop", "-10.0", "leftCrop is from 0 to 64, not -10", "0.0"},
        {"rightCrop-past", clip, "Media", "rightCrop", "1e9", "rightCrop is from 0 to 64, not 1000000000",
         "0.0"},
        {"topCrop-past", clip, "Media", "topCrop", "49.0", "topCrop is from 0 to 48, not 49", "0.0"},
        {"keyframe-crop", action + "/start", "Keyframe", "bottomCrop", "-1.0",
         "bottomCrop is from 0 to 48, not -1", "0.0"},
    };
    std::string const width = get(project, "Project", "width");
    std::string const height = get(project, "Project", "height");
    ASSERT_TRUE(startListening());
    // Saved first: a refusal leaves the project unchanged.
    std::string const package = (m_scratch.path() / "Ranges.vlproj").string();
    std::string body =
        "at('" + project + "').saveAs({'file': '" + package + "'}, dbus_interface=V + '.Project')\n";
    for (Case const& c : cases) {
        body += "attempt('" + c.label + "', lambda: put('" + c.path + "', '" + c.interface + "', '" +
                c.property + "', dbus.Double(" + c.value + ")))\n";
        if (!c.after.empty())
            body += "attempt('" + c.label + "-after', lambda: get('" + c.path + "', '" + c.interface +
                    "', '" + c.property + "'))\n";
    }
    body += "attempt('modified', lambda: bool(get('" + project + "', 'Project', 'modified')))\n";
    // The ends of a range are taken.
    body += "attempt('opacity-end', lambda: put('" + clip + "', 'Media', 'opacity', dbus.Double(0.0)))\n";
    body += "attempt('width-end', lambda: put('" + project + "', 'Project', 'width', dbus.Double(2048)))\n";
    body += "attempt('crop-end', lambda: put('" + clip + "', 'Media', 'leftCrop', dbus.Double(64.0)))\n";
    body += "attempt('crop-taken', lambda: put('" + clip + "', 'Media', 'leftCrop', dbus.Double(10.0)))\n";
    // The last start that ends the clip on the last tick is taken and held exactly.
    body += "attempt('time-last', lambda: put('" + clip + "', 'Media', 'time', dbus.Double(16777126)))\n";
    body += "attempt('time-last-after', lambda: get('" + clip + "', 'Media', 'time'))\n";
    body += "attempt('time-back', lambda: put('" + clip + "', 'Media', 'time', dbus.Double(0.0)))\n";
    std::map<std::string, std::string> const said = attempts(body);
    for (Case const& c : cases) {
        ASSERT_TRUE(said.count(c.label)) << c.label;
        EXPECT_EQ(said.at(c.label), "org.veltrano.Veltrano.Error.InvalidArgument " + c.says) << c.label;
        if (!c.after.empty())
            EXPECT_EQ(said.count(c.label + "-after") ? said.at(c.label + "-after") : "", "ok " + c.after)
                << c.label;
    }
    EXPECT_EQ(get(project, "Project", "height"), height);
    EXPECT_EQ(said.count("modified") ? said.at("modified") : "", "ok False");
    EXPECT_EQ(said.count("opacity-end") ? said.at("opacity-end") : "", "ok None");
    EXPECT_EQ(said.count("width-end") ? said.at("width-end") : "", "ok None");
    EXPECT_EQ(get(project, "Project", "width"), "(<2048.0>,)") << "was " << width;
    EXPECT_EQ(said.count("crop-end") ? said.at("crop-end") : "", "ok None");
    EXPECT_EQ(said.count("crop-taken") ? said.at("crop-taken") : "", "ok None");
    EXPECT_TRUE(hears("changed " + clip + " leftCrop 10.0")) << heardText();
    EXPECT_EQ(said.count("time-last") ? said.at("time-last") : "", "ok None");
    EXPECT_EQ(said.count("time-last-after") ? said.at("time-last-after") : "", "ok 16777126.0");
    EXPECT_EQ(said.count("time-back") ? said.at("time-back") : "", "ok None");
    EXPECT_EQ(get(clip, "Media", "time"), "(<0.0>,)");
}

// A clip stays within the project's ticks, 0 to 2^24, whatever a script asks of it: an end time that
// would start the 90-tick clip before tick 0, a time or an addition that would end it past the last
// tick, a copy or a text box that would; and a refusal a script can act on names what it is about: the
// marker that holds the tick, the clip in the way and its ticks, the unknown effect, the folder or bare
// extension given as a movie. Each is refused by name and the saved project is left as it was.
TEST_F(VeltranoScriptedChecksRoadTest, NoValuePutsAClipOutsideTheTicksAndEachRefusalNamesWhatItIsAbout) {
    KryCaptureTest::TestProcess veltrano;
    std::string project;
    std::string const clip = startWithClip(veltrano, project);
    ASSERT_FALSE(clip.empty());
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    // A second clip after the first, and a clip on a track of its own where the first would go.
    std::string const after =
        firstPath(call(project, "Project.addMedia", "{'file': <'" + movie + "'>, 'atTime': <100.0>}"));
    std::string const upper = firstPath(callWith(project, "Project.make", {"tracks", "[{}]"}));
    std::string const lower = firstPath(get(project, "Project", "tracks"));
    ASSERT_FALSE(after.empty());
    ASSERT_FALSE(upper.empty());
    std::string const onUpper =
        firstPath(call(upper, "Track.addMedia", "{'file': <'" + movie + "'>, 'atTime': <0.0>}"));
    std::string const marker =
        firstPath(callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Held'>}]"}));
    // A still above, which no file's end holds back when it is trimmed longer.
    std::string const picture = (m_scratch.path() / "still.png").string();
    VtMediaLibTest::writePng(picture, 64, 48);
    std::string const still =
        firstPath(call(upper, "Track.addMedia", "{'file': <'" + picture + "'>, 'atTime': <200.0>}"));
    ASSERT_FALSE(onUpper.empty());
    ASSERT_FALSE(marker.empty());
    ASSERT_FALSE(still.empty());
    fs::path const package = m_scratch.path() / "Within.vlproj";
    EXPECT_EQ(call(project, "Project.saveAs", "{'file': <'" + package.string() + "'>}"), "()");
    std::string const saved = packageDocumentText(package);
    fs::create_directories(m_scratch.path() / "Movies.mp4");
    std::string const folder = (m_scratch.path() / "Movies.mp4").string();

    struct Case {
        std::string label;
        // A python expression of the attempts script.
        std::string call;
        std::string answer;
    };
    std::string const P = "at('" + project + "')";
    std::string const range90 = " for a clip of 90 ticks, not ";
    auto const put = [&](std::string const& property, std::string const& value) {
        return "put('" + clip + "', 'Media', '" + property + "', dbus.Double(" + value + "))";
    };
    std::vector<Case> const cases = {
        {"endTime-0", put("endTime", "0"),
         "org.veltrano.Veltrano.Error.InvalidArgument endTime is a time in ticks from 90 to 16777216" +
             range90 + "0"},
        {"endTime-50", put("endTime", "50"),
         "org.veltrano.Veltrano.Error.InvalidArgument endTime is a time in ticks from 90 to 16777216" +
             range90 + "50"},
        {"endTime-89", put("endTime", "89"),
         "org.veltrano.Veltrano.Error.InvalidArgument endTime is a time in ticks from 90 to 16777216" +
             range90 + "89"},
        {"time-negative", put("time", "-1"),
         "org.veltrano.Veltrano.Error.InvalidArgument time is a time in ticks from 0 to 16777126" + range90 +
             "-1"},
        {"time-last", put("time", "16777215"),
         "org.veltrano.Veltrano.Error.InvalidArgument time is a time in ticks from 0 to 16777126" + range90 +
             "16777215"},
        {"addMedia-last",
         P + ".addMedia({'file': '" + movie + "', 'atTime': 16777216.0}, dbus_interface=V + '.Project')",
         "org.veltrano.Veltrano.Error.InvalidArgument atTime is a time in ticks from 0 to 16777126 for a "
         "file "
         "of 90 ticks, not 16777216"},
        {"clone-last",
         "at('" + lower + "').cloneMedia({'directParameter': dbus.ObjectPath('" + clip +
             "'), 'ToLocation': dbus.ObjectPath('" + project +
             "'), 'WithProperties': dbus.Dictionary({'time': 16777200.0}, signature='sv')}, "
             "dbus_interface=V + '.Track')",
         "org.veltrano.Veltrano.Error.InvalidArgument \"time\" is a time in ticks from 0 to 16777126" +
             range90 + "16777200"},
        {"textBox-last",
         "at('" + upper +
             "').make('textBoxs', [{'value': 'Late', 'time': 16777200.0, 'duration': 60.0}], "
             "dbus_interface=V + '.Track')",
         "org.veltrano.Veltrano.Error.InvalidArgument time is a time in ticks from 0 to 16777156 for a text "
         "box "
         "of 60 ticks, not 16777200"},
        {"marker-held", P + ".make('markers', [{'time': 30.0}], dbus_interface=V + '.Project')",
         "org.veltrano.Veltrano.Error.ModelError tick 30 holds a marker already, " + marker +
             ": a tick holds one marker"},
        {"markers-twice",
         P + ".make('markers', [{'time': 40.0}, {'time': 40.5}], dbus_interface=V + '.Project')",
         "org.veltrano.Veltrano.Error.ModelError two of the markers to make are at tick 40: a tick holds one "
         "marker"},
        {"collision", put("time", "50"),
         "org.veltrano.Veltrano.Error.ModelError the clip from tick 50 to 140 would overlap " + after +
             " (from tick 100 to 190)"},
        {"collision-end", put("endTime", "120"),
         "org.veltrano.Veltrano.Error.ModelError the clip from tick 30 to 120 would overlap " + after +
             " (from tick 100 to 190)"},
        {"collision-track",
         "at('" + lower + "').moveMediaToTrack({'directParameter': dbus.ObjectPath('" + clip +
             "'), 'ToLocation': dbus.ObjectPath('" + upper + "')}, dbus_interface=V + '.Track')",
         "org.veltrano.Veltrano.Error.ModelError the clip from tick 0 to 90 would overlap " + onUpper +
             " (from tick 0 to 90) on the target track"},
        {"effect", "at('" + clip + "').addFilter({'name': 'Sparkle'}, dbus_interface=V + '.Media')",
         "org.veltrano.Veltrano.Error.ModelError the effect catalogue has no effect named Sparkle"},
        {"export-folder", P + ".exportToFile({'file': '" + folder + "'}, dbus_interface=V + '.Project')",
         "org.veltrano.Veltrano.Error.CannotWriteFile " + folder + " is a folder, not a movie file"},
        {"export-folder-slash",
         P + ".exportToFile({'file': '" + m_scratch.path().string() + "/'}, dbus_interface=V + '.Project')",
         "org.veltrano.Veltrano.Error.CannotWriteFile " + m_scratch.path().string() +
             "/ is a folder, not a movie file"},
        {"export-new-folder",
         P + ".exportToFile({'file': '" + m_scratch.path().string() +
             "/new/'}, dbus_interface=V + '.Project')",
         "org.veltrano.Veltrano.Error.InvalidArgument " + m_scratch.path().string() +
             "/new/ ends in /, which names a folder, not a movie file"},
        {"export-extension",
         P + ".exportToFile({'file': '" + m_scratch.path().string() +
             "/.mp4'}, dbus_interface=V + '.Project')",
         "org.veltrano.Veltrano.Error.InvalidArgument the movie's name .mp4 is only an extension: give it a "
         "name before it, as movie.mp4"},
    };
    std::string body;
    for (Case const& c : cases)
        body += "attempt('" + c.label + "', lambda: " + c.call + ")\n";
    body += "attempt('modified', lambda: bool(get('" + project + "', 'Project', 'modified')))\n";
    body += "attempt('exporting', lambda: bool(get('" + project + "', 'Project', 'isExporting')))\n";
    // The edges are taken: the clip's end on its length, its start on the last tick less its length.
    body += "attempt('endTime-edge', lambda: " + put("endTime", "90") + ")\n";
    body += "attempt('time-edge', lambda: " + put("time", "16777126") + ")\n";
    body += "attempt('time-edge-after', lambda: get('" + clip + "', 'Media', 'endTime'))\n";
    // A trim that would take the still past the last tick stops on it.
    body += "attempt('trim-past', lambda: at('" + still +
            "').trimMedia({'endTrimTo': 2e7}, dbus_interface=V + '.Media'))\n";
    body += "attempt('trim-past-after', lambda: get('" + still + "', 'Media', 'endTime'))\n";
    std::map<std::string, std::string> const said = attempts(body);
    for (Case const& c : cases)
        EXPECT_EQ(said.count(c.label) ? said.at(c.label) : "", c.answer) << c.label;
    EXPECT_EQ(said.count("modified") ? said.at("modified") : "", "ok False");
    EXPECT_EQ(said.count("exporting") ? said.at("exporting") : "", "ok False");
    EXPECT_EQ(packageDocumentText(package), saved);
    EXPECT_FALSE(fs::exists(m_scratch.path() / ".mp4"));
    EXPECT_FALSE(fs::exists(m_scratch.path() / "new"));
    EXPECT_EQ(said.count("endTime-edge") ? said.at("endTime-edge") : "", "ok None");
    EXPECT_EQ(said.count("time-edge") ? said.at("time-edge") : "", "ok None");
    EXPECT_EQ(said.count("time-edge-after") ? said.at("time-edge-after") : "", "ok 16777216.0");
    EXPECT_EQ(said.count("trim-past") ? said.at("trim-past") : "", "ok None");
    EXPECT_EQ(said.count("trim-past-after") ? said.at("trim-past-after") : "", "ok 16777216.0");
}

// The standard corners: introspecting a path that names nothing answers the bus's UnknownObject, and an
// export's movie must be named as the MP4 file it is.
TEST_F(VeltranoScriptedChecksRoadTest, AnUnknownPathIsNoObjectAndAnExportsNameMustFitItsFormat) {
    KryCaptureTest::TestProcess veltrano;
    std::string project;
    std::string const clip = startWithClip(veltrano, project);
    ASSERT_FALSE(clip.empty());
    std::string const movie = (m_scratch.path() / "x.notacontainer").string();
    std::map<std::string, std::string> const said = attempts(
        "def introspect(path):\n"
        "    return len(at(path).Introspect(dbus_interface='org.freedesktop.DBus.Introspectable')) > 0\n"
        "attempt('nothing', lambda: introspect('" +
        project +
        "/clip/999999'))\n"
        "attempt('gone-project', lambda: introspect('/org/veltrano/Veltrano/project/77'))\n"
        "attempt('clip', lambda: introspect('" +
        clip +
        "'))\n"
        "attempt('markers', lambda: introspect('" +
        clip +
        "/marker'))\n"
        "attempt('export', lambda: at('" +
        project + "').exportToFile({'file': '" + movie +
        "'}, dbus_interface=V + '.Project'))\n"
        "attempt('exporting', lambda: bool(get('" +
        project + "', 'Project', 'isExporting')))\n");
    EXPECT_EQ(said.count("nothing") ? said.at("nothing") : "",
              "org.freedesktop.DBus.Error.UnknownObject no object at " + project + "/clip/999999");
    EXPECT_EQ(said.count("gone-project") ? said.at("gone-project") : "",
              "org.freedesktop.DBus.Error.UnknownObject no object at /org/veltrano/Veltrano/project/77");
    EXPECT_EQ(said.count("clip") ? said.at("clip") : "", "ok True");
    EXPECT_EQ(said.count("markers") ? said.at("markers") : "", "ok True");
    EXPECT_EQ(
        said.count("export") ? said.at("export") : "",
        "org.veltrano.Veltrano.Error.InvalidArgument the movie is written as MP4: its name ends in .mp4 or "
        ".m4v, not x.notacontainer");
    EXPECT_EQ(said.count("exporting") ? said.at("exporting") : "", "ok False");
    EXPECT_FALSE(fs::exists(movie));
}

// Two drop shadows on one clip are two objects at two paths, and an action keeps its path when another
// is added before it or taken back: each tells its own time.
TEST_F(VeltranoScriptedChecksRoadTest, FiltersAndActionsEachHaveAPathThatNamesNoOtherObject) {
    KryCaptureTest::TestProcess veltrano;
    std::string project;
    std::string const clip = startWithClip(veltrano, project);
    ASSERT_FALSE(clip.empty());
    std::string const first = firstPath(call(clip, "Media.addFilter", "{'name': <'DropShadow'>}"));
    std::string const second = firstPath(call(clip, "Media.addFilter", "{'name': <'DropShadow'>}"));
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(get(clip, "Media", "numberOfEffects"), "(<2>,)");
    EXPECT_EQ(get(clip, "Media", "filters"), "(<[objectpath '" + first + "', '" + second + "']>,)");
    EXPECT_EQ(get(second, "Filter", "name"), "(<'DropShadow'>,)");

    std::string const late = firstPath(call(clip, "Media.addAction", "{'time': <20.0>, 'duration': <10.0>}"));
    ASSERT_FALSE(late.empty());
    EXPECT_EQ(get(late, "Action", "time"), "(<20.0>,)");
    EXPECT_EQ(get(late, "Action", "endTime"), "(<30.0>,)");
    std::string const early = firstPath(call(clip, "Media.addAction", "{'time': <7.0>, 'duration': <5.0>}"));
    ASSERT_FALSE(early.empty());
    EXPECT_NE(early, late);
    EXPECT_EQ(get(late, "Action", "time"), "(<20.0>,)") << "the later action's path names another";
    EXPECT_EQ(get(early, "Action", "time"), "(<7.0>,)");
    EXPECT_EQ(get(late + "/start", "Keyframe", "opacity"), "(<1.0>,)");
    std::string const actions = get(clip, "Media", "actions");
    EXPECT_NE(actions.find("'" + early + "'"), std::string::npos) << actions;
    EXPECT_NE(actions.find("'" + late + "'"), std::string::npos) << actions;

    call(project, "Project.undo", "{}");
    EXPECT_EQ(get(late, "Action", "time"), "(<20.0>,)");
    std::map<std::string, std::string> const said =
        attempts("attempt('gone', lambda: get('" + early + "', 'Action', 'time'))\n");
    EXPECT_EQ(said.count("gone") ? said.at("gone").substr(0, 40) : "",
              "org.veltrano.Veltrano.Error.NoSuchObject");
    // A path once given names nothing else later.
    std::string const again = firstPath(call(clip, "Media.addAction", "{'time': <7.0>, 'duration': <5.0>}"));
    EXPECT_NE(again, early);
    EXPECT_NE(again, late);
}

// What a script made is found again once its project was saved, closed and opened again: the clip's
// drop shadow, its action with the keyframe it set, its marker, the timeline's marker and a text box,
// each at a path that answers, as they answered before.
TEST_F(VeltranoScriptedChecksRoadTest, WhatWasSavedIsFoundAgainAtPathsOnceTheProjectIsOpenedAgain) {
    KryCaptureTest::TestProcess veltrano;
    std::string project;
    std::string const clip = startWithClip(veltrano, project);
    ASSERT_FALSE(clip.empty());
    ASSERT_FALSE(firstPath(call(clip, "Media.addFilter", "{'name': <'DropShadow'>}")).empty());
    std::string const action =
        firstPath(call(clip, "Media.addAction", "{'time': <0.0>, 'duration': <10.0>}"));
    ASSERT_FALSE(action.empty());
    callWith(clip, "Media.make", {"markers", "[{'time': <5.0>, 'name': <'On the clip'>}]"});
    callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'On the timeline'>}]"});
    fs::path const package = m_scratch.path() / "Found.vlproj";
    // The read of everything the project shows a script, by label; each object is reached by the
    // paths its container names.
    auto const found = [&](std::string const& at) {
        return attempts("P = '" + at + R"('
C = str(get(str(get(P, 'Project', 'tracks')[0]), 'Track', 'medias')[0])
shadow = str(get(C, 'Media', 'filters')[0])
action = str(get(C, 'Media', 'actions')[0])
def names(paths):
    return ', '.join(str(get(str(m), 'Marker', 'name')) for m in paths)
attempt('effects', lambda: get(C, 'Media', 'numberOfEffects'))
attempt('filters', lambda: len(get(C, 'Media', 'filters')))
attempt('filterName', lambda: get(shadow, 'Filter', 'name'))
attempt('actions', lambda: len(get(C, 'Media', 'actions')))
attempt('actionEnd', lambda: get(action, 'Action', 'endTime'))
attempt('endOpacity', lambda: get(str(get(action, 'Action', 'endFrame')), 'Keyframe', 'opacity'))
attempt('clipMarkers', lambda: names(get(C, 'Media', 'markers')))
attempt('markers', lambda: names(get(P, 'Project', 'markers')))
attempt('textBoxes', lambda: ', '.join(str(get(str(b), 'TextBox', 'value'))
                                      for t in get(P, 'Project', 'tracks') for b in get(str(t), 'Track', 'textBoxs')))
attempt('shadowBlur', lambda: put(shadow, 'DropShadow', 'blur', dbus.Double(5.0)))
)");
    };
    attempts("put(str(get('" + action +
             "', 'Action', 'endFrame')), 'Keyframe', 'opacity', dbus.Double(0.5))\n"
             "at(str(get('" +
             project +
             "', 'Project', 'tracks')[-1])).make('textBoxs', [{'value': 'Boxed', "
             "'time': dbus.Double(400.0)}], dbus_interface=V + '.Track')\n");
    std::map<std::string, std::string> const before = found(project);
    EXPECT_EQ(call(project, "Project.saveAs", "{'file': <'" + package.string() + "'>}"), "()");
    // The editor stays while another project is open.
    ASSERT_FALSE(firstPath(call(root(), "Application.newProject", "{}")).empty());
    EXPECT_EQ(call(project, "Project.close", "{'saveChanges': <'no'>}"), "(true,)");
    ASSERT_TRUE(waitFor(
        [&] { return get(root(), "Application", "projects").find(project + "'") == std::string::npos; },
        std::chrono::seconds(60)))
        << get(root(), "Application", "projects");
    std::string const reopened = open(package);
    ASSERT_FALSE(reopened.empty()) << "the package did not open";
    EXPECT_NE(reopened, project);
    std::map<std::string, std::string> const after = found(reopened);
    std::map<std::string, std::string> const expected = {{"effects", "ok 1"},
                                                         {"filters", "ok 1"},
                                                         {"filterName", "ok DropShadow"},
                                                         {"actions", "ok 1"},
                                                         {"actionEnd", "ok 10.0"},
                                                         {"endOpacity", "ok 0.5"},
                                                         {"clipMarkers", "ok On the clip"},
                                                         {"markers", "ok On the timeline"},
                                                         {"textBoxes", "ok Boxed"},
                                                         {"shadowBlur", "ok None"}};
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after, expected);
}

// The application's Documents interface checks its arguments as every other call does: a wrong type
// or a missing argument is InvalidArgs naming the argument, and nothing opens.
TEST_F(VeltranoScriptedChecksRoadTest, TheDocumentsCallsRefuseArgumentsOfTheWrongTypeNamingThem) {
    KryCaptureTest::TestProcess veltrano;
    ASSERT_FALSE(startEditor(veltrano).empty());
    std::string const projects = get(root(), "Application", "projects");
    std::map<std::string, std::string> const said = attempts(R"(
root = at('/org/veltrano/Veltrano')
D = V + '.Documents'
attempt('integer', lambda: root.OpenDocuments(dbus.Int32(5), dbus_interface=D, signature='i'))
attempt('integers', lambda: root.OpenDocuments(dbus.Array([1, 2], signature='i'), dbus_interface=D, signature='ai'))
attempt('string', lambda: root.OpenDocuments('/tmp/a.vlproj', dbus_interface=D, signature='s'))
attempt('nothing', lambda: root.OpenDocuments(dbus_interface=D, signature=''))
attempt('action', lambda: root.ActivateAction(dbus.Int32(3), dbus_interface=D, signature='i'))
attempt('noAction', lambda: root.ActivateAction(dbus_interface=D, signature=''))
)");
    for (char const* label : {"integer", "integers", "string", "nothing"}) {
        std::string const answer = said.count(label) ? said.at(label) : "";
        EXPECT_EQ(answer.rfind("org.freedesktop.DBus.Error.InvalidArgs ", 0), 0u) << label << ": " << answer;
        EXPECT_NE(answer.find("paths"), std::string::npos) << label << ": " << answer;
    }
    for (char const* label : {"action", "noAction"}) {
        std::string const answer = said.count(label) ? said.at(label) : "";
        EXPECT_EQ(answer.rfind("org.freedesktop.DBus.Error.InvalidArgs ", 0), 0u) << label << ": " << answer;
        EXPECT_NE(answer.find("name"), std::string::npos) << label << ": " << answer;
    }
    EXPECT_EQ(get(root(), "Application", "projects"), projects);
}

// Every kind of step a script makes is named, in Undo's answer as in the Edit menu: each step is taken
// back and made again, and the answers name it.
TEST_F(VeltranoScriptedChecksRoadTest, UndoAndRedoNameEveryKindOfStep) {
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano, "exec 2>/tmp/w126-editor.log; ");
    ASSERT_FALSE(project.empty());
    std::string const movie = (m_scratch.path() / "movie.mov").string();
    VtMediaLibTest::writeClickMovie(movie, 10);
    std::string const other = (m_scratch.path() / "other.mov").string();
    VtMediaLibTest::writeClickMovie(other, 5);
    struct Case {
        std::string label;
        // Python that makes the step, with P the project, C the clip, M a marker, T the text box.
        std::string step;
        std::string name;
    };
    std::vector<Case> const cases = {
        {"addMedia",
         "C = str(project.addMedia({'file': '" + movie + "', 'atTime': 0.0}, dbus_interface=V + '.Project'))",
         "Add Media"},
        {"opacity", "put(C, 'Media', 'opacity', dbus.Double(0.5))", "Opacity"},
        {"clipName", "put(C, 'Media', 'name', 'Intro')", "Rename Clip"},
        {"marker",
         "M = str(project.make('markers', [{'time': dbus.Double(30.0), 'name': 'Mark'}], dbus_interface=V + "
         "'.Project')[0])",
         "Add Marker"},
        {"renameMarker", "put(M, 'Marker', 'name', 'Renamed')", "Rename Marker"},
        {"moveMarker", "put(M, 'Marker', 'time', dbus.Double(40.0))", "Move Marker"},
        {"deleteMarker", "project.delete('markers', [M], dbus_interface=V + '.Project')", "Delete Marker"},
        {"move", "put(C, 'Media', 'time', dbus.Double(12.0))", "Move"},
        {"split", "at(C).split({'time': 20.0}, dbus_interface=V + '.Media')", "Split"},
        {"action", "A = str(at(C).addAction({'time': 0.0, 'duration': 10.0}, dbus_interface=V + '.Media'))",
         "Add Animation"},
        {"keyframeX", "put(str(get(A, 'Action', 'start')), 'Keyframe', 'x', dbus.Double(12.0))", "Position"},
        {"filter", "F = str(at(C).addFilter({'name': 'DropShadow'}, dbus_interface=V + '.Media'))",
         "Add Effect"},
        {"shadowOffset", "put(F, 'DropShadow', 'offset', dbus.Double(8.0))", "Shadow Offset"},
        // The colour's four components are one step: once it is undone, Undo takes back the offset.
        {"shadowColorOnce",
         "put(F, 'DropShadow', 'color', dbus.Struct((0.0, 0.0, 1.0, 1.0), signature='dddd')); "
         "project.undo({}, dbus_interface=V + '.Project')",
         "Shadow Offset"},
        {"shadowColor", "put(F, 'DropShadow', 'color', dbus.Struct((0.5, 0.25, 0.0, 1.0), signature='dddd'))",
         "Shadow Color"},
        {"transition", "at(C).addTransition({'name': 'fade', 'type': 'in'}, dbus_interface=V + '.Media')",
         "Add Transition"},
        {"trim", "at(C).trimMedia({'endTrimAmount': 5.0}, dbus_interface=V + '.Media')", "Trim"},
        {"track", "project.make('tracks', [{}], dbus_interface=V + '.Project')", "Add Track"},
        {"source",
         "project.make('sources', [{'sourcePath': '" + other + "'}], dbus_interface=V + '.Project')",
         "Import"},
        {"width", "put(P, 'Project', 'width', dbus.Double(320.0))", "Canvas Size"},
        {"height", "put(P, 'Project', 'height', dbus.Double(200.0))", "Canvas Size"},
        {"textBox",
         "T = str(at(P + '/track/1').make('textBoxs', [{'value': 'Hi', 'time': dbus.Double(400.0)}], "
         "dbus_interface=V + '.Track')[0])",
         "Add Text Box"},
        {"text", "put(T, 'TextBox', 'value', 'Hello')", "Edit Text"},
    };
    std::string body = "P = '" + project + "'\nproject = at(P)\n";
    for (Case const& c : cases)
        body += "try:\n    " + c.step + "\nexcept dbus.DBusException as error:\n    print('" + c.label +
                "-step', error.get_dbus_name(), error.get_dbus_message(), flush=True)\n" + "attempt('" +
                c.label + "-undo', lambda: project.undo({}, dbus_interface=V + '.Project'))\n" + "attempt('" +
                c.label + "-redo', lambda: project.redo({}, dbus_interface=V + '.Project'))\n";
    std::map<std::string, std::string> const said = attempts(body);
    for (Case const& c : cases) {
        EXPECT_FALSE(said.count(c.label + "-step")) << c.label << ": " << said.at(c.label + "-step");
        EXPECT_EQ(said.count(c.label + "-undo") ? said.at(c.label + "-undo") : "", "ok Undo " + c.name)
            << c.label;
        EXPECT_EQ(said.count(c.label + "-redo") ? said.at(c.label + "-redo") : "", "ok Redo " + c.name)
            << c.label;
    }
}

// A set to the value a property has already is no step and leaves a saved project unedited, whatever
// the property: a clip's opacity, name and time, the canvas's height, a keyframe's x, a marker's name,
// a drop shadow's offset.
TEST_F(VeltranoScriptedChecksRoadTest, ASetToTheValueAPropertyHasIsNoStepAndLeavesTheProjectUnedited) {
    KryCaptureTest::TestProcess veltrano;
    std::string project;
    std::string const clip = startWithClip(veltrano, project);
    ASSERT_FALSE(clip.empty());
    std::string const action =
        firstPath(call(clip, "Media.addAction", "{'time': <0.0>, 'duration': <10.0>}"));
    ASSERT_FALSE(action.empty());
    std::string const shadow = firstPath(call(clip, "Media.addFilter", "{'name': <'DropShadow'>}"));
    ASSERT_FALSE(shadow.empty());
    attempts("put('" + shadow + "', 'DropShadow', 'offset', dbus.Double(8.0))\n");
    std::string const marker =
        firstPath(callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Kept'>}]"}));
    ASSERT_FALSE(marker.empty());
    fs::path const package = m_scratch.path() / "Same.vlproj";
    EXPECT_EQ(call(project, "Project.saveAs", "{'file': <'" + package.string() + "'>}"), "()");
    ASSERT_EQ(get(project, "Project", "modified"), "(<false>,)");
    std::map<std::string, std::string> const said = attempts("P = '" + project + "'\nC = '" + clip +
                                                             "'\nK = str(get('" + action +
                                                             R"(', 'Action', 'start'))
M = ')" + marker + R"('
def same(path, interface, name):
    put(path, interface, name, get(path, interface, name))
    return get(P, 'Project', 'modified')
attempt('opacity', lambda: same(C, 'Media', 'opacity'))
attempt('name', lambda: same(C, 'Media', 'name'))
attempt('time', lambda: same(C, 'Media', 'time'))
attempt('height', lambda: same(P, 'Project', 'height'))
attempt('keyframeX', lambda: same(K, 'Keyframe', 'x'))
attempt('markerName', lambda: same(M, 'Marker', 'name'))
attempt('shadowOffset', lambda: (put(')" + shadow + R"(', 'DropShadow', 'offset', dbus.Double(8.0)),
                                 get(P, 'Project', 'modified'))[1])
attempt('undo', lambda: at(P).undo({}, dbus_interface=V + '.Project'))
)");
    for (char const* label : {"opacity", "name", "time", "height", "keyframeX", "markerName", "shadowOffset"})
        EXPECT_EQ(said.count(label) ? said.at(label) : "", "ok 0") << label;
    // The last step is still the one made before the save.
    EXPECT_EQ(said.count("undo") ? said.at("undo") : "", "ok Undo Add Marker");
    EXPECT_EQ(get(project, "Project", "modified"), "(<true>,)");
}

// Save As is as strict as an export: a relative path, a missing folder and a name that is taken are
// refused before anything is written, a taken name is replaced when the script says so, and a name without
// the package's extension is given it.
TEST_F(VeltranoScriptedChecksRoadTest, SaveAsRefusesAMissingFolderAndATakenNameUnlessToldToReplace) {
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano);
    ASSERT_FALSE(project.empty());
    callWith(project, "Project.make", {"markers", "[{'time': <30.0>, 'name': <'Kept'>}]"});
    fs::path const taken = m_scratch.path() / "Taken.vlproj";
    std::ofstream(taken) << "a plain file";
    fs::path const missing = m_scratch.path() / "missing" / "Lost.vlproj";
    fs::path const bare = m_scratch.path() / "Bare";
    std::map<std::string, std::string> const said =
        attempts("project = at('" + project +
                 "')\n"
                 "def saveAs(arguments):\n"
                 "    return project.saveAs(arguments, dbus_interface=V + '.Project')\n"
                 "attempt('relative', lambda: saveAs({'file': 'Rel.vlproj'}))\n"
                 "attempt('upAndDown', lambda: saveAs({'file': '../x/Rel.vlproj'}))\n"
                 "attempt('relativePath', lambda: get('" +
                 project +
                 "', 'Project', 'path'))\n"
                 "attempt('missing', lambda: saveAs({'file': '" +
                 missing.string() +
                 "'}))\n"
                 "attempt('taken', lambda: saveAs({'file': '" +
                 taken.string() +
                 "'}))\n"
                 "attempt('takenPath', lambda: get('" +
                 project +
                 "', 'Project', 'path'))\n"
                 "attempt('bare', lambda: saveAs({'file': '" +
                 bare.string() +
                 "'}))\n"
                 "attempt('barePath', lambda: get('" +
                 project +
                 "', 'Project', 'path'))\n"
                 "attempt('replaced', lambda: saveAs({'file': '" +
                 taken.string() +
                 "', 'replacing': True}))\n"
                 "attempt('replacedPath', lambda: get('" +
                 project + "', 'Project', 'path'))\n");
    auto const answer = [&](std::string const& label) { return said.count(label) ? said.at(label) : ""; };
    // The editor's working folder is not the script's: a relative path is refused, never taken
    // against a folder the script did not mean.
    for (char const* label : {"relative", "upAndDown"}) {
        EXPECT_EQ(answer(label).rfind("org.veltrano.Veltrano.Error.InvalidArgument", 0), 0u) << answer(label);
        EXPECT_NE(answer(label).find("absolute path"), std::string::npos) << answer(label);
    }
    EXPECT_EQ(answer("relativePath").rfind("ok", 0), 0u) << answer("relativePath");
    EXPECT_EQ(answer("relativePath").find("Rel.vlproj"), std::string::npos) << answer("relativePath");
    EXPECT_EQ(answer("missing").rfind("org.veltrano.Veltrano.Error.CannotWriteFile there is no folder", 0),
              0u)
        << answer("missing");
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    EXPECT_EQ(answer("taken").rfind("org.veltrano.Veltrano.Error.CannotWriteFile there is already a file", 0),
              0u)
        << answer("taken");
    EXPECT_NE(answer("taken").find("replacing"), std::string::npos) << answer("taken");
    EXPECT_NE(answer("takenPath"), "ok " + taken.string());
    EXPECT_EQ(answer("bare"), "ok None");
    EXPECT_EQ(answer("barePath"), "ok " + bare.string() + ".vlproj");
    EXPECT_NE(packageDocumentText(fs::path(bare.string() + ".vlproj")).find("Kept"), std::string::npos);
    EXPECT_FALSE(fs::exists(bare));
    EXPECT_EQ(answer("replaced"), "ok None");
    EXPECT_EQ(answer("replacedPath"), "ok " + taken.string());
    EXPECT_TRUE(fs::is_directory(taken));
    EXPECT_NE(packageDocumentText(taken).find("Kept"), std::string::npos);
}

// What the reference says of an untitled project, of the tracks' order and of the refusals holds in the
// program: the untitled project has no path and describes itself as untitled, a text box on a taken
// track goes up to a new track on top, and the refusals name the call to use and the transition given.
TEST_F(VeltranoScriptedChecksRoadTest, TheReferencesWordsOnUntitledProjectsTracksAndRefusalsHold) {
    KryCaptureTest::TestProcess veltrano;
    std::string const project = startEditor(veltrano);
    ASSERT_FALSE(project.empty());
    std::string const tracks = get(project, "Project", "tracks");
    std::map<std::string, std::string> const said = attempts(
        "P = '" + project +
        "'\n"
        "project = at(P)\n"
        "top = str(get(P, 'Project', 'tracks')[-1])\n"
        "def box():\n"
        "    return str(at(top).make('textBoxs', [{'value': 'Hi', 'time': dbus.Double(0.0)}], "
        "dbus_interface=V + '.Track')[0])\n"
        "attempt('path', lambda: repr(str(get(P, 'Project', 'path'))))\n"
        "attempt('description', lambda: project.description(dbus_interface=V + '.Project'))\n"
        "attempt('media', lambda: at(top).make('medias', [{}], dbus_interface=V + '.Track'))\n"
        "first = box()\n"
        "second = box()\n"
        "attempt('tracksAfter', lambda: len(get(P, 'Project', 'tracks')))\n"
        "attempt('first', lambda: ' '.join(str(m) for m in get(top, 'Track', 'textBoxs')) == first)\n"
        "attempt('secondOnTop', lambda: ' '.join(str(m) for m in get(str(get(P, 'Project', 'tracks')[-1]), "
        "'Track', 'textBoxs')) == second)\n"
        "attempt('topIndex', lambda: get(str(get(P, 'Project', 'tracks')[-1]), 'Track', 'index'))\n"
        "attempt('transition', lambda: at(first).addTransition({'name': 'sparkle', 'type': 'in'}, "
        "dbus_interface=V + '.Media'))\n");
    auto const answer = [&](std::string const& label) { return said.count(label) ? said.at(label) : ""; };
    EXPECT_EQ(answer("path"), "ok ''");
    EXPECT_EQ(answer("description").rfind("ok an untitled project: ", 0), 0u) << answer("description");
    EXPECT_EQ(answer("media").rfind("org.veltrano.Veltrano.Error.CannotMakeMedia ", 0), 0u)
        << answer("media");
    EXPECT_NE(answer("media").find("addMedia"), std::string::npos) << answer("media");
    // "(<[objectpath 'a', 'b']>,)": a comma between two tracks and one at the end.
    std::size_t const count = std::count(tracks.begin(), tracks.end(), ',');
    EXPECT_EQ(answer("tracksAfter"), "ok " + std::to_string(count + 1)) << tracks;
    EXPECT_EQ(answer("first"), "ok True");
    EXPECT_EQ(answer("secondOnTop"), "ok True");
    EXPECT_EQ(answer("topIndex"), "ok " + std::to_string(count));
    EXPECT_EQ(answer("transition").rfind("org.veltrano.Veltrano.Error.InvalidArgument ", 0), 0u)
        << answer("transition");
    EXPECT_NE(answer("transition").find("sparkle"), std::string::npos) << answer("transition");
}

} // namespace
