// A window recorded from the editor on a headless GNOME Shell desktop: the recorder window's choice is
// a window, so the desktop's Start Recording action starts a recording that asks the desktop's own
// chooser, which lists the windows there; the small Wayland window is picked in it, and the desktop's
// Stop Recording action ends the recording. The movie has the window's size, not the monitor's.
#include "FFmpegReadback.h"
#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The road in the session's own script. Its status is 0 with the bundle's path in VT_OUT/bundle, 77
// with one line where the desktop is not installed, else the step that failed. Every wait has a deadline.
constexpr char const kWindowRoad[] = R"road(
    source ")road" VT_WAYLAND_SESSION_SCRIPT R"road("
    wayland_session_shell=yes
    window="" editor=""
    trap '[ -n "$editor" ] && kill $editor; [ -n "$window" ] && kill $window; stop_wayland_session' EXIT
    if ! start_wayland_session >/dev/null 2>&1 || ! start_wayland_pointer >/dev/null 2>&1; then
      wayland_session_unstarted "GNOME Shell"
    fi
    unset QT_QPA_PLATFORM
    export XDG_CONFIG_HOME="$VT_CONFIG"
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" small >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    "$VT_VELTRANO" --start-recording >"$VT_LOG" 2>&1 </dev/null &
    editor=$!
    # The chooser lists the oldest window, the red one, first.
    answer_share_dialog test -s "$XDG_CONFIG_HOME/Veltrano/ScreenCastWindow.token" ||
      { echo "the Share dialog was not answered"; cat "$VT_LOG"; exit 1; }
    # The recording runs once its movie has its first picture.
    recording() {
      bundle="$(ls -d "$VT_RECORDINGS"/Recordings/*.vlrec 2>/dev/null | head -n 1)"
      [ -n "$bundle" ] && [ -s "$bundle/screen.mov" ]
    }
    wayland_session_wait recording || { echo "the recording did not start"; cat "$VT_LOG"; exit 1; }
    # The length of the recording.
    sleep 1
    # A start that hands its action to the running editor, with the hand-over's leak suppressions.
    LSAN_OPTIONS="$VT_HANDOVER_LSAN_OPTIONS" \
      wayland_session_deadline 120 "$VT_VELTRANO" --stop-recording >>"$VT_OUT/stop.log" 2>&1 </dev/null ||
      { echo "the stop action failed"; cat "$VT_OUT/stop.log"; exit 1; }
    for _ in $(seq 3); do
      wayland_session_wait test -e "$bundle/project.xml" && break
    done
    [ -e "$bundle/project.xml" ] || { echo "the recording did not land"; cat "$VT_LOG"; exit 1; }
    echo "$bundle" >"$VT_OUT/bundle"
    kill $editor 2>/dev/null
    wait $editor 2>/dev/null
    editor=""
    exit 0)road";

TEST(VeltranoWaylandWindowRoadTest, AWindowChosenInTheDesktopsChooserIsRecordedFromTheEditor) {
    VtMediaLibTest::ScratchFolder const scratch;
    fs::path const out = scratch.path() / "out";
    fs::path const config = scratch.path() / "config";
    fs::path const recordings = scratch.path() / "Recordings";
    fs::create_directories(out);
    fs::create_directories(config / "Veltrano");
    fs::create_directories(recordings);
    // A window, the screen alone, no countdown, no welcome window.
    {
        QSettings defaults(QString::fromStdString((config / "Veltrano" / "Veltrano.conf").string()),
                           QSettings::IniFormat);
        for (auto const& [key, value] : std::initializer_list<std::pair<char const*, QVariant>>{
                 {"OnStartupOpenIndex", 1},
                 {"welcomeFlag", 0},
                 {"CountdownEnabled", 0},
                 {"RecordingsAgingFlag", 0},
                 {"ScreenRecordType", 4},
                 {"RecordScreenFlag", true},
                 {"RecordMicFlag", false},
                 {"RecordCamFlag", false},
                 {"RecordSysAudioFlag", false},
                 {"RecordingsPath", QString::fromStdString(recordings.string())}})
            defaults.setValue(key, value);
    }
    std::string output;
    int const status = KryCaptureTest::runProgram(
        {"bash", "-c", kWindowRoad},
        {{"HOME", (scratch.path() / "home").string()},
         {"TMPDIR", scratch.path().string()},
         {"VT_OUT", out.string()},
         {"VT_CONFIG", config.string()},
         {"VT_RECORDINGS", recordings.string()},
         {"VT_LOG", (out / "veltrano.log").string()},
         {"VT_VELTRANO", VT_VELTRANO_PATH},
         {"VT_COLOUR_WINDOW", VT_COLOUR_WINDOW_PATH},
         {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"},
         {"VT_HANDOVER_LSAN_OPTIONS", "suppressions=" VT_LSAN_HANDOVER_SUPPRESSIONS ":print_suppressions=0"}},
        &output);
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;

    std::string colour, word, bundle;
    int frameWidth = 0, frameHeight = 0;
    std::ifstream(out / "colour") >> colour >> word >> frameWidth >> frameHeight;
    ASSERT_EQ(word, "frame");
    std::getline(std::ifstream(out / "bundle"), bundle);
    // Its header alone: the codec is the recorder's own.
    VtMovieReadback::MovieFile file((fs::path(bundle) / "screen.mov").string(), nullptr, false);
    int const video = file.bestStream(AVMEDIA_TYPE_VIDEO);
    ASSERT_GE(video, 0) << bundle;
    EXPECT_EQ(file.stream(video).codecpar->width, frameWidth);
    EXPECT_EQ(file.stream(video).codecpar->height, frameHeight);
    EXPECT_GT(file.stream(video).nb_frames, 0);
}

} // namespace
