// What the roads that record share: the editor started with a command queue of its own for its
// recorder, File > New Recording, and the wait for the recording's bundle.
#pragma once

#include "ProgramScreen.h"
#include "support/FileText.h"
#include "support/TestProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace ProgramRecording {

// Starts the editor with the arguments in a mount namespace of its own with a /dev/shm of its own,
// where it and its recorder keep their command queue apart from every other road's, in the environment
// given; what it prints goes to the log file, with the recorder's status lines ("%running") that the
// diagnostics channel carries at the info level. Whether it started. The namespace needs unshare and
// the superuser. `program` is the editor's file (none: the one built); `before` shell commands run in
// the namespace just before the editor starts.
inline bool startEditorWithQueueOfItsOwn(KryCaptureTest::TestProcess& editor,
                                         std::vector<std::pair<std::string, std::string>> environment,
                                         std::FILE* log, std::vector<std::string> const& arguments = {},
                                         std::string const& program = VT_VELTRANO_PATH,
                                         std::string const& before = {}) {
    if (!log)
        return false;
    int const fd = fileno(log);
    if (std::none_of(environment.begin(), environment.end(),
                     [](auto const& set) { return set.first == "VT_LOG"; }))
        environment.emplace_back("VT_LOG", "info");
    std::string command = "mount -t tmpfs tmpfs /dev/shm && " + before + "exec '" + program + "'";
    for (std::string const& argument : arguments)
        command += " '" + argument + "'";
    std::vector<std::string> const argv = {"unshare", "-m", "sh", "-c",
                                           command + " >&" + std::to_string(fd) + " 2>&1"};
    return editor.start(argv, environment, fd);
}

// Writes the defaults of a user who records without a microphone into `recordings`, with no
// countdown, no welcome window and an autosave timer that does not come round within a road.
inline void writeRecordingDefaults(std::filesystem::path const& defaultsFile,
                                   std::filesystem::path const& recordings) {
    std::filesystem::create_directories(defaultsFile.parent_path());
    std::ofstream(defaultsFile, std::ios::trunc)
        << "[General]\nAutoSaveFlag=1\nAutoSaveMinutes=60\nOnStartupOpenIndex=1\nRecordMicFlag=false\n"
           "CountdownEnabled=0\nwelcomeFlag=0\nRecordingsAgingFlag=0\nRecordingsPath="
        << recordings.string() << "\n";
}

// File > New Recording from the keyboard in the project window, pressed again (with the window made
// active again) until the recorder's window shows: whether it showed within 30 seconds.
template <typename Keys> bool showRecorder(Keys& keys, ProgramScreen::Screen& screen, Window project) {
    keys.activate(project);
    return ProgramScreen::pressUntil(
        keys, {"Control_L", "Shift_L", "n"},
        [&] {
            keys.activate(project);
            return screen.findWindow("Recorder") != 0;
        },
        std::chrono::seconds(30));
}

// The bytes of the bundle's screen movie the recorder has written so far: 0 while there are none.
inline std::uintmax_t screenMovieSize(std::filesystem::path const& bundle) {
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(bundle / "screen.mov", error);
    return error ? std::uintmax_t(0) : size;
}

// The bundle in the recordings folder whose screen movie the recorder is writing, once it has written
// some of it, or empty when none shows within a minute. `beforeEachLook` runs before each look (a road
// may draw its scene again).
inline std::filesystem::path waitForRecording(std::filesystem::path const& recordings,
                                              std::function<void()> const& beforeEachLook = {}) {
    std::filesystem::path bundle;
    ProgramScreen::waitFor(
        [&] {
            if (beforeEachLook)
                beforeEachLook();
            std::error_code error;
            for (auto const& entry : std::filesystem::directory_iterator(recordings / "Recordings", error))
                if (screenMovieSize(entry.path()) > 0)
                    bundle = entry.path();
            return !bundle.empty();
        },
        std::chrono::seconds(60));
    return bundle;
}

// What an autosaved document holds of a landed recording: the canvas's size and the recording's
// clips on the timeline, read from the document as written.
struct Landed {
    float canvasWidth = 0;
    float canvasHeight = 0;
    int clips = 0;
};

inline Landed readLanded(std::string const& document) {
    Landed landed;
    std::size_t const timeline = document.find("<Timeline");
    if (timeline == std::string::npos)
        return landed;
    for (std::size_t at = document.find("<ScreenVMFile", timeline); at != std::string::npos;
         at = document.find("<ScreenVMFile", at + 1))
        ++landed.clips;
    std::smatch match;
    std::string const tail = document.substr(timeline);
    if (std::regex_search(tail, match, std::regex(R"re(value="([0-9.]+)" name="width")re")))
        landed.canvasWidth = std::stof(match[1]);
    if (std::regex_search(tail, match, std::regex(R"re(value="([0-9.]+)" name="height")re")))
        landed.canvasHeight = std::stof(match[1]);
    return landed;
}

// The autosaved project package in `temporaryProjects` whose document names the bundle, once one
// does; empty when none does within a minute.
inline std::filesystem::path waitForAutosave(std::filesystem::path const& temporaryProjects,
                                             std::string const& bundleName) {
    std::filesystem::path found;
    ProgramScreen::waitFor(
        [&] {
            std::error_code error;
            for (auto const& folder : std::filesystem::directory_iterator(temporaryProjects, error))
                for (auto const& package : std::filesystem::directory_iterator(folder.path(), error))
                    if (VtEditorTest::readFile(package.path() / "~project.xml").find(bundleName) !=
                        std::string::npos)
                        found = package.path();
            return !found.empty();
        },
        std::chrono::seconds(60));
    return found;
}

} // namespace ProgramRecording
