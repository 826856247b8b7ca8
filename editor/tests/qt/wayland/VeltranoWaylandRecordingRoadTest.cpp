// Recordings started from the editor on a headless GNOME Wayland desktop, through the desktop entry's
// Start Recording and Stop Recording actions, as a user there starts and stops them:
// - the user cancels the desktop's Share dialog after more than the ten seconds a device is given to
//   get ready: the editor tells why in plain words (the choice was cancelled), asks nothing about a
//   device and keeps no bundle;
// - over a full-screen red Wayland window, with the countdown: no picture of the movie shows anything
//   of the editor's own windows (the countdown fading out, the Stop window), only the red, and the
//   same for a region, whose outline a Wayland client could not place; a region's countdown, which the
//   desktop places, shows the count alone, dimming and framing no area beside the region, and so does
//   the countdown of one window;
// - with the sample project open (on bare mutter and on GNOME Shell): its window makes way for the
//   recording (Start Recording shows the recorder window, and records when given again) and comes
//   back after it, and after a cancelled share of a window too (on GNOME Shell), with the recorder
//   window;
// - one window recorded on GNOME Shell, which has no tray: the Stop window shows and stops it;
// - while the desktop's Share dialog asks which window to share, none of the editor's windows shows,
//   so the dialog offers none of them.
#include "editor/qt/recorder/RegionDescriptor.h"
#include "fixtures/MediaFixtures.h"
#include "qt/program/ProgramScreen.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/SubCodecDecoder.h"
#include "support/MovieReadback.h"
#include "support/TestProcess.h"

#include <QSettings>
#include <QVariant>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The session, with GNOME Shell where VT_SHELL is "yes". Its status is 0 with what the road leaves in
// VT_OUT, 77 with one line where the desktop is not installed, else the step that failed. Every wait has
// a deadline. The editor logs what it tells the user (VT_LOG is its log level here).
constexpr char const kRecordingSession[] = R"road(
    source ")road" VT_WAYLAND_SESSION_SCRIPT R"road("
    [ "$VT_SHELL" = yes ] && wayland_session_shell=yes
    # The shell's banners would stand over the windows the roads look for.
    wayland_session_banners=no
    window="" editor=""
    trap '[ -n "$editor" ] && kill $editor; [ -n "$window" ] && kill $window; stop_wayland_session' EXIT
    if ! start_wayland_session >/dev/null 2>&1 || ! start_wayland_pointer >/dev/null 2>&1; then
      wayland_session_unstarted
    fi
    unset QT_QPA_PLATFORM
    export XDG_CONFIG_HOME="$VT_CONFIG"
    token="$XDG_CONFIG_HOME/Veltrano/ScreenCastMonitor.token"
    screen() { "$VT_RECORDER" --frozen-screen "$1" 2>>"$VT_OUT/recorder.log"; }
    # The recording runs once its movie has its first picture.
    recording() {
      bundle="$(ls -d "$VT_RECORDINGS"/Recordings/*.vlrec 2>/dev/null | head -n 1)"
      [ -n "$bundle" ] && [ -s "$bundle/screen.mov" ]
    }
    # Stops the recording with the desktop entry's action and waits until it has landed.
    stop_recording() {
      # A start that hands its action to the running editor, with the hand-over's leak suppressions.
      LSAN_OPTIONS="$VT_HANDOVER_LSAN_OPTIONS" \
        wayland_session_deadline 120 "$VT_VELTRANO" --stop-recording >>"$VT_OUT/stop.log" 2>&1 </dev/null ||
        { echo "the stop action failed"; cat "$VT_OUT/stop.log"; return 1; }
      for _ in $(seq 6); do
        wayland_session_wait test -e "$bundle/project.xml" && break
      done
      [ -e "$bundle/project.xml" ] || { echo "the recording did not land"; cat "$VT_EDITOR_LOG"; return 1; }
      echo "$bundle" >"$VT_OUT/bundle"
    }
)road";

// The monitor shared once, so that the recordings after it ask nothing.
constexpr char const kRecordingGrant[] = R"road(
    screen "$VT_OUT/granted.ppm" &
    first=$!
    answer_share_dialog test -s "$token" || { echo "the Share dialog was not answered"; exit 1; }
    wait $first || { echo "no picture of the monitor"; cat "$VT_OUT/recorder.log"; exit 1; }
)road";

// The user lets the Share dialog stand, then cancels it with Escape (again until the editor has told
// why: the dialog takes its time to come).
constexpr char const kCancelRoad[] = R"road(
    date +%s.%N >"$VT_OUT/launched"
    "$VT_VELTRANO" --start-recording >"$VT_EDITOR_LOG" 2>&1 </dev/null &
    editor=$!
    # The user's time over the dialog: longer than a device is given to get ready.
    sleep 12
    told=""
    for _ in $(seq 60); do
      kill -0 $editor 2>/dev/null || { echo "the editor ended"; cat "$VT_EDITOR_LOG"; exit 1; }
      grep -q "Recorder alert" "$VT_EDITOR_LOG" && { told=yes; break; }
      wayland_pointer key 0xff1b || exit 1
      sleep 0.5
    done
    [ -n "$told" ] || { echo "the editor told nothing"; cat "$VT_EDITOR_LOG"; exit 1; }
    kill $editor
    wait $editor 2>/dev/null
    editor=""
    exit 0)road";

// A cold start of a recording over a red full-screen window, stopped after a while.
constexpr char const kOverRedRoad[] = R"road(
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    wayland_pointer move 1270 710 || exit 1
    date +%s.%N >"$VT_OUT/launched"
    "$VT_VELTRANO" --start-recording >"$VT_EDITOR_LOG" 2>&1 </dev/null &
    editor=$!
    for _ in $(seq 3); do
      wayland_session_wait recording && break
    done
    recording || { echo "the recording did not start"; cat "$VT_EDITOR_LOG"; exit 1; }
    # The length of the recording.
    sleep 2
    stop_recording || exit 1
    exit 0)road";

// Whether the sample's project window shows: its colour bars in a picture of the screen.
constexpr char const kProjectWindowPictures[] = R"road(
    # Whether the picture shows the sample's colour bars: its yellow, cyan and magenta.
    shows_bars() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
counts = [0, 0, 0]
for i in range(0, len(pixels) - 2, 3):
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    counts[0] += r > 200 and g > 200 and b < 60
    counts[1] += r < 60 and g > 200 and b > 200
    counts[2] += r > 200 and g < 60 and b > 200
sys.exit(0 if min(counts) >= 2000 else 1)' "$1"
    }
    shown() { screen "$VT_OUT/$1.ppm" && shows_bars "$VT_OUT/$1.ppm"; }
    # A picture takes seconds: up to twenty of them, half a second apart.
    comes() {
      for _ in $(seq 20); do
        shown "$1" && return 0
        sleep 0.5
      done
      return 1
    }
    # Opens the sample, waits for its window, then hands Start Recording to the running editor until
    # the check "$@" holds: the editor shows the recorder window at the first and records at the next.
    open_sample_and_start() {
      "$VT_VELTRANO" "$VT_SAMPLE" >"$VT_EDITOR_LOG" 2>&1 </dev/null &
      editor=$!
      comes before || { echo "the project window did not show"; cat "$VT_EDITOR_LOG"; exit 1; }
      for _ in $(seq 10); do
        # A start that hands its action to the running editor, with the hand-over's leak suppressions.
        LSAN_OPTIONS="$VT_HANDOVER_LSAN_OPTIONS" \
          wayland_session_deadline 120 "$VT_VELTRANO" --start-recording >>"$VT_OUT/start.log" 2>&1 </dev/null ||
          { echo "the start action failed"; cat "$VT_OUT/start.log"; exit 1; }
        wayland_session_wait "$@" && break
      done
    }
)road";

// The sample open, its window shown; recorded, and shown again after the recording.
constexpr char const kComesBackRoad[] = R"road(
    open_sample_and_start recording
    recording || { echo "the recording did not start"; cat "$VT_EDITOR_LOG"; exit 1; }
    # The length of the recording.
    sleep 1
    stop_recording || exit 1
    comes after || { echo "the project window did not come back"; cat "$VT_EDITOR_LOG"; exit 1; }
    exit 0)road";

// The countdown as pictures of the monitor show it over a red window that covers the monitor:
// count_shows takes pictures (counting.ppm) until one shows the count's panel, while the recording
// has not begun, and leaves in $dimmed how many pixels of the red that picture shows dimmed.
constexpr char const kCountdownPictures[] = R"road(
    # "PANEL DIMMED": how many pixels of the picture show the count's translucent dark panel (59, 16,
    # 16 over the red) and how many the red dimmed (a red of 80 to 150 without green or blue).
    shades() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
panel = dimmed = 0
for i in range(0, len(pixels) - 2, 3):
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    panel += r < 70 and 5 <= g <= 30 and 5 <= b <= 30
    dimmed += 80 <= r <= 150 and g < 10 and b < 10
print(panel, dimmed)' "$1"
    }
    count_shows() {
      local seen=""
      for _ in $(seq 30); do
        recording && break
        screen "$VT_OUT/counting.ppm" || { echo "no picture while the countdown counts"; return 1; }
        read -r panel dimmed <<<"$(shades "$VT_OUT/counting.ppm")"
        [ "$panel" -gt 20000 ] && { seen=yes; break; }
      done
      [ -n "$seen" ] || { echo "no picture showed the countdown"; cat "$VT_EDITOR_LOG"; return 1; }
    }
)road";

// A region from 150 to 750 across and 200 to 560 down recorded with the countdown on GNOME Shell, over
// a red window that covers the monitor. The desktop places the countdown's window, not over the region:
// a picture taken while it counts shows its dark panel on the red, and nothing dims the red around it,
// as the dimmed area, where it stood beside the region, marked the wrong place.
constexpr char const kCountdownOverRegionRoad[] = R"road(
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    wayland_pointer move 1270 710 || exit 1
    date +%s.%N >"$VT_OUT/launched"
    "$VT_VELTRANO" --start-recording >"$VT_EDITOR_LOG" 2>&1 </dev/null &
    editor=$!
    count_shows || exit 1
    [ "$dimmed" -lt 20000 ] || { echo "the countdown dims $dimmed pixels beside its region"; exit 1; }
    for _ in $(seq 3); do
      wayland_session_wait recording && break
    done
    recording || { echo "the recording did not start"; cat "$VT_EDITOR_LOG"; exit 1; }
    stop_recording || exit 1
    exit 0)road";

// The sample open, its window shown; a recording of a window asks the desktop which one, and the user
// cancels the Share dialog with Escape, and closes the editor's alert with Escape too: the project
// window comes back with the recorder window.
constexpr char const kCancelComesBackRoad[] = R"road(
    asking() { [ -n "$(wayland_session_open_share_request)" ]; }
    launched() { pgrep -P $editor -x VtRecorder >/dev/null; }
    # Once the editor has launched the recorder, another Start Recording would end the recording.
    open_sample_and_start launched
    wayland_session_wait_seconds=180 wayland_session_wait asking ||
      { echo "the recording did not ask for a window"; cat "$VT_EDITOR_LOG"; exit 1; }
    told=""
    for _ in $(seq 360); do
      grep -q "Recorder alert" "$VT_EDITOR_LOG" && { told=yes; break; }
      wayland_pointer key 0xff1b || exit 1
      sleep 0.5
    done
    [ -n "$told" ] || { echo "the editor told nothing"; cat "$VT_EDITOR_LOG"; exit 1; }
    # Escape answers the alert's one button; the recorder window takes no Escape.
    back=""
    for _ in $(seq 20); do
      wayland_pointer key 0xff1b || exit 1
      shown after && { back=yes; break; }
      sleep 0.5
    done
    [ -n "$back" ] || { echo "the project window did not come back after the cancelled share"; cat "$VT_EDITOR_LOG"; exit 1; }
    exit 0)road";

// A window recorded from the editor on GNOME Shell, which has no tray: the Stop window shows, where the
// desktop puts it, and its Stop ends the recording. The part of the screen that changed once the
// recording runs, against a picture taken before it, is the Stop window (in VT_OUT/stop-window, "x y w
// h"); its Stop button stands in its lower right corner. In VT_OUT, in seconds: launched, when the
// editor was started; started, when its log says that the recording runs; stopped, after the click on
// Stop; ended, when the recording's project.xml was found.
constexpr char const kStopWindowRoad[] = R"road(
    # The bounds of the pixels below the top bar that differ between the two pictures by more than 40
    # in a channel, as "x y w h", leaving out the red window's frame (its title dims as another window
    # shows): nothing where none does. Whatever the desktop shows around the windows, a plain colour or
    # a wallpaper, is the same in both. The frame is found in the first picture by its red inside; the
    # window's status file gives the frame's width and height and where its inside lies in it, the
    # arguments after the pictures.
    changed() {
      python3 -c '
import sys
def load(path):
    data = open(path, "rb").read()
    _, size, _, pixels = data.split(b"\n", 3)
    return [int(v) for v in size.split()], pixels
(w, h), a = load(sys.argv[1])
_, b = load(sys.argv[2])
frame_w, frame_h, inside_x, inside_y = (int(v) for v in sys.argv[3:7])
red = [i // 3 for i in range(40 * w * 3, len(a) - 2, 3) if abs(a[i] - 200) <= 24 and a[i + 1] <= 24 and a[i + 2] <= 24]
left = min(i % w for i in red) - inside_x - 4
top = min(i // w for i in red) - inside_y - 4
right, bottom = left + frame_w + 8, top + frame_h + 8
xs, ys = [], []
for y in range(40, h):
    row = y * w * 3
    for x in range(0, w):
        if left <= x < right and top <= y < bottom:
            continue
        i = row + x * 3
        if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > 40:
            xs.append(x)
            ys.append(y)
if xs:
    print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)' "$@"
    }
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" small >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    read -r _ frame < <(sed -n 2p "$VT_OUT/colour")
    wayland_pointer move 1270 710 || exit 1
    screen "$VT_OUT/before.ppm" || { echo "no picture before the recording"; exit 1; }
    date +%s.%N >"$VT_OUT/launched"
    "$VT_VELTRANO" --start-recording >"$VT_EDITOR_LOG" 2>&1 </dev/null &
    editor=$!
    # The start, looked for more often than a frame lasts.
    ( for _ in $(seq 24000); do
        grep -q "%running" "$VT_EDITOR_LOG" 2>/dev/null && { date +%s.%N >"$VT_OUT/started"; break; }
        sleep 0.005
      done ) >/dev/null 2>&1 </dev/null &
    watcher=$!
    # The chooser lists the oldest window, the red one, first.
    answer_share_dialog test -s "$XDG_CONFIG_HOME/Veltrano/ScreenCastWindow.token" ||
      { echo "the Share dialog was not answered"; cat "$VT_EDITOR_LOG"; exit 1; }
    for _ in $(seq 3); do
      wayland_session_wait recording && break
    done
    recording || { echo "the recording did not start"; cat "$VT_EDITOR_LOG"; exit 1; }
    wayland_pointer move 1270 710 || exit 1
    # The Stop window once two pictures in a row agree on it: the Share dialog fades out first.
    box="" last=""
    for step in $(seq 20); do
      screen "$VT_OUT/during.ppm" || { echo "no picture during the recording"; exit 1; }
      box="$(changed "$VT_OUT/before.ppm" "$VT_OUT/during.ppm" $frame)"
      [ -n "$box" ] && [ "$box" = "$last" ] && break
      last="$box"
      sleep 0.5
    done
    [ -n "$box" ] && [ "$box" = "$last" ] || { echo "no Stop window showed: \"$box\""; cat "$VT_EDITOR_LOG"; exit 1; }
    echo "$box" >"$VT_OUT/stop-window"
    read -r x y w h <<<"$box"
    [ -e "$bundle/project.xml" ] && { echo "the recording ended before Stop was clicked"; exit 1; }
    wayland_pointer move $((x + w - 45)) $((y + h - 24)) && wayland_pointer click || exit 1
    date +%s.%N >"$VT_OUT/stopped"
    kill $watcher 2>/dev/null
    for _ in $(seq 6); do
      wayland_session_wait test -e "$bundle/project.xml" && break
    done
    [ -e "$bundle/project.xml" ] || { echo "the Stop window did not stop the recording at $box"; cat "$VT_EDITOR_LOG"; exit 1; }
    date +%s.%N >"$VT_OUT/ended"
    echo "$bundle" >"$VT_OUT/bundle"
    exit 0)road";

// A window recorded with the countdown on GNOME Shell, over a red window that covers the monitor: while
// the desktop's Share dialog asks which window to share, none of the editor's windows shows (the
// dialog would offer it), so nothing dims the red; the pictures taken then are share-1.ppm to
// share-3.ppm. The countdown comes once the window is shared, and the recording after it; the
// countdown shows its count alone, dimming nothing of the red, as one window is no area of the monitor.
constexpr char const kShareDialogRoad[] = R"road(
    # How many pixels of the picture show the red window dimmed, as a translucent window over it
    # would: a red of 60 to 150 without green or blue.
    dimmed_red() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
print(sum(1 for i in range(0, len(pixels) - 2, 3)
          if 60 <= pixels[i] <= 150 and pixels[i + 1] < 40 and pixels[i + 2] < 40))' "$1"
    }
    asking() { [ -n "$(wayland_session_open_share_request)" ]; }
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    wayland_pointer move 1270 710 || exit 1
    # The Share dialog in the middle of the monitor, where its answer clicks.
    wayland_session_center_new_windows true
    date +%s.%N >"$VT_OUT/launched"
    "$VT_VELTRANO" --start-recording >"$VT_EDITOR_LOG" 2>&1 </dev/null &
    editor=$!
    wayland_session_wait_seconds=180 wayland_session_wait asking ||
      { echo "the recording did not ask for a window"; cat "$VT_EDITOR_LOG"; exit 1; }
    for step in 1 2 3; do
      screen "$VT_OUT/share-$step.ppm" || { echo "no picture while the Share dialog asks"; exit 1; }
      dimmed="$(dimmed_red "$VT_OUT/share-$step.ppm")"
      [ "$dimmed" -lt 20000 ] ||
        { echo "picture $step while the Share dialog asks shows $dimmed dimmed red pixels"; exit 1; }
    done
    answer_share_dialog test -s "$XDG_CONFIG_HOME/Veltrano/ScreenCastWindow.token" ||
      { echo "the Share dialog was not answered"; cat "$VT_EDITOR_LOG"; exit 1; }
    count_shows || exit 1
    [ "$dimmed" -lt 20000 ] || { echo "the countdown of one window dims $dimmed pixels of the monitor"; exit 1; }
    for _ in $(seq 3); do
      wayland_session_wait recording && break
    done
    recording || { echo "the recording did not start"; cat "$VT_EDITOR_LOG"; exit 1; }
    stop_recording || exit 1
    exit 0)road";

// The defaults of a recording of the screen alone, with no welcome window.
void writeRecordingDefaults(fs::path const& config, fs::path const& recordings,
                            std::initializer_list<std::pair<char const*, QVariant>> more) {
    fs::create_directories(config / "Veltrano");
    QSettings defaults(QString::fromStdString((config / "Veltrano" / "Veltrano.conf").string()),
                       QSettings::IniFormat);
    for (auto const& [key, value] : std::initializer_list<std::pair<char const*, QVariant>>{
             {"OnStartupOpenIndex", 1},
             {"welcomeFlag", 0},
             {"RecordingsAgingFlag", 0},
             {"RecordScreenFlag", true},
             {"RecordMicFlag", false},
             {"RecordCamFlag", false},
             {"RecordSysAudioFlag", false},
             {"RecordingsPath", QString::fromStdString(recordings.string())}})
        defaults.setValue(key, value);
    for (auto const& [key, value] : more)
        defaults.setValue(key, value);
}

// The defaults of a recording of the region from 150 to 750 across and 200 to 560 down of the
// session's 1280 x 720 monitor, with or without its countdown.
void writeRegionRecordingDefaults(fs::path const& scratch, bool countdown) {
    Zonecommon::ScreenInfo monitor;
    monitor.frame = QRectF(0, 0, 1280, 720);
    monitor.visibleFrame = monitor.frame;
    Zonecommon::ScreenList const screens({monitor});
    writeRecordingDefaults(
        scratch / "config", scratch / "Recordings",
        {{"CountdownEnabled", countdown ? 1 : 0},
         {"ScreenRecordType", 2},
         {"LastRegion",
          VtEditor::RegionDescriptor::withFrame(screens, QRectF(150, 720 - 560, 600, 360)).archive()}});
}

struct RecordingRoad {
    int status = 0;
    std::string output;
    fs::path out;
    fs::path recordings;
};

// Runs the road on a session of its own in the scratch folder.
RecordingRoad runRecordingRoad(fs::path const& scratch, std::string const& road, bool gnomeShell) {
    RecordingRoad run;
    run.out = scratch / "out";
    run.recordings = scratch / "Recordings";
    fs::create_directories(run.out);
    fs::create_directories(run.recordings);
    run.status = KryCaptureTest::runProgram(
        {"bash", "-c", std::string(kRecordingSession) + road},
        {{"HOME", (scratch / "home").string()},
         {"TMPDIR", scratch.string()},
         {"VT_SHELL", gnomeShell ? "yes" : "no"},
         {"VT_OUT", run.out.string()},
         {"VT_CONFIG", (scratch / "config").string()},
         {"VT_RECORDINGS", run.recordings.string()},
         {"VT_EDITOR_LOG", (run.out / "veltrano.log").string()},
         {"VT_LOG", "info"},
         {"VT_VELTRANO", VT_VELTRANO_PATH},
         {"VT_RECORDER", VT_RECORDER_PATH},
         {"VT_COLOUR_WINDOW", VT_COLOUR_WINDOW_PATH},
         {"VT_SAMPLE", (scratch / "sample" / "sample.vlproj").string()},
         {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"},
         {"VT_HANDOVER_LSAN_OPTIONS", "suppressions=" VT_LSAN_HANDOVER_SUPPRESSIONS ":print_suppressions=0"}},
        &run.output);
    return run;
}

// Skips the test when the road's session could not start on this machine (status 77); else fails it,
// with the road's output, unless the road passed.
#define VT_ASSERT_ROAD_PASSED(road)                                                                          \
    do {                                                                                                     \
        if ((road).status == 77)                                                                             \
            GTEST_SKIP() << (road).output;                                                                   \
        ASSERT_EQ((road).status, 0) << (road).output;                                                        \
    } while (false)

std::string recordingFileText(fs::path const& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pictures of the recording's movie that show anything but the red window, each with the first
// place that does (on a grid across the picture), in order. The window's white square stands at
// (360, 200) on the screen, 80 pixels wide; the movie's top left corner is at the origin given.
std::vector<std::string> picturesNotRed(fs::path const& movieFile, int originX, int originY, int* count) {
    KryCaptureTest::ReadMovie const movie = KryCaptureTest::readMovie(movieFile.string());
    std::vector<std::string> found;
    *count = int(movie.samples.size());
    if (!movie.opened) {
        found.push_back("the movie did not open: " + movie.error);
        return found;
    }
    VtScreenCodec::CodecRegistry registry;
    registry.loadComponent(VT_KELOCODEC_PATH);
    VtScreenCodec::SubCodecDecoder decoder(registry, VtScreenCodec::fourCharCode("kry2"), movie.width,
                                           movie.height, 32);
    std::vector<std::uint8_t> picture(std::size_t(movie.width) * std::size_t(movie.height) * 4);
    for (std::size_t i = 0; i < movie.samples.size(); ++i) {
        KryCaptureTest::ReadSample const& sample = movie.samples[i];
        if (decoder.decodeFrame(sample.bytes.data(), std::int32_t(sample.bytes.size()), picture.data(),
                                movie.width * 4) != VtScreenCodec::noErr) {
            found.push_back("picture " + std::to_string(i) + " does not decode");
            continue;
        }
        // A, R, G, B; the red within the coder's quantisation.
        for (int y = 2; y < movie.height; y += 20) {
            bool other = false;
            for (int x = 2; x < movie.width && !other; x += 20) {
                int const screenX = originX + x, screenY = originY + y;
                if (screenX >= 358 && screenX < 442 && screenY >= 198 && screenY < 282)
                    continue;
                std::uint8_t const* p =
                    picture.data() + (std::size_t(y) * std::size_t(movie.width) + std::size_t(x)) * 4;
                if (std::abs(p[1] - 200) > 24 || p[2] > 24 || p[3] > 24) {
                    found.push_back("picture " + std::to_string(i) + " at (" + std::to_string(x) + ", " +
                                    std::to_string(y) + "): " + std::to_string(p[1]) + ", " +
                                    std::to_string(p[2]) + ", " + std::to_string(p[3]));
                    other = true;
                }
            }
            if (other)
                break;
        }
    }
    return found;
}

TEST(VeltranoWaylandRecordingRoadTest, ACancelledShareSaysSoInPlainWordsAndKeepsNoBundle) {
    VtMediaLibTest::ScratchFolder const scratch;
    writeRecordingDefaults(scratch.path() / "config", scratch.path() / "Recordings",
                           {{"CountdownEnabled", 1}, {"ScreenRecordType", 0}});
    RecordingRoad const road = runRecordingRoad(scratch.path(), kCancelRoad, false);
    VT_ASSERT_ROAD_PASSED(road);
    std::string const log = recordingFileText(road.out / "veltrano.log");
    EXPECT_NE(
        log.find("Recorder alert: Unable to Record the Screen: The screen was not shared: the choice was "
                 "cancelled. Nothing was recorded."),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("Waiting for device initialization"), std::string::npos) << log;
    EXPECT_EQ(log.find("An error occurred while recording"), std::string::npos) << log;
    // The editor keeps its recordings in a folder of its own there.
    std::vector<std::string> left;
    std::error_code none;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(road.recordings, none))
        if (entry.path().extension() == ".vlrec")
            left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

// The countdown counts over the red window and fades; the recording's pictures come after it.
TEST(VeltranoWaylandRecordingRoadTest, AFullScreenRecordingShowsNoneOfTheEditorsWindows) {
    VtMediaLibTest::ScratchFolder const scratch;
    writeRecordingDefaults(scratch.path() / "config", scratch.path() / "Recordings",
                           {{"CountdownEnabled", 1}, {"ScreenRecordType", 0}});
    RecordingRoad const road =
        runRecordingRoad(scratch.path(), std::string(kRecordingGrant) + kOverRedRoad, false);
    VT_ASSERT_ROAD_PASSED(road);
    std::string bundle;
    std::getline(std::ifstream(road.out / "bundle"), bundle);
    int pictures = 0;
    std::vector<std::string> const shown = picturesNotRed(fs::path(bundle) / "screen.mov", 0, 0, &pictures);
    EXPECT_GT(pictures, 15) << bundle;
    EXPECT_TRUE(shown.empty()) << shown.size() << " of " << pictures << " pictures show more than the red, "
                               << shown.front() << "\n"
                               << recordingFileText(road.out / "veltrano.log");
}

// A region from 150 to 750 across and 200 to 560 down, recorded without a countdown: its outline
// would stand where the desktop puts its windows.
TEST(VeltranoWaylandRecordingRoadTest, ARegionRecordingShowsNoOutlineAndNoneOfTheEditorsWindows) {
    VtMediaLibTest::ScratchFolder const scratch;
    writeRegionRecordingDefaults(scratch.path(), false);
    RecordingRoad const road =
        runRecordingRoad(scratch.path(), std::string(kRecordingGrant) + kOverRedRoad, false);
    VT_ASSERT_ROAD_PASSED(road);
    std::string bundle;
    std::getline(std::ifstream(road.out / "bundle"), bundle);
    KryCaptureTest::ReadMovie const movie =
        KryCaptureTest::readMovie((fs::path(bundle) / "screen.mov").string());
    EXPECT_EQ(movie.width, 600);
    EXPECT_EQ(movie.height, 360);
    int pictures = 0;
    std::vector<std::string> const shown =
        picturesNotRed(fs::path(bundle) / "screen.mov", 150, 200, &pictures);
    EXPECT_GT(pictures, 15) << bundle;
    EXPECT_TRUE(shown.empty()) << shown.size() << " of " << pictures << " pictures show more than the red, "
                               << shown.front() << "\n"
                               << recordingFileText(road.out / "veltrano.log");
}

// A recording of one window started from the editor stops from the Stop window GNOME Shell shows: a
// small window, beside the red one or over it (the window's stream holds the red one alone), with the
// elapsed time and a Stop button.
TEST(VeltranoWaylandRecordingRoadTest, AWindowsRecordingStopsFromTheStopWindowTheDesktopShows) {
    VtMediaLibTest::ScratchFolder const scratch;
    writeRecordingDefaults(scratch.path() / "config", scratch.path() / "Recordings",
                           {{"CountdownEnabled", 0}, {"ScreenRecordType", 4}});
    RecordingRoad const road =
        runRecordingRoad(scratch.path(), std::string(kRecordingGrant) + kStopWindowRoad, true);
    VT_ASSERT_ROAD_PASSED(road);
    int x = 0, y = 0, width = 0, height = 0;
    std::ifstream(road.out / "stop-window") >> x >> y >> width >> height;
    // A small window, not the desktop: what changed over the background is the Stop window with its
    // shadow, which one cold run found 217 rows high. The red window lies outside what is compared.
    std::string const found = "the Stop window found at " + std::to_string(x) + ", " + std::to_string(y) +
                              ", " + std::to_string(width) + " x " + std::to_string(height);
    EXPECT_GT(width, 100) << found;
    EXPECT_LT(width, 640) << found;
    EXPECT_LT(height, 240) << found;
    std::string bundle;
    std::getline(std::ifstream(road.out / "bundle"), bundle);
    KryCaptureTest::ReadMovie const movie =
        KryCaptureTest::readMovie((fs::path(bundle) / "screen.mov").string());
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_LT(movie.width, 1280);
    EXPECT_GT(movie.samples.size(), 0u);
    // The recording ran until the click on Stop (the road found no project.xml before it) and holds
    // nothing from before the editor started or after its project.xml was written: at least the time from
    // the log's word that it runs to the click, at most the editor's whole run, within two frames. The
    // log and the click are only watched from outside, so a loaded machine widens the stretch between
    // the two bounds, never moves the recording out of it. The frames are counted from the movie's
    // samples as FFmpeg reads them, not taken from its stated length.
    constexpr double kRate = 30; // the editor's frame rate unless the user chooses another
    double launched = 0, started = 0, stopped = 0, ended = 0;
    std::ifstream(road.out / "launched") >> launched;
    std::ifstream(road.out / "started") >> started;
    std::ifstream(road.out / "stopped") >> stopped;
    std::ifstream(road.out / "ended") >> ended;
    ASSERT_GT(started, 0) << "the editor never heard that the recording runs";
    double const length = double(KryCaptureTest::framePeriods(movie, kRate)) / kRate;
    EXPECT_GE(length, stopped - started - 2 / kRate)
        << "a recording of " << length << " seconds stopped before the click, " << stopped - started
        << " seconds after the editor said it runs";
    EXPECT_LE(length, ended - launched + 2 / kRate)
        << "a recording of " << length << " seconds from an editor that ran " << ended - launched
        << " seconds";
}

// The program's windows are not offered for sharing: none shows while the desktop asks what to share;
// the countdown after it marks nothing of the monitor but its count.
TEST(VeltranoWaylandRecordingRoadTest, NoneOfTheEditorsWindowsShowsWhileTheDesktopAsksWhatToShare) {
    VtMediaLibTest::ScratchFolder const scratch;
    writeRecordingDefaults(scratch.path() / "config", scratch.path() / "Recordings",
                           {{"CountdownEnabled", 1}, {"ScreenRecordType", 4}});
    RecordingRoad const road = runRecordingRoad(
        scratch.path(), std::string(kRecordingGrant) + kCountdownPictures + kShareDialogRoad, true);
    VT_ASSERT_ROAD_PASSED(road);
}

// The countdown of a region marks no area where the desktop, not the program, places its window.
TEST(VeltranoWaylandRecordingRoadTest, ARegionsCountdownMarksNoAreaBesideTheRegion) {
    VtMediaLibTest::ScratchFolder const scratch;
    writeRegionRecordingDefaults(scratch.path(), true);
    RecordingRoad const road = runRecordingRoad(
        scratch.path(), std::string(kRecordingGrant) + kCountdownPictures + kCountdownOverRegionRoad, true);
    VT_ASSERT_ROAD_PASSED(road);
}

// After a cancelled share and the alert that tells of it, the project window the recording hid comes
// back with the recorder window, not only once the recorder window is closed.
TEST(VeltranoWaylandRecordingRoadTest, TheProjectWindowComesBackAfterACancelledShare) {
    VtMediaLibTest::ScratchFolder const scratch;
    std::string made;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(scratch.path() / "sample", &made)) << made;
    writeRecordingDefaults(scratch.path() / "config", scratch.path() / "Recordings",
                           {{"CountdownEnabled", 0}, {"ScreenRecordType", 4}});
    RecordingRoad const road = runRecordingRoad(
        scratch.path(), std::string(kRecordingGrant) + kProjectWindowPictures + kCancelComesBackRoad, true);
    VT_ASSERT_ROAD_PASSED(road);
}

class VeltranoWaylandProjectWindowRoadTest : public testing::TestWithParam<bool> {};

TEST_P(VeltranoWaylandProjectWindowRoadTest, TheProjectWindowComesBackAfterARecording) {
    VtMediaLibTest::ScratchFolder const scratch;
    std::string made;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(scratch.path() / "sample", &made)) << made;
    writeRecordingDefaults(scratch.path() / "config", scratch.path() / "Recordings",
                           {{"CountdownEnabled", 0}, {"ScreenRecordType", 0}});
    RecordingRoad const road = runRecordingRoad(
        scratch.path(), std::string(kRecordingGrant) + kProjectWindowPictures + kComesBackRoad, GetParam());
    VT_ASSERT_ROAD_PASSED(road);
}

INSTANTIATE_TEST_SUITE_P(BareMutterAndGnomeShell, VeltranoWaylandProjectWindowRoadTest,
                         testing::Values(false, true), [](testing::TestParamInfo<bool> const& info) {
                             return info.param ? "GnomeShell" : "BareMutter";
                         });

} // namespace
