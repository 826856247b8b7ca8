// The region selection of the editor on a headless GNOME Wayland desktop, where no client reads the
// screen: the desktop's Start Recording action with a custom region starts an editor whose selection
// shows, full-screen, the picture of the monitor the recorder's screen cast froze, without asking the
// user again (an earlier picture of the same monitor was granted once, through the Share dialog). A
// full-screen Wayland window in red lies under it and is closed once the selection shows: the red stays
// inside the selection, frozen. A drag of the pointer, pressed, moved and released through mutter's remote
// desktop, draws the selection's green outline where it went, and the host's panel comes beside it where
// it comes on X11 (the compositor places no window for its client: the panel is in the selection's window).
// The selection's help panel, which the editor does not show, is looked at through a small client that
// shows it: it stands in its corner, 10 points from the screen's edges. On GNOME Shell, the recorder
// window's region menu opened after a selection has its cover show the screen as it is then; opened
// first, its cover shows every pixel of the screen where it stands, below the top bar as well, and a
// region dragged after Custom Region is chosen there is the region recorded, the selection's first
// crosshair standing at the pointer or nowhere until the pointer moves.
#include "editor/qt/recorder/RegionDescriptor.h"
#include "fixtures/MediaFixtures.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/SubCodecDecoder.h"
#include "support/MovieReadback.h"
#include "support/TestProcess.h"

#include <QColor>
#include <QImage>
#include <QSettings>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The road in the session's own script. Its status is 0 with the pictures in VT_OUT, 77 with one line
// where the desktop is not installed, else the step that failed. Every wait has a deadline; the screen is
// read through the recorder, as the editor reads it.
constexpr char const kSession[] = R"road(
    source ")road" VT_WAYLAND_SESSION_SCRIPT R"road("
    [ "$VT_SHELL" = yes ] && wayland_session_shell=yes
    # The desktop's banners would stand over the windows the road looks for.
    wayland_session_banners=no
    window="" editor=""
    # What the road started goes before the session; none of it holds the output the test reads. The
    # portal's requests and answers, and the compositor's log, go with the road's pictures.
    trap '[ -n "$editor" ] && kill $editor; [ -n "$window" ] && kill $window
      cp "$wayland_session_dir/portal.log" "$wayland_session_dir/mutter.log" "$VT_OUT/" 2>/dev/null
      stop_wayland_session' EXIT
    if ! start_wayland_session >/dev/null 2>&1 || ! start_wayland_pointer >/dev/null 2>&1; then
      wayland_session_unstarted
    fi
    unset QT_QPA_PLATFORM
    export XDG_CONFIG_HOME="$VT_CONFIG"
    token="$XDG_CONFIG_HOME/Veltrano/ScreenCastMonitor.token"
    screen() { "$VT_RECORDER" --frozen-screen "$1" 2>>"$VT_OUT/recorder.log"; }
    # Whether the picture shows some of the selection's green.
    shows_green() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
green = sum(1 for i in range(0, len(pixels) - 2, 3)
            if pixels[i + 1] > 180 and pixels[i] < 90 and pixels[i + 2] < 90)
sys.exit(0 if green >= 20 else 1)' "$1"
    }
    # Whether the pixel at (x, y) of the two pictures differs by more than 40 in a channel.
    differs() {
      python3 -c '
import sys
def pixel(path, x, y):
    data = open(path, "rb").read()
    _, size, _, pixels = data.split(b"\n", 3)
    i = (y * int(size.split()[0]) + x) * 3
    return pixels[i:i + 3]
a, b = pixel(sys.argv[1], int(sys.argv[3]), int(sys.argv[4])), pixel(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
sys.exit(0 if max(abs(p - q) for p, q in zip(a, b)) > 40 else 1)' "$@"
    }
    # Whether the picture shows the panel off the dragged rectangle, faded in: its dark grey box, darker
    # than the dimmed screen, and its light buttons and fields.
    shows_panel() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
width = int(size.split()[0])
box = light = 0
for i in range(0, len(pixels) - 2, 3):
    x, y = (i // 3) % width, (i // 3) // width
    if 296 <= x <= 704 and 196 <= y <= 501:
        continue
    least, most = min(pixels[i:i + 3]), max(pixels[i:i + 3])
    box += 1 if least >= 25 and most <= 38 else 0
    light += 1 if least > 170 and most - least < 25 else 0
sys.exit(0 if box >= 4000 and light >= 50 else 1)' "$1"
    }
    # Whether the picture shows the help's white text in the screen's lower left quarter.
    shows_help() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
width = int(size.split()[0])
white = 0
for i in range(0, len(pixels) - 2, 3):
    x, y = (i // 3) % width, (i // 3) // width
    white += 1 if x < width // 2 and y >= 360 and min(pixels[i:i + 3]) > 220 else 0
sys.exit(0 if white >= 50 else 1)' "$1"
    }
    # The first picture of the monitor asks the user, who shares it.
    screen "$VT_OUT/granted.ppm" &
    first=$!
    answer_share_dialog test -s "$token" || { echo "the Share dialog was not answered"; exit 1; }
    wait $first || { echo "no picture of the monitor"; cat "$VT_OUT/recorder.log"; exit 1; }

)road";

// The editor's selection over the frozen red window, dragged.
constexpr char const kRegionRoad[] = R"road(
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    "$VT_VELTRANO" --start-recording >"$VT_LOG" 2>&1 </dev/null &
    editor=$!
    # The selection shows once the pointer over it draws its green crosshair. Nobody answers the desktop
    # now: the editor's picture of the monitor must come without asking.
    shown=""
    for step in $(seq 40); do
      kill -0 $editor 2>/dev/null || { echo "the editor ended"; cat "$VT_LOG"; exit 1; }
      wayland_pointer move $((900 + step)) 600 || exit 1
      screen "$VT_OUT/selection.ppm" && shows_green "$VT_OUT/selection.ppm" && { shown=yes; break; }
      sleep 0.2
    done
    [ -n "$shown" ] || { echo "the selection did not show"; cat "$VT_LOG" "$VT_OUT/recorder.log"; exit 1; }
    kill $window
    wait $window 2>/dev/null
    window=""
    wayland_pointer move 300 200 && wayland_pointer press && wayland_pointer move 450 300 &&
      wayland_pointer move 700 500 && wayland_pointer release || exit 1
    wayland_pointer move 1100 650 || exit 1
    # The panel comes after the release: the picture is the first that shows it, or the last one.
    for step in $(seq 15); do
      screen "$VT_OUT/drawn.ppm" || { echo "no picture of the drawn selection"; exit 1; }
      shows_panel "$VT_OUT/drawn.ppm" && break
      sleep 0.2
    done
    wayland_pointer key 0xff1b
    kill $editor 2>/dev/null
    wait $editor 2>/dev/null
    editor=""
    exit 0)road";

// The selection with its help panel over a grey picture, the pointer kept off the panel's corner.
constexpr char const kHelpRoad[] = R"road(
    QT_QPA_PLATFORM=wayland "$VT_HELP_PICKER" >"$VT_LOG" 2>&1 </dev/null &
    editor=$!
    shown=""
    for step in $(seq 15); do
      kill -0 $editor 2>/dev/null || { echo "the selection ended"; cat "$VT_LOG"; exit 1; }
      wayland_pointer move $((900 + step)) 200 || exit 1
      screen "$VT_OUT/help.ppm" && shows_help "$VT_OUT/help.ppm" && { shown=yes; break; }
      sleep 0.2
    done
    [ -n "$shown" ] || { echo "the help did not show in its corner"; cat "$VT_LOG" "$VT_OUT/recorder.log"; exit 1; }
    kill $editor 2>/dev/null
    wait $editor 2>/dev/null
    editor=""
    exit 0)road";

// On GNOME Shell, a selection over the red window given up, the red window closed, the new project's
// window minimised and the recorder window's region menu opened: the pictures of the desktop before any
// window (desktop.ppm), of the screen under the selection (frozen.ppm), with the recorder window alone
// over the desktop (now.ppm, its frame in "recorder") and with the menu's cover (menu.ppm).
constexpr char const kMenuRoad[] = R"road(
    # Whether the two pictures are the same below the top bar, whose clock turns each minute.
    alike() {
      python3 -c '
import sys
def below_bar(path):
    data = open(path, "rb").read()
    _, size, _, pixels = data.split(b"\n", 3)
    return pixels[32 * int(size.split()[0]) * 3:]
sys.exit(0 if below_bar(sys.argv[1]) == below_bar(sys.argv[2]) else 1)' "$1" "$2"
    }
    # The bounds of the pixels of the picture below the top bar that are far from the desktop's own in
    # the second picture, as "x y w h"; none when they are few or reach both sides of the monitor (a
    # window over all of it). A window the shell places at the left edge is one alone.
    off_desktop() {
      python3 -c '
import sys
def load(path):
    data = open(path, "rb").read()
    _, size, _, pixels = data.split(b"\n", 3)
    return int(size.split()[0]), pixels
width, pixels = load(sys.argv[1])
_, desktop = load(sys.argv[2])
xs, ys = [], []
for i in range((32 * width) * 3, len(pixels) - 2, 3):
    if abs(pixels[i] - desktop[i]) + abs(pixels[i + 1] - desktop[i + 1]) + abs(pixels[i + 2] - desktop[i + 2]) > 30:
        xs.append((i // 3) % width)
        ys.append((i // 3) // width)
if len(xs) < 20000 or (min(xs) == 0 and max(xs) == width - 1):
    sys.exit(1)
print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)' "$1" "$2"
    }
    # Whether the second picture shows the first dimmed to half in the 40 x 40 pixels around (x, y), as
    # the menu's cover does: nine in ten of them halved, and darker by 20 on the whole.
    dims() {
      python3 -c '
import sys
def load(path):
    data = open(path, "rb").read()
    _, size, _, pixels = data.split(b"\n", 3)
    return int(size.split()[0]), pixels
width, under = load(sys.argv[1])
_, shown = load(sys.argv[2])
x0, y0 = int(sys.argv[3]) - 20, int(sys.argv[4]) - 20
halved = drop = count = 0
for y in range(y0, y0 + 40):
    for x in range(x0, x0 + 40):
        i = (y * width + x) * 3
        count += 1
        halved += all(abs(shown[i + c] - under[i + c] // 2) <= 6 for c in range(3))
        drop += sum(under[i:i + 3]) - sum(shown[i:i + 3])
sys.exit(0 if halved * 10 >= count * 9 and drop >= 20 * count else 1)' "$@"
    }
    # The desktop once two pictures in a row agree: the Share dialog fades out first.
    settled=""
    screen "$VT_OUT/desktop.ppm" || { echo "no picture of the desktop"; exit 1; }
    for _ in $(seq 20); do
      sleep 0.5
      screen "$VT_OUT/again.ppm" || continue
      alike "$VT_OUT/desktop.ppm" "$VT_OUT/again.ppm" && { settled=yes; break; }
      cp "$VT_OUT/again.ppm" "$VT_OUT/desktop.ppm"
    done
    [ -n "$settled" ] || { echo "the desktop's picture did not settle"; exit 1; }
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    "$VT_VELTRANO" --start-recording >"$VT_LOG" 2>&1 </dev/null &
    editor=$!
    shown=""
    for step in $(seq 60); do
      kill -0 $editor 2>/dev/null || { echo "the editor ended"; cat "$VT_LOG"; exit 1; }
      wayland_pointer move $((900 + step)) 600 || exit 1
      screen "$VT_OUT/selection.ppm" && shows_green "$VT_OUT/selection.ppm" && { shown=yes; break; }
      sleep 0.2
    done
    [ -n "$shown" ] || { echo "the selection did not show"; cat "$VT_LOG" "$VT_OUT/recorder.log"; exit 1; }
    # The selection's picture once it is drawn whole: its crosshair may show before its backdrop on a
    # busy machine, so the road takes the picture that its next one no longer changes at the corners.
    settled=""
    for _ in $(seq 20); do
      sleep 0.3
      screen "$VT_OUT/again.ppm" && shows_green "$VT_OUT/again.ppm" || continue
      if ! differs "$VT_OUT/selection.ppm" "$VT_OUT/again.ppm" 60 660 &&
         ! differs "$VT_OUT/selection.ppm" "$VT_OUT/again.ppm" 1220 660; then
        settled=yes
        break
      fi
      cp "$VT_OUT/again.ppm" "$VT_OUT/selection.ppm"
    done
    [ -n "$settled" ] || { echo "the selection's picture did not settle"; cat "$VT_LOG"; exit 1; }
    cp "$VT_OUT/selection.ppm" "$VT_OUT/frozen.ppm"
    # Given up: the recorder window comes back, and a new project's window over it.
    gone=""
    for _ in $(seq 30); do
      wayland_pointer key 0xff1b || exit 1
      screen "$VT_OUT/back.ppm" && ! shows_green "$VT_OUT/back.ppm" && { gone=yes; break; }
      sleep 0.5
    done
    [ -n "$gone" ] || { echo "the selection did not end"; cat "$VT_LOG"; exit 1; }
    kill $window
    wait $window 2>/dev/null
    window=""
    # The project's window minimised (its button in the top right corner of the maximised window):
    # the recorder window shows over the desktop. The frame is the same in two pictures in a row: on a
    # busy machine a picture may catch the minimised window still shrinking over the desktop.
    frame="" last=""
    for _ in $(seq 20); do
      screen "$VT_OUT/now.ppm" || continue
      frame="$(off_desktop "$VT_OUT/now.ppm" "$VT_OUT/desktop.ppm")" && [ "$frame" = "$last" ] && break
      # Clicked again only while a window still covers the whole monitor.
      [ -n "$frame" ] || { wayland_pointer move 1217 47 && wayland_pointer click || exit 1; }
      last="$frame" frame=""
      sleep 0.5
    done
    [ -n "$frame" ] || { echo "the recorder window did not show alone"; cat "$VT_LOG"; exit 1; }
    echo "$frame" >"$VT_OUT/recorder"
    read -r x y w h <<<"$frame"
    # The region menu from the pop-up part of the screen button, the window's first, in its top left
    # corner (its arrow stands left of the window's middle, below the title bar); its cover dims the
    # whole screen, far from the window too.
    far_x=$(( x > 640 ? 60 : 1220 )) far_y=660
    covered=""
    for _ in $(seq 5); do
      wayland_pointer move $((x + w / 2 - 14)) $((y + 84)) && wayland_pointer click || exit 1
      # Where the cover's picture comes from the recorder the editor starts, the road's own pictures
      # wait until it has ended: the cover shows once it has its picture.
      freezing() { pgrep -P $editor -f -- --frozen-screen >/dev/null; }
      wayland_session_wait freezing
      for _ in $(seq 12); do
        wayland_session_wait eval '! freezing' && break
      done
      for _ in $(seq 20); do
        screen "$VT_OUT/menu.ppm" && dims "$VT_OUT/now.ppm" "$VT_OUT/menu.ppm" $far_x $far_y &&
          { covered=yes; break; }
        sleep 0.5
      done
      [ -n "$covered" ] && break
    done
    [ -n "$covered" ] || { echo "the region menu's cover did not show"; cat "$VT_LOG"; exit 1; }
    wayland_pointer key 0xff1b
    kill $editor 2>/dev/null
    wait $editor 2>/dev/null
    editor=""
    exit 0)road";

// On GNOME Shell, over the full-screen red window with its white square at (360, 200): a new project's
// window, the recorder window shown over it by the desktop's Start Recording action, the project's
// window minimised; the pictures of the screen with the recorder window alone (now.ppm, its frame in
// "recorder") and with the region menu's cover (menu.ppm, the menu's own frame in "menu"). Custom Region
// is chosen in the menu and recorded with the window's Record button: the selection over the frozen
// screen (first-1.ppm and first-2.ppm before the pointer moves over it) is dragged from (320, 160) to (480,
// 320) and recorded from its panel's Record button, then stopped with the desktop's Stop Recording action;
// the recording's folder is in "bundle". The editor runs at the scale VT_SCALE: the places given are the
// monitor's pixels.
constexpr char const kCoverRoad[] = R"road(
    # The editor's points are VT_SCALE pixels wide, all but those of the 23 pixels high title bar its
    # windows draw; the panel's Record button is at VT_RECORD_AT.
    s=$VT_SCALE
    below_title() { echo $((23 + ($1 - 23) * s)); }
    read -r record_x record_y <<<"$VT_RECORD_AT"
    # The bounds of the pixels below the top bar that are neither the red window's red nor its white
    # square, as "x y w h"; none when they are few, reach both sides of the monitor or its bottom (the
    # maximised project window). A window the shell places at the left edge is one alone.
    off_red() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
width = int(size.split()[0])
xs, ys = [], []
for i in range((40 * width) * 3, len(pixels) - 2, 3):
    x, y = (i // 3) % width, (i // 3) // width
    if 358 <= x < 442 and 198 <= y < 282:
        continue
    if abs(pixels[i] - 200) + pixels[i + 1] + pixels[i + 2] > 40:
        xs.append(x)
        ys.append(y)
if len(xs) < 20000 or (min(xs) == 0 and max(xs) == width - 1) or max(ys) == len(pixels) // 3 // width - 1:
    sys.exit(1)
print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)' "$1"
    }
    # The bounds of the menu below the top bar, the only light grey over the dimmed screen, as "x y w h".
    menu_frame() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
width = int(size.split()[0])
xs, ys = [], []
for i in range((40 * width) * 3, len(pixels) - 2, 3):
    if min(pixels[i:i + 3]) > 200:
        xs.append((i // 3) % width)
        ys.append((i // 3) // width)
if len(xs) < 2000:
    sys.exit(1)
print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)' "$1"
    }
    # The middle row of the window's Record button in the picture, in the frame "x y w h": the lowest
    # band of rows, 13 or more, light across most of the frame's width.
    record_row() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
width = int(size.split()[0])
x, y, w, h = (int(v) for v in sys.argv[2:6])
rows = [r for r in range(y, y + h)
        if sum(1 for c in range(x, x + w) if min(pixels[(r * width + c) * 3:(r * width + c) * 3 + 3]) > 200) > w * 8 // 10]
runs = []
for r in rows:
    if runs and runs[-1][1] == r - 1:
        runs[-1][1] = r
    else:
        runs.append([r, r])
first, last = [run for run in runs if run[1] - run[0] >= 12][-1]
print((first + last) // 2)' "$@"
    }
    light_at() {
      python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
_, size, _, pixels = data.split(b"\n", 3)
i = (int(sys.argv[3]) * int(size.split()[0]) + int(sys.argv[2])) * 3
sys.exit(0 if min(pixels[i:i + 3]) > 200 else 1)' "$@"
    }
    recording() {
      bundle="$(find "$VT_RECORDINGS" -name '*.vlrec' -type d 2>/dev/null | head -n 1)"
      [ -n "$bundle" ] && [ -s "$bundle/screen.mov" ]
    }
    QT_QPA_PLATFORM=wayland "$VT_COLOUR_WINDOW" "$VT_OUT/colour" >"$VT_OUT/window.log" 2>&1 &
    window=$!
    wayland_session_wait grep -q red "$VT_OUT/colour" || { echo "the red window did not show"; exit 1; }
    screen "$VT_OUT/red.ppm" || { echo "no picture of the red window"; exit 1; }
    scaled=()
    [ "$s" = 1 ] || scaled=("QT_SCALE_FACTOR=$s")
    # At the debug level the editor's log says which region it was given and what Record started.
    env "${scaled[@]}" VT_LOG=debug "$VT_VELTRANO" >"$VT_LOG" 2>&1 </dev/null &
    editor=$!
    # The project's window covers the red window, maximised.
    opened=""
    for _ in $(seq 40); do
      kill -0 $editor 2>/dev/null || { echo "the editor ended"; cat "$VT_LOG"; exit 1; }
      screen "$VT_OUT/project.ppm" && differs "$VT_OUT/red.ppm" "$VT_OUT/project.ppm" 640 600 &&
        { opened=yes; break; }
      sleep 0.5
    done
    [ -n "$opened" ] || { echo "the project window did not show"; cat "$VT_LOG"; exit 1; }
    # A start that hands its action to the running editor, with the hand-over's leak suppressions.
    LSAN_OPTIONS="$VT_HANDOVER_LSAN_OPTIONS" \
      wayland_session_deadline 120 "$VT_VELTRANO" --start-recording >"$VT_OUT/start.log" 2>&1 </dev/null ||
      { echo "the start action failed"; cat "$VT_OUT/start.log"; exit 1; }
    # The project's window minimised (its button in the top right corner of the maximised window),
    # never the red window clicked: it would turn green.
    # The frame is the same in two pictures in a row: the desktop's animations are over.
    frame="" last=""
    for _ in $(seq 20); do
      screen "$VT_OUT/now.ppm" || continue
      frame="$(off_red "$VT_OUT/now.ppm")" && [ "$frame" = "$last" ] && break
      last="$frame" frame=""
      if differs "$VT_OUT/red.ppm" "$VT_OUT/now.ppm" 1200 100; then
        wayland_pointer move 1217 47 && wayland_pointer click || exit 1
      fi
      sleep 0.5
    done
    [ -n "$frame" ] || { echo "the recorder window did not show alone"; cat "$VT_LOG"; exit 1; }
    echo "$frame" >"$VT_OUT/recorder"
    read -r x y w h <<<"$frame"
    window_record="$(record_row "$VT_OUT/now.ppm" $frame)" || { echo "no Record button in the window"; exit 1; }
    echo "$window_record" >"$VT_OUT/record"
    # The region menu from the pop-up part of the screen button; its cover dims the whole screen.
    far_x=$(( x > 640 ? 60 : 1220 )) far_y=660
    menu=""
    for _ in $(seq 5); do
      wayland_pointer move $((x + w / 2 - 14 * s)) $((y + $(below_title 84))) && wayland_pointer click || exit 1
      freezing() { pgrep -P $editor -f -- --frozen-screen >/dev/null; }
      wayland_session_wait freezing
      for _ in $(seq 12); do
        wayland_session_wait eval '! freezing' && break
      done
      for _ in $(seq 20); do
        screen "$VT_OUT/menu.ppm" && differs "$VT_OUT/now.ppm" "$VT_OUT/menu.ppm" $far_x $far_y &&
          menu="$(menu_frame "$VT_OUT/menu.ppm")" && break
        sleep 0.5
      done
      [ -n "$menu" ] && break
    done
    [ -n "$menu" ] || { echo "the region menu's cover did not show"; cat "$VT_LOG"; exit 1; }
    echo "$menu" >"$VT_OUT/menu"
    read -r mx my mw mh <<<"$menu"
    # Custom Region, the menu's third item, below the Full Screen and Window sections.
    wayland_pointer move $((mx + 72 * s)) $((my + 106 * s)) && wayland_pointer click || exit 1
    # The Record button is clicked once the menu and its cover have left the screen, as a person sees
    # them go: a click the desktop gives the menu while it still shows there chooses its item under the
    # button, Choose a Window at 200 % (seen on a busy desktop).
    gone=""
    for _ in $(seq 20); do
      screen "$VT_OUT/chosen.ppm" && ! differs "$VT_OUT/now.ppm" "$VT_OUT/chosen.ppm" $far_x $far_y &&
        ! differs "$VT_OUT/now.ppm" "$VT_OUT/chosen.ppm" $((mx + 72 * s)) $((my + 106 * s)) &&
        { gone=yes; break; }
      sleep 0.5
    done
    [ -n "$gone" ] || { echo "the region menu stays on the screen"; cat "$VT_LOG"; exit 1; }
    # The window's Record button starts the selection, once the recorder has frozen the screen for
    # it. The pointer stays where it clicked for two pictures of the screen (first-1.ppm, first-2.ppm),
    # then moves a pixel to the right and back at each look: the selection's crosshair shows once the
    # pointer moves over it. A single move made before a loaded desktop has shown the selection reaches
    # no one. The button is clicked again only while the recorder window still shows it there, the
    # click before lost: the recorder hides its window before it freezes the screen, and a click on
    # that place once a selection slower than the looks has come would pick the window under it.
    # The editor's freeze and the road's own pictures take the desktop's grant of the screen in turn:
    # a picture taken while the freeze runs leaves the other without it, and the desktop asks the user
    # again. So the road waits for the freeze to start as long as a loaded desktop takes to hide the
    # window, and takes no picture while it runs.
    selecting=""
    for attempt in $(seq 5); do
      if [ "$attempt" = 1 ] ||
        { screen "$VT_OUT/again.ppm" && light_at "$VT_OUT/again.ppm" $((x + w / 2)) $window_record; }; then
        wayland_pointer move $((x + w / 2)) $window_record && wayland_pointer click || exit 1
        for _ in $(seq 6); do
          wayland_session_wait freezing && break
        done
        for _ in $(seq 12); do
          wayland_session_wait eval '! freezing' && break
        done
        screen "$VT_OUT/first-1.ppm" && screen "$VT_OUT/first-2.ppm" || exit 1
      fi
      for step in $(seq 20); do
        kill -0 $editor 2>/dev/null || { echo "the editor ended"; cat "$VT_LOG"; exit 1; }
        wayland_pointer move $((x + w / 2 + step % 2)) $window_record || exit 1
        wayland_session_wait eval '! freezing'
        screen "$VT_OUT/selection.ppm" && shows_green "$VT_OUT/selection.ppm" && { selecting=yes; break; }
        sleep 0.5
      done
      [ -n "$selecting" ] && break
    done
    [ -n "$selecting" ] || { echo "the selection did not show"; cat "$VT_LOG" "$VT_OUT/recorder.log"; exit 1; }
    wayland_pointer move 320 160 && wayland_pointer press && wayland_pointer move 400 250 &&
      wayland_pointer move 480 320 && wayland_pointer release || exit 1
    # The panel's Record button, in its lower left corner below the selection's right edge, once it
    # shows.
    for _ in $(seq 20); do
      screen "$VT_OUT/panel.ppm" && light_at "$VT_OUT/panel.ppm" $record_x $record_y && break
      sleep 0.5
    done
    for _ in $(seq 5); do
      wayland_pointer move $record_x $record_y && wayland_pointer click || exit 1
      wayland_session_wait recording && break
    done
    recording || { echo "the recording did not start"; cat "$VT_LOG"; exit 1; }
    # Stopped once its first picture is in the movie.
    # A start that hands its action to the running editor, with the hand-over's leak suppressions.
    LSAN_OPTIONS="$VT_HANDOVER_LSAN_OPTIONS" \
      wayland_session_deadline 120 "$VT_VELTRANO" --stop-recording >"$VT_OUT/stop.log" 2>&1 </dev/null ||
      { echo "the stop action failed"; cat "$VT_OUT/stop.log"; exit 1; }
    for _ in $(seq 6); do
      wayland_session_wait test -e "$bundle/project.xml" && break
    done
    [ -e "$bundle/project.xml" ] || { echo "the recording did not land"; cat "$VT_LOG"; exit 1; }
    echo "$bundle" >"$VT_OUT/bundle"
    kill $editor 2>/dev/null
    wait $editor 2>/dev/null
    editor=""
    exit 0)road";

bool green(QRgb pixel) {
    return qGreen(pixel) > 180 && qRed(pixel) < 90 && qBlue(pixel) < 90;
}

// The panel's buttons and fields.
bool light(QRgb pixel) {
    int const least = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return least > 170 && std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) - least < 25;
}

// The panel's box, darker than the dimmed screen around it.
bool panelBox(QRgb pixel) {
    int const least = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return least >= 25 && std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) <= 38;
}

// The bounds of the pixels of the picture off the rectangle that are of the kind.
QRect boundsOff(QImage const& picture, QRect away, bool (*kind)(QRgb)) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!away.contains(x, y) && kind(picture.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool red(QRgb pixel) {
    return qRed(pixel) > 60 && qGreen(pixel) < qRed(pixel) / 3 && qBlue(pixel) < qRed(pixel) / 3;
}

// Whether a pixel of the outline lies within three pixels of (x, y) on the line across it.
bool outlineNear(QImage const& picture, int x, int y, bool vertical) {
    for (int offset = -3; offset <= 3; ++offset) {
        QPoint const at = vertical ? QPoint(x + offset, y) : QPoint(x, y + offset);
        if (picture.rect().contains(at) && green(picture.pixel(at)))
            return true;
    }
    return false;
}

// Runs the road on the session in the scratch folder (its pictures in "out", its settings in "config"),
// with what the road is given besides.
int runRoad(fs::path const& scratch, char const* road, std::string* output, bool gnomeShell = false,
            std::vector<std::pair<std::string, std::string>> const& given = {}) {
    fs::create_directories(scratch / "out");
    fs::create_directories(scratch / "config" / "Veltrano");
    std::vector<std::pair<std::string, std::string>> environment{
        {"HOME", (scratch / "home").string()},
        {"TMPDIR", scratch.string()},
        {"VT_OUT", (scratch / "out").string()},
        {"VT_CONFIG", (scratch / "config").string()},
        {"VT_RECORDINGS", (scratch / "Recordings").string()},
        {"VT_LOG", (scratch / "out" / "veltrano.log").string()},
        {"VT_VELTRANO", VT_VELTRANO_PATH},
        {"VT_RECORDER", VT_RECORDER_PATH},
        {"VT_COLOUR_WINDOW", VT_COLOUR_WINDOW_PATH},
        {"VT_HELP_PICKER", VT_HELP_PICKER_PATH},
        {"VT_SHELL", gnomeShell ? "yes" : "no"},
        {"LSAN_OPTIONS", "suppressions=" VT_LSAN_SUPPRESSIONS ":print_suppressions=0"},
        {"VT_HANDOVER_LSAN_OPTIONS", "suppressions=" VT_LSAN_HANDOVER_SUPPRESSIONS ":print_suppressions=0"}};
    environment.insert(environment.end(), given.begin(), given.end());
    int const status =
        KryCaptureTest::runProgram({"bash", "-c", std::string(kSession) + road}, environment, output);
    // A road that failed keeps its pictures and logs beside its scratch folder, which goes with the
    // test: what the screen showed at each step is what tells a fault of the editor from one of the road.
    if (status != 0 && status != 77) {
        fs::path const kept = scratch.parent_path() / ("failed-road-" + scratch.filename().string());
        std::error_code ignored;
        fs::copy(scratch / "out", kept, fs::copy_options::recursive, ignored);
        *output += "\nthe road's pictures and logs: " + kept.string() + "\n";
    }
    return status;
}

// The settings of a custom region (the kind holds only with a region chosen before on the monitor), the
// screen alone, no countdown, no welcome window, in the scratch folder's "config".
void writeCustomRegionDefaults(fs::path const& scratch, int pixelsPerPoint = 1) {
    fs::path const config = scratch / "config";
    fs::create_directories(config / "Veltrano");
    Zonecommon::ScreenInfo monitor;
    monitor.frame = QRectF(0, 0, 1280 / pixelsPerPoint, 720 / pixelsPerPoint);
    monitor.visibleFrame = monitor.frame;
    Zonecommon::ScreenList const screens({monitor});
    QSettings defaults(QString::fromStdString((config / "Veltrano" / "Veltrano.conf").string()),
                       QSettings::IniFormat);
    for (auto const& [key, value] : std::initializer_list<std::pair<char const*, QVariant>>{
             {"OnStartupOpenIndex", 1},
             {"welcomeFlag", 0},
             {"CountdownEnabled", 0},
             {"ScreenRecordType", 1},
             {"RecordScreenFlag", true},
             {"RecordMicFlag", false},
             {"RecordCamFlag", false},
             {"RecordSysAudioFlag", false},
             {"RecordingsPath", QString::fromStdString((scratch / "Recordings").string())},
             {"LastRegion",
              VtEditor::RegionDescriptor::withFrame(screens, QRectF(40, 40, 320, 240)).archive()}})
        defaults.setValue(key, value);
}

TEST(VeltranoWaylandRegionRoadTest, TheSelectionShowsTheFrozenMonitorAndTheDraggedOutline) {
    VtMediaLibTest::ScratchFolder const scratch;
    fs::path const out = scratch.path() / "out";
    writeCustomRegionDefaults(scratch.path());
    std::string output;
    int const status = runRoad(scratch.path(), kRegionRoad, &output);
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;

    QImage const drawn(QString::fromStdString((out / "drawn.ppm").string()));
    ASSERT_EQ(drawn.size(), QSize(1280, 720)) << output;
    // The outline goes round the rectangle dragged from (300, 200) to (700, 500).
    for (int y : {260, 350, 440}) {
        EXPECT_TRUE(outlineNear(drawn, 300, y, true)) << "left edge at y " << y;
        EXPECT_TRUE(outlineNear(drawn, 700, y, true)) << "right edge at y " << y;
    }
    for (int x : {380, 500, 620}) {
        EXPECT_TRUE(outlineNear(drawn, x, 200, false)) << "top edge at x " << x;
        EXPECT_TRUE(outlineNear(drawn, x, 500, false)) << "bottom edge at x " << x;
    }
    // Nowhere else across the screen: the selection is that rectangle, not another.
    for (int x : {100, 200, 800, 1000})
        EXPECT_FALSE(outlineNear(drawn, x, 350, true)) << "an outline at x " << x;
    // The red window was closed, and its frozen picture still shows inside the selection, above and
    // below the label in its middle; the rest of the monitor is darkened.
    int redInside = 0, redOutside = 0, inside = 0, outside = 0;
    for (int y = 10; y < 710; y += 10)
        for (int x = 10; x < 1270; x += 10) {
            bool const within = x > 320 && x < 680 && ((y > 215 && y < 290) || (y > 410 && y < 485));
            bool const beyond = x < 280 || x > 720 || y < 180 || y > 520;
            if (within) {
                ++inside;
                redInside += red(drawn.pixel(x, y)) ? 1 : 0;
            } else if (beyond) {
                ++outside;
                redOutside += red(drawn.pixel(x, y)) ? 1 : 0;
            }
        }
    EXPECT_GT(redInside, inside * 9 / 10) << (out / "drawn.ppm");
    EXPECT_GT(outside, 0);
    EXPECT_EQ(redOutside, 0) << (out / "drawn.ppm");
    // The host's panel stands below the selection, right edges in line, as on X11: its box is the only
    // grey off the selection darker than the dimmed screen, and its light buttons and fields lie in it.
    QRect const away(QPoint(296, 196), QPoint(704, 501));
    QRect const box = boundsOff(drawn, away, panelBox);
    ASSERT_FALSE(box.isEmpty()) << "no panel beside the selection " << (out / "drawn.ppm");
    EXPECT_NEAR(box.top(), 502, 2) << (out / "drawn.ppm");
    EXPECT_NEAR(box.right(), 698, 2) << (out / "drawn.ppm");
    EXPECT_GT(box.width(), 100);
    EXPECT_LT(box.bottom(), 620);
    QRect const controls = boundsOff(drawn, away, light);
    EXPECT_TRUE(box.contains(controls)) << (out / "drawn.ppm");
    // The picture granted first showed no red: the red comes from the freeze, not from a stale picture.
    QImage const granted(QString::fromStdString((out / "granted.ppm").string()));
    ASSERT_FALSE(granted.isNull());
    EXPECT_FALSE(red(granted.pixel(500, 350)));
}

TEST(VeltranoWaylandRegionRoadTest, TheHelpPanelStandsInTheLowerLeftCornerOfTheSelection) {
    VtMediaLibTest::ScratchFolder const scratch;
    std::string output;
    int const status = runRoad(scratch.path(), kHelpRoad, &output);
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;
    fs::path const picture = scratch.path() / "out" / "help.ppm";
    QImage const help(QString::fromStdString(picture.string()));
    ASSERT_EQ(help.size(), QSize(1280, 720)) << output;
    // The help's dark box stands 10 points from the screen's left and bottom edges, its white text in it.
    QRect box, text;
    for (int y = 360; y < 720; ++y)
        for (int x = 0; x < 640; ++x) {
            QRgb const pixel = help.pixel(x, y);
            int const least = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            int const most = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            if (most <= 40 && most - least < 6)
                box |= QRect(x, y, 1, 1);
            if (least > 220)
                text |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(box.isEmpty()) << picture;
    EXPECT_EQ(box.left(), 10) << picture;
    EXPECT_EQ(box.bottom(), 720 - 10 - 1) << picture;
    EXPECT_GT(box.width(), 100) << picture;
    EXPECT_TRUE(box.contains(text)) << picture;
}

// The region menu's cover on GNOME Shell after a selection was given up and the screen changed: the
// screen as it is now, dimmed, not the picture the selection froze. The red window the selection froze
// is gone: where the desktop shows now (as it did before any window came), the cover shows it at half
// brightness, and no red anywhere the screen shows none now.
TEST(VeltranoWaylandRegionRoadTest, TheRegionMenuCoverShowsTheScreenAsItIsNowAfterASelection) {
    VtMediaLibTest::ScratchFolder const scratch;
    fs::path const out = scratch.path() / "out";
    writeCustomRegionDefaults(scratch.path());
    std::string output;
    int const status = runRoad(scratch.path(), kMenuRoad, &output, true);
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;

    QImage const now(QString::fromStdString((out / "now.ppm").string()));
    QImage const menu(QString::fromStdString((out / "menu.ppm").string()));
    QImage const bare(QString::fromStdString((out / "desktop.ppm").string()));
    ASSERT_EQ(now.size(), QSize(1280, 720)) << output;
    ASSERT_EQ(menu.size(), now.size()) << output;
    ASSERT_EQ(bare.size(), now.size()) << output;
    int x = 0, y = 0, width = 0, height = 0;
    std::ifstream(out / "recorder") >> x >> y >> width >> height;
    ASSERT_GT(width, 0) << output;
    // The recorder window and its menu, which opens below its screen button and stands over the cover.
    QRect const recorder(x, y, width, height);
    QRect const menuArea(x - 20, y, 400, 720);
    int desktop = 0, dimmed = 0, redShown = 0;
    for (int py = 40; py < 720; py += 10)
        for (int px = 5; px < 1280; px += 10) {
            QRgb const shown = menu.pixel(px, py), under = now.pixel(px, py);
            redShown += red(shown) && !red(under) ? 1 : 0;
            if (recorder.adjusted(-40, -40, 40, 40).contains(px, py) || menuArea.contains(px, py))
                continue;
            // The desktop's own pixel where nothing lies over it now.
            QRgb const alone = bare.pixel(px, py);
            if (std::abs(qRed(under) - qRed(alone)) > 4 || std::abs(qGreen(under) - qGreen(alone)) > 4 ||
                std::abs(qBlue(under) - qBlue(alone)) > 4)
                continue;
            ++desktop;
            bool const halved = std::abs(qRed(shown) - qRed(under) / 2) <= 4 &&
                                std::abs(qGreen(shown) - qGreen(under) / 2) <= 4 &&
                                std::abs(qBlue(shown) - qBlue(under) / 2) <= 4;
            dimmed += halved ? 1 : 0;
        }
    EXPECT_GT(desktop, 2000) << (out / "now.ppm");
    EXPECT_GT(dimmed, desktop * 9 / 10) << (out / "menu.ppm");
    EXPECT_EQ(redShown, 0) << (out / "menu.ppm");
    // The selection froze the red window: the picture kept from it is red where the cover is not.
    QImage const frozen(QString::fromStdString((out / "frozen.ppm").string()));
    ASSERT_FALSE(frozen.isNull());
    EXPECT_TRUE(red(frozen.pixel(x > 640 ? 60 : 1220, 660))) << (out / "frozen.ppm");
}

// The pictures of the movie recorded from the screen's rectangle at the origin given that do not show
// what the full-screen red window shows there (red, and white in its square from (360, 200) to
// (440, 280)), each with the first place that does not, in order; a grid across each picture, three
// pixels off the square's edges. The count of pictures goes to count.
std::vector<std::string> picturesOffTheRedWindow(fs::path const& movieFile, QPoint origin, int* count) {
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
    QRect const square(360, 200, 80, 80);
    for (std::size_t i = 0; i < movie.samples.size(); ++i) {
        KryCaptureTest::ReadSample const& sample = movie.samples[i];
        if (decoder.decodeFrame(sample.bytes.data(), std::int32_t(sample.bytes.size()), picture.data(),
                                movie.width * 4) != VtScreenCodec::noErr) {
            found.push_back("picture " + std::to_string(i) + " does not decode");
            continue;
        }
        bool off = false;
        for (int y = 1; y < movie.height && !off; y += 4)
            for (int x = 1; x < movie.width && !off; x += 4) {
                QPoint const at = origin + QPoint(x, y);
                bool const white = square.adjusted(3, 3, -3, -3).contains(at);
                if (!white && square.adjusted(-3, -3, 3, 3).contains(at))
                    continue;
                // A, R, G, B, within the coder's quantisation.
                std::uint8_t const* p =
                    picture.data() + (std::size_t(y) * std::size_t(movie.width) + std::size_t(x)) * 4;
                bool const shown = white ? std::min({p[1], p[2], p[3]}) > 230
                                         : std::abs(p[1] - 200) <= 24 && p[2] <= 24 && p[3] <= 24;
                if (!shown) {
                    found.push_back("picture " + std::to_string(i) + " at (" + std::to_string(x) + ", " +
                                    std::to_string(y) + "): " + std::to_string(p[1]) + ", " +
                                    std::to_string(p[2]) + ", " + std::to_string(p[3]));
                    off = true;
                }
            }
    }
    return found;
}

// The editor at a scale: how many of the monitor's pixels make one of its points, and where the
// selection's panel then has its Record button.
struct EditorScale {
    int pixelsPerPoint;
    QPoint recordButton;
};

class VeltranoWaylandScaledRegionRoadTest : public testing::TestWithParam<EditorScale> {};

// The region menu's cover on GNOME Shell, whose top bar stands over a window that is not full-screen:
// every pixel of the cover below the top bar shows the screen's own pixel there at half brightness, the
// menu's aside. Custom Region chosen in that menu and recorded: the selection's crosshair shows at the
// pointer or not at all until the pointer moves over it, and the rectangle dragged over the frozen
// screen is the one recorded, no other: the red window's white square stands in the movie where it
// stood on the screen. So at twice the scale as well: what is shown and recorded are the monitor's pixels
// where they stand.
TEST_P(VeltranoWaylandScaledRegionRoadTest,
       TheRegionMenuCoverLinesUpWithTheScreenAndTheDraggedRegionIsRecorded) {
    EditorScale const scale = GetParam();
    VtMediaLibTest::ScratchFolder const scratch;
    fs::path const out = scratch.path() / "out";
    writeCustomRegionDefaults(scratch.path(), scale.pixelsPerPoint);
    std::string output;
    int const status = runRoad(scratch.path(), kCoverRoad, &output, true,
                               {{"VT_SCALE", std::to_string(scale.pixelsPerPoint)},
                                {"VT_RECORD_AT", std::to_string(scale.recordButton.x()) + " " +
                                                     std::to_string(scale.recordButton.y())}});
    if (status == 77)
        GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;

    QImage const now(QString::fromStdString((out / "now.ppm").string()));
    QImage const menu(QString::fromStdString((out / "menu.ppm").string()));
    ASSERT_EQ(now.size(), QSize(1280, 720)) << output;
    ASSERT_EQ(menu.size(), now.size()) << output;
    int x = 0, y = 0, width = 0, height = 0;
    std::ifstream(out / "menu") >> x >> y >> width >> height;
    ASSERT_GT(width, 0) << output;
    QRect const menuArea = QRect(x, y, width, height).adjusted(-8, -8, 8, 8);
    int compared = 0, halved = 0;
    std::string first;
    for (int py = 40; py < 720; py += 4)
        for (int px = 2; px < 1280; px += 4) {
            if (menuArea.contains(px, py))
                continue;
            ++compared;
            QRgb const shown = menu.pixel(px, py), under = now.pixel(px, py);
            bool const half = std::abs(qRed(shown) - qRed(under) / 2) <= 6 &&
                              std::abs(qGreen(shown) - qGreen(under) / 2) <= 6 &&
                              std::abs(qBlue(shown) - qBlue(under) / 2) <= 6;
            halved += half ? 1 : 0;
            if (!half && first.empty())
                first = "(" + std::to_string(px) + ", " + std::to_string(py) + ")";
        }
    EXPECT_GT(compared, 40000);
    EXPECT_GT(halved, compared * 99 / 100) << "first off at " << first << " " << (out / "menu.ppm");
    // The recorder window's frame on the cover, by the edges of what is not the dimmed red.
    std::ifstream(out / "recorder") >> x >> y >> width >> height;
    ASSERT_GT(width, 0) << output;
    QRect shownFrame;
    for (int py = 40; py < 720; ++py)
        for (int px = 0; px < 1280; ++px) {
            QRgb const shown = menu.pixel(px, py);
            bool const dimmedRed =
                std::abs(qRed(shown) - 100) <= 12 && qGreen(shown) <= 12 && qBlue(shown) <= 12;
            if (!dimmedRed && !menuArea.contains(px, py) && !QRect(358, 198, 84, 84).contains(px, py))
                shownFrame |= QRect(px, py, 1, 1);
        }
    EXPECT_EQ(shownFrame.top(), y) << (out / "menu.ppm");
    EXPECT_EQ(shownFrame.left(), x) << (out / "menu.ppm");

    // Before the pointer moves over the selection, its crosshair is nowhere or at the pointer, where
    // the window's Record button was clicked; once it moves, the crosshair follows.
    int recordRow = 0;
    std::ifstream(out / "record") >> recordRow;
    QPoint const pointer(x + width / 2, recordRow);
    for (auto const& [name, at] : std::initializer_list<std::pair<char const*, QPoint>>{
             {"first-1.ppm", pointer}, {"first-2.ppm", pointer}, {"selection.ppm", pointer + QPoint(1, 0)}}) {
        QImage const picture(QString::fromStdString((out / name).string()));
        ASSERT_EQ(picture.size(), QSize(1280, 720)) << name;
        // The crosshair's lines: a column and a row green across most of the screen.
        std::vector<int> columns, rows;
        for (int px = 0; px < 1280; ++px) {
            int count = 0;
            for (int py = 0; py < 720; py += 8)
                count += green(picture.pixel(px, py)) ? 1 : 0;
            if (count > 45)
                columns.push_back(px);
        }
        for (int py = 0; py < 720; ++py) {
            int count = 0;
            for (int px = 0; px < 1280; px += 8)
                count += green(picture.pixel(px, py)) ? 1 : 0;
            if (count > 80)
                rows.push_back(py);
        }
        std::string const shown =
            std::string(name) + " " + std::to_string(columns.size()) + " columns from " +
            (columns.empty() ? "-" : std::to_string(columns.front())) + ", " + std::to_string(rows.size()) +
            " rows from " + (rows.empty() ? "-" : std::to_string(rows.front()));
        if (std::string(name) == "selection.ppm")
            ASSERT_FALSE(columns.empty() || rows.empty()) << shown;
        // Within a point: the crosshair stands on the point the pointer is in (the road moves it a pixel
        // right and back while it waits for the crosshair).
        for (int column : columns)
            EXPECT_LE(std::abs(column - at.x()), scale.pixelsPerPoint) << shown;
        for (int row : rows)
            EXPECT_LE(std::abs(row - at.y()), scale.pixelsPerPoint) << shown;
    }

    std::string bundle;
    std::getline(std::ifstream(out / "bundle"), bundle);
    ASSERT_FALSE(bundle.empty()) << output;
    KryCaptureTest::ReadMovie const movie =
        KryCaptureTest::readMovie((fs::path(bundle) / "screen.mov").string());
    EXPECT_EQ(movie.width, 160) << bundle;
    EXPECT_EQ(movie.height, 160) << bundle;
    int pictures = 0;
    std::vector<std::string> const off =
        picturesOffTheRedWindow(fs::path(bundle) / "screen.mov", QPoint(320, 160), &pictures);
    EXPECT_GT(pictures, 0) << bundle;
    EXPECT_TRUE(off.empty()) << off.size() << " of " << pictures << " pictures off the red window's, "
                             << (off.empty() ? std::string() : off.front());
}

INSTANTIATE_TEST_SUITE_P(Scales, VeltranoWaylandScaledRegionRoadTest,
                         testing::Values(EditorScale{1, {188, 370}}, EditorScale{2, {40, 432}}),
                         [](testing::TestParamInfo<EditorScale> const& info) {
                             return "Scale" + std::to_string(info.param.pixelsPerPoint);
                         });

} // namespace
