#!/usr/bin/env bash
# Makes a program's manual page at build time from what the built program prints for --help and
# --version, with help2man, compressed as Debian installs manual pages. The program runs as a user
# without a display would run it, so that the page is the text that user reads.
# usage: make-manual-page.sh <program> <one-line description> <page.1.gz>  ($HELP2MAN names help2man)
set -euo pipefail
program="$1" description="$2" page="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A build's sanitizers report the libraries' leftovers at the end: the text is all that counts here.
# The last value of an option wins, so that the caller's own leak setting goes before ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"

name="$(basename "$program")"
# help2man takes the synopsis from "Usage:" lines at the top of the help. Programs that print their
# usage lower down, or as "usage:" with a continuation line, are shown to it with those lines moved
# to the top in that form ("  or:" before each further way to call the program); the text is theirs.
cat >"$work/$name" <<WRAPPER
#!/usr/bin/env bash
set -o pipefail
[ "\$1" = --help ] || exec "$program" "\$@"
"$program" --help | awk -v name="$name" '
    /^[Uu]sage: / { usage[++count] = substr(\$0, 8); inUsage = 1; next }
    inUsage && /^ +/ && index(\$0, name) { line = \$0; sub(/^ +(or: +)?/, "", line); usage[++count] = line; next }
    { inUsage = 0; rest[++lines] = \$0 }
    END {
        for (i = 1; i <= count; ++i) printf "%s%s\n", (i == 1 ? "Usage: " : "  or:  "), usage[i]
        if (count) print ""
        for (i = 1; i <= lines; ++i) if (!(i == 1 && count && rest[i] == "")) print rest[i]
    }'
WRAPPER
chmod +x "$work/$name"
"${HELP2MAN:-help2man}" --no-info --section=1 --name="$description" --output="$work/$name.1" "$work/$name" || {
    echo "make-manual-page: help2man could not make the page of $name" >&2
    exit 1
}
mkdir -p "$(dirname "$page")"
gzip -9n <"$work/$name.1" >"$page.part"
mv "$page.part" "$page"
