# Sourced by the tests and scripts that need a Wayland desktop: start_wayland_session starts a headless
# GNOME session of its own (mutter on one virtual 1280x720 monitor, PipeWire and WirePlumber, the
# desktop portal with its GNOME back end) on a private session bus that starts the portal's services
# on demand. It exports WAYLAND_DISPLAY, XDG_RUNTIME_DIR (a private 0700 folder), XDG_CURRENT_DESKTOP,
# XDG_SESSION_TYPE, the XDG data, config and cache folders and DBUS_SESSION_BUS_ADDRESS, unsets
# DISPLAY, and returns 1 naming what did not start in wayland_session_failure, setting
# wayland_session_absent=yes where a program the session needs is not installed here
# (wayland_session_unstarted then ends a test's script, as skipped only in that case). Given a folder,
# it keeps the session's data there (the portal's permissions, its restore tokens among them), so that
# a later session shares what an earlier one was granted. stop_wayland_session ends what it started.
# start_wayland_pointer starts scripts/wayland-pointer for wayland_pointer's commands (moves, clicks,
# drags and keys), and answer_share_dialog answers the portal's Share dialog with it, led by what the
# portal says on the session bus (watched from the session's start). Each wait has a deadline.
# With wayland_session_shell=yes set before the start, GNOME Shell runs instead of bare mutter (on a
# private system bus too, which it asks for the login seat): only the shell tells the portal which windows
# there are, so only with it does the Share dialog list windows to share. With wayland_session_banners=no,
# its notifications come without banners over the screen. What GNOME takes from the machine and a road
# reads off the screen is pinned in the session's own settings (wayland_session_desktop_settings): a
# plain background of one colour, unless VT_WAYLAND_WALLPAPER names a picture to draw instead, or
# "default" for what this machine's settings draw (Debian's wallpaper where desktop-base is installed).
wayland_session_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Waits up to ten seconds (wayland_session_wait_seconds) for the command given to succeed, and no
# longer than the process wayland_session_wait_on, where set, runs: one that ended will not start.
wayland_session_wait() {
  local tick
  for ((tick = 0; tick < ${wayland_session_wait_seconds:-10} * 10; tick++)); do
    "$@" >/dev/null 2>&1 && return 0
    [ -n "${wayland_session_wait_on:-}" ] && ! kill -0 "$wayland_session_wait_on" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}

# Ends the calling script where the session did not start, saying why: with status 77, which the tests
# take for skipped, only where the desktop's programs are not installed; with 1, a failure, where they
# are and did not start in time.
wayland_session_unstarted() {
  echo "no ${1:-Wayland} session: $wayland_session_failure"
  [ "${wayland_session_absent:-}" = yes ] && exit 77
  exit 1
}

# Runs the command given for at most the seconds given: a start that hands its action to a running
# program waits for that program's answer. Past them it says so, with what each of the command's
# threads waited in and whether the compositor still answers, and fails.
wayland_session_deadline() {
  local seconds="$1" pid thread
  shift
  "$@" &
  pid=$!
  if wayland_session_wait_seconds="$seconds" wayland_session_wait_on="" wayland_session_wait \
    wayland_session_ended "$pid"; then
    wait "$pid"
    return
  fi
  echo "$1 ${*:2} did not end in $seconds s; its threads waited in:"
  for thread in /proc/"$pid"/task/*; do
    echo "  $(cat "$thread/comm" 2>/dev/null): $(cat "$thread/wchan" 2>/dev/null)"
  done
  # A property of the compositor's is answered on its main loop, which also serves its clients.
  if timeout 10 gdbus call --session --dest org.gnome.Mutter.ScreenCast \
    --object-path /org/gnome/Mutter/ScreenCast --method org.freedesktop.DBus.Properties.Get \
    org.gnome.Mutter.ScreenCast Version >/dev/null 2>&1; then
    echo "  the compositor answered on the bus"
  else
    echo "  the compositor did not answer on the bus within 10 s"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 1
}

wayland_session_has_name() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}

start_wayland_session() {
  local kept="${1:-}" program
  # Each part of the desktop gets a minute to start: GNOME Shell on two cores a build keeps busy has
  # taken more than ten seconds to own its names.
  local wayland_session_wait_seconds=60 wayland_session_wait_on=""
  wayland_session_pids=()
  wayland_session_absent=
  local compositor=mutter
  [ "${wayland_session_shell:-}" = yes ] && compositor=gnome-shell
  for program in "$compositor" pipewire wireplumber dbus-daemon dbus-monitor gdbus dbus-update-activation-environment \
    gsettings /usr/libexec/dconf-service /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-gnome; do
    if ! command -v "$program" >/dev/null; then
      wayland_session_failure="$program is not installed"
      wayland_session_absent=yes
      return 1
    fi
  done
  # In /tmp itself: the sockets in the runtime folder must keep their paths short.
  wayland_session_dir="$(mktemp -d /tmp/vt-wayland.XXXXXX)"
  chmod 700 "$wayland_session_dir"
  mkdir -m 700 "$wayland_session_dir/runtime" "$wayland_session_dir/config" "$wayland_session_dir/cache"
  export XDG_RUNTIME_DIR="$wayland_session_dir/runtime"
  export XDG_CONFIG_HOME="$wayland_session_dir/config"
  export XDG_CACHE_HOME="$wayland_session_dir/cache"
  if [ -n "$kept" ]; then
    mkdir -p "$kept"
    XDG_DATA_HOME="$(cd "$kept" && pwd)"
  else
    mkdir -m 700 "$wayland_session_dir/data"
    XDG_DATA_HOME="$wayland_session_dir/data"
  fi
  export XDG_DATA_HOME
  export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-vt
  # The desktop's settings in dconf's store in the private config folder, which the compositor, the
  # portal and gsettings share (a developer's GSETTINGS_BACKEND=memory would keep them from all).
  export GSETTINGS_BACKEND=dconf
  unset DISPLAY
  # GNOME's own cursors, whatever the machine's default theme is (Debian's kdenlive makes it Breeze):
  # the compositor draws no pointer at all without a theme, and the recordings' cursor images are
  # the compositor's.
  export XCURSOR_PATH=/usr/share/icons XCURSOR_THEME=Adwaita XCURSOR_SIZE=24

  cat >"$wayland_session_dir/bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  local info
  if ! info="$(dbus-daemon --config-file="$wayland_session_dir/bus.conf" --fork --nopidfile \
    --print-address=1 --print-pid=1)"; then
    wayland_session_failure="the session bus did not start"
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$info")"
  wayland_session_pids+=("$(sed -n 2p <<<"$info")")
  # The portal's requests of its desktop back end to start a screen cast, and the back end's replies,
  # from here on: answer_share_dialog reads in them when the Share dialog is up and when it was answered.
  dbus-monitor --session "type='method_call',interface='org.freedesktop.impl.portal.ScreenCast',member='Start'" \
    "type='method_return'" "type='error'" >"$wayland_session_dir/portal.log" 2>&1 &
  wayland_session_pids+=($!)

  # The desktop's settings are written before the compositor starts, which reads them at its start.
  wayland_session_pin_desktop || return 1

  if [ "$compositor" = gnome-shell ]; then
    sed 's#<type>session</type>#<type>system</type>#' "$wayland_session_dir/bus.conf" >"$wayland_session_dir/system.conf"
    if ! info="$(dbus-daemon --config-file="$wayland_session_dir/system.conf" --fork --nopidfile \
      --print-address=1 --print-pid=1)"; then
      wayland_session_failure="the system bus did not start"
      return 1
    fi
    export DBUS_SYSTEM_BUS_ADDRESS="$(sed -n 1p <<<"$info")"
    wayland_session_pids+=("$(sed -n 2p <<<"$info")")
  fi

  pipewire >"$wayland_session_dir/pipewire.log" 2>&1 &
  wayland_session_pids+=($!)
  wayland_session_wait_on=$!
  if ! wayland_session_wait test -S "$XDG_RUNTIME_DIR/pipewire-0"; then
    wayland_session_failure="PipeWire did not start: $(tail -n 1 "$wayland_session_dir/pipewire.log")"
    return 1
  fi
  wireplumber >"$wayland_session_dir/wireplumber.log" 2>&1 &
  wayland_session_pids+=($!)
  # GNOME Shell 43 would start ibus-daemon with a fork that hangs it for good on a loaded machine (see
  # scripts/wayland-units): it is told that IBus is a unit of the session's systemd instead.
  local preload=""
  if [ "$compositor" = gnome-shell ]; then
    if ! cc -shared -fPIC -O2 -o "$wayland_session_dir/unit.so" "$wayland_session_scripts/wayland-unit.c" \
      >"$wayland_session_dir/unit.log" 2>&1; then
      wayland_session_failure="the shell's unit could not be built: $(head -n 1 "$wayland_session_dir/unit.log")"
      return 1
    fi
    preload="$wayland_session_dir/unit.so"
    "$wayland_session_scripts/wayland-units" >"$wayland_session_dir/units.log" 2>&1 &
    wayland_session_pids+=($!)
    wayland_session_wait_on=$!
    if ! wayland_session_wait wayland_session_has_name org.freedesktop.systemd1; then
      wayland_session_failure="the session's systemd did not start: $(tail -n 1 "$wayland_session_dir/units.log")"
      return 1
    fi
  fi
  LD_PRELOAD="$preload" "$compositor" --headless --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" \
    --virtual-monitor 1280x720 >"$wayland_session_dir/mutter.log" 2>&1 &
  wayland_session_pids+=($!)
  wayland_session_wait_on=$!
  if ! wayland_session_wait test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
    ! wayland_session_wait wayland_session_has_name org.gnome.Mutter.ScreenCast ||
    ! wayland_session_wait wayland_session_has_name org.gnome.Mutter.RemoteDesktop; then
    wayland_session_failure="$compositor did not start: $(tail -n 1 "$wayland_session_dir/mutter.log")"
    return 1
  fi
  # The services the bus starts on demand see the session's variables only once they are handed over.
  dbus-update-activation-environment DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR XDG_CONFIG_HOME \
    XDG_CACHE_HOME XDG_DATA_HOME XDG_CURRENT_DESKTOP XDG_SESSION_TYPE WAYLAND_DISPLAY
  if ! wayland_session_wait gdbus call --session --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop --method org.freedesktop.DBus.Properties.Get \
    org.freedesktop.portal.ScreenCast AvailableSourceTypes; then
    wayland_session_failure="the desktop portal offers no screen cast"
    return 1
  fi
  return 0
}

# What GNOME takes from the machine and a road reads off the screen, one setting a line: schema, key,
# value. The background is one colour, GNOME's own blue, with no picture, light or dark, whatever
# wallpaper the machine's packages give (Debian's desktop-base gives its own, on which no two pixels
# of the desktop are alike); the roads compare with pictures of the screen they took before all the
# same, and VT_WAYLAND_WALLPAPER shows them over one. No animations (a window minimised or shown is
# where it goes in the next picture), the light style, GNOME's own themes and cursor, no extensions
# of the machine's (none may draw on the screen), no hot corner (a pointer in the top left corner
# would open the overview), the idle screen never dims or locks, a US keyboard for the keys the
# pointer types, and DejaVu, the test desktop's fonts, for the shell's texts and the windows' titles.
# The top bar's clock shows the time alone; it still turns each minute (no setting hides it), so the
# roads compare no pixel of the top bar.
wayland_session_desktop_settings() {
  cat <<'SETTINGS'
org.gnome.desktop.background picture-uri ''
org.gnome.desktop.background picture-uri-dark ''
org.gnome.desktop.background picture-options 'none'
org.gnome.desktop.background primary-color '#023c88'
org.gnome.desktop.background secondary-color '#023c88'
org.gnome.desktop.background color-shading-type 'solid'
org.gnome.desktop.screensaver picture-uri ''
org.gnome.desktop.screensaver lock-enabled false
org.gnome.desktop.screensaver idle-activation-enabled false
org.gnome.desktop.session idle-delay uint32 0
org.gnome.desktop.interface enable-animations false
org.gnome.desktop.interface color-scheme 'default'
org.gnome.desktop.interface gtk-theme 'Adwaita'
org.gnome.desktop.interface icon-theme 'Adwaita'
org.gnome.desktop.interface cursor-theme 'Adwaita'
org.gnome.desktop.interface cursor-size 24
org.gnome.desktop.interface enable-hot-corners false
org.gnome.desktop.interface clock-show-date false
org.gnome.desktop.interface clock-show-seconds false
org.gnome.desktop.interface clock-show-weekday false
org.gnome.desktop.interface clock-format '24h'
org.gnome.desktop.interface font-name 'DejaVu Sans 11'
org.gnome.desktop.interface document-font-name 'DejaVu Sans 11'
org.gnome.desktop.interface monospace-font-name 'DejaVu Sans Mono 11'
org.gnome.desktop.interface font-antialiasing 'grayscale'
org.gnome.desktop.interface font-hinting 'slight'
org.gnome.desktop.interface font-rgba-order 'rgb'
org.gnome.desktop.interface text-scaling-factor 1.0
org.gnome.desktop.wm.preferences titlebar-font 'DejaVu Sans Bold 11'
org.gnome.desktop.wm.preferences titlebar-uses-system-font false
org.gnome.desktop.input-sources sources [('xkb', 'us')]
org.gnome.desktop.input-sources xkb-options @as []
org.gnome.shell disable-user-extensions true
org.gnome.shell enabled-extensions @as []
SETTINGS
  # Asked with wayland_session_banners=no, the desktop shows its notifications without banners from the
  # first on: GNOME Shell tells at once that it cannot lock the screen, and its banner stays over the
  # top of the screen for seconds, over the windows a road reads off the screen.
  [ "${wayland_session_banners:-}" = no ] && echo "org.gnome.desktop.notifications show-banners false"
  return 0
}

# Writes the settings above into the session's own store, then the wallpaper VT_WAYLAND_WALLPAPER asks
# for, for a one-off look at how the roads fare over one: a picture's path, or "default" for the
# background this machine's settings give (the schemas' defaults and the distribution's overrides).
# A schema the machine does not have belongs to a program that is not here (bare mutter's machine has
# no GNOME Shell's). Returns 1 naming the setting that did not take.
wayland_session_pin_desktop() {
  local schema key value uri
  while read -r schema key value; do
    gsettings list-keys "$schema" >/dev/null 2>&1 || continue
    if ! gsettings set "$schema" "$key" "$value" >"$wayland_session_dir/settings.log" 2>&1; then
      wayland_session_failure="the session's $schema $key did not take $value: $(head -n 1 "$wayland_session_dir/settings.log")"
      return 1
    fi
  done < <(wayland_session_desktop_settings)
  if [ "${VT_WAYLAND_WALLPAPER:-}" = default ]; then
    gsettings reset-recursively org.gnome.desktop.background
  elif [ -n "${VT_WAYLAND_WALLPAPER:-}" ]; then
    if ! [ -f "$VT_WAYLAND_WALLPAPER" ]; then
      wayland_session_failure="the wallpaper VT_WAYLAND_WALLPAPER names is not there: $VT_WAYLAND_WALLPAPER"
      return 1
    fi
    # A file URI has no quote in it: the path's own are escaped.
    uri="$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).resolve().as_uri())' "$VT_WAYLAND_WALLPAPER")"
    gsettings set org.gnome.desktop.background picture-uri "'$uri'" &&
      gsettings set org.gnome.desktop.background picture-uri-dark "'$uri'" &&
      gsettings set org.gnome.desktop.background picture-options "'zoom'"
  fi >"$wayland_session_dir/settings.log" 2>&1 || {
    wayland_session_failure="the wallpaper VT_WAYLAND_WALLPAPER asks for did not take: $(head -n 1 "$wayland_session_dir/settings.log")"
    return 1
  }
  # They must be in the store the compositor reads: a machine whose GSettings has no dconf back end
  # keeps them in memory, and the compositor would draw the machine's desktop.
  if [ ! -s "$XDG_CONFIG_HOME/dconf/user" ]; then
    wayland_session_failure="the session's desktop settings did not reach dconf's store in $XDG_CONFIG_HOME"
    return 1
  fi
}

# Whether the process has ended: gone, or a zombie its parent has yet to reap.
wayland_session_ended() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  stat="${stat##*) }"
  [ "${stat%% *}" = Z ]
}

stop_wayland_session() {
  stop_wayland_pointer
  local pid index
  # The last started first: the compositor, then the sound services, then the bus they use. One that
  # has not ended by the deadline is killed (mutter has been seen spinning on after a stop).
  for ((index = ${#wayland_session_pids[@]} - 1; index >= 0; index--)); do
    kill "${wayland_session_pids[index]}" 2>/dev/null || true
  done
  for ((index = ${#wayland_session_pids[@]} - 1; index >= 0; index--)); do
    pid="${wayland_session_pids[index]}"
    wayland_session_wait wayland_session_ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wayland_session_pids=()
  [ -n "${wayland_session_dir:-}" ] && rm -rf "$wayland_session_dir"
  wayland_session_dir=""
}

# Starts the pointer of the session for wayland_pointer; returns 1 when mutter refuses it.
start_wayland_pointer() {
  coproc wayland_pointer_process { exec "$wayland_session_scripts/wayland-pointer" 2>&1; }
  wayland_pointer_pid="$wayland_pointer_process_PID"
  local answer
  read -r -t 60 answer <&"${wayland_pointer_process[0]}" || answer="no answer"
  [ "$answer" = ready ] || {
    wayland_session_failure="mutter's remote desktop did not start: $answer"
    return 1
  }
}

# Sends one command to the pointer (see scripts/wayland-pointer) and waits until mutter has taken it.
wayland_pointer() {
  local answer
  echo "$*" >&"${wayland_pointer_process[1]}"
  read -r -t 10 answer <&"${wayland_pointer_process[0]}" || answer="no answer"
  [ "$answer" = ok ] || {
    echo "the pointer did not take \"$*\": $answer" >&2
    return 1
  }
}

stop_wayland_pointer() {
  if [ -n "${wayland_pointer_pid:-}" ]; then
    # The end of its input ends the remote desktop session.
    [ -n "${wayland_pointer_process[1]:-}" ] && eval "exec ${wayland_pointer_process[1]}>&-"
    kill "$wayland_pointer_pid" 2>/dev/null || true
    wait "$wayland_pointer_pid" 2>/dev/null || true
    wayland_pointer_pid=""
  fi
}

# The portal's requests to start a screen cast as the session bus carried them: a line "asked SENDER
# SERIAL" for each request of the portal to its desktop back end (which shows the Share dialog, unless
# a kept choice answers it), and "answered SENDER SERIAL RESPONSE" for the back end's reply (0 shared,
# 1 cancelled, 2 ended otherwise; "error" for an error reply).
wayland_session_share_requests() {
  awk '
    function field(name,   at) {
      if (!match($0, " " name "=[^ ;]+")) return ""
      return substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 2)
    }
    /^method call / && /member=Start$/ { print "asked", field("sender"), field("serial"); reply = ""; next }
    /^method return / { reply = field("destination") " " field("reply_serial"); next }
    /^error / { print "answered", field("destination"), field("reply_serial"), "error"; reply = ""; next }
    reply != "" && /^   uint32 / { print "answered", reply, $2; reply = ""; next }
    /^[a-z]/ { reply = "" }
  ' "$wayland_session_dir/portal.log" 2>/dev/null
}

# The sender and serial of the oldest request to start a screen cast that has no reply yet.
wayland_session_open_share_request() {
  wayland_session_share_requests | awk '
    $1 == "asked" { order[++n] = $2 " " $3 }
    $1 == "answered" { done[$2 " " $3] = 1 }
    END { for (i = 1; i <= n; i++) if (!(order[i] in done)) { print order[i]; exit } }'
}

# The back end's reply to the request given ("SENDER SERIAL"), none while it has not answered.
wayland_session_share_reply() {
  wayland_session_share_requests | awk -v request="$1" '$1 == "answered" && $2 " " $3 == request { print $4; exit }'
}

# Answers the portal's Share dialog on the 1280x720 monitor for the program that asks for a screen
# cast, then waits until the command given succeeds (the program says it was granted). It waits for the
# program's request to reach the desktop's back end, which then shows the dialog; then picks the first
# row (the monitor, or the first window) and presses Share (the shell's top bar moves the dialog 16
# pixels down), again every half second, until the back end answers the request. The dialog preselects
# nothing when the program asks for its choice to be remembered, so the row is clicked first. GNOME
# Shell on two busy cores takes a minute and more to show the dialog: each step waits up to three
# minutes. Returns 1 naming the step that did not come to pass.
# Sets (true) or resets (false) mutter's placing of every new window in the middle of the monitor, in
# the session's own settings.
wayland_session_center_new_windows() {
  if [ "$1" = true ]; then
    XDG_CONFIG_HOME="$wayland_session_dir/config" gsettings set org.gnome.mutter center-new-windows true
  else
    XDG_CONFIG_HOME="$wayland_session_dir/config" gsettings reset org.gnome.mutter center-new-windows
  fi >/dev/null 2>&1
}

answer_share_dialog() {
  local top=0 request="" reply="" deadline
  [ "${wayland_session_shell:-}" = yes ] && top=16
  # Placed in the middle of the monitor, where the clicks go, also when another window lies there
  # (mutter otherwise puts a new window where it covers none); the windows shown afterwards are
  # placed as before.
  wayland_session_center_new_windows true
  deadline=$((SECONDS + 180))
  while [ -z "$request" ] && [ $SECONDS -lt $deadline ]; do
    if "$@" >/dev/null 2>&1; then
      wayland_session_center_new_windows false
      return 0
    fi
    request="$(wayland_session_open_share_request)"
    [ -n "$request" ] || sleep 0.1
  done
  if [ -z "$request" ]; then
    wayland_session_center_new_windows false
    echo "no request to start a screen cast reached the desktop's portal within three minutes"
    return 1
  fi
  deadline=$((SECONDS + 180))
  while [ $SECONDS -lt $deadline ]; do
    reply="$(wayland_session_share_reply "$request")"
    [ -n "$reply" ] && break
    if ! { wayland_pointer move 640 $((385 + top)) && wayland_pointer click &&
      wayland_pointer move 852 $((232 + top)) && wayland_pointer click; }; then
      wayland_session_center_new_windows false
      return 1
    fi
    sleep 0.5
  done
  wayland_session_center_new_windows false
  if [ -z "$reply" ]; then
    echo "the portal's request had no answer after three minutes of clicks on the Share dialog's first row and Share button"
    return 1
  fi
  if [ "$reply" != 0 ]; then
    echo "the Share dialog answered the request with $reply instead of sharing"
    return 1
  fi
  deadline=$((SECONDS + 180))
  while [ $SECONDS -lt $deadline ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the Share dialog shared, but the program did not take the cast within three minutes"
  return 1
}
