# Sourced by scripts/test and scripts/run: start_session_bus starts a private session bus, exports its
# address in DBUS_SESSION_BUS_ADDRESS and leaves the daemon's pid in session_bus_pid. The bus offers
# no services to start on demand (no accessibility bus, no settings daemon), so every program on it
# sees only the others.
start_session_bus() {
  local config
  config="$(mktemp)"
  cat >"$config" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  local info
  info="$(dbus-daemon --config-file="$config" --fork --nopidfile --print-address=1 --print-pid=1)"
  rm -f "$config"
  DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$info")"
  export DBUS_SESSION_BUS_ADDRESS
  session_bus_pid="$(sed -n 2p <<<"$info")"
}
