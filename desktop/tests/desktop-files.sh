#!/usr/bin/env bash
# Installs the desktop's files of the build into a scratch prefix and checks them as a desktop finds
# them: every file where the desktop looks, each validating with the desktop's own tools; the icons of
# the application and of its two file types at every size, each of its size and drawn (pixels read
# back); the installed file types name the sample package, with the editor as the program that opens
# it; the metadata's release is this version, and the editor's screenshot among the resources is a
# picture of the real editor.
# usage: desktop-files.sh <build folder> <version> <VtMimeTypeOf> <VtSampleProject>
set -euo pipefail
build="$1" version="$2" mime_type_of="$3" sample_maker="$4"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cmake --install "$build" --prefix "$work/prefix" --component desktop >"$work/install.log" || {
    cat "$work/install.log"
    fail "the desktop's files did not install"
}
share="$work/prefix/share"
id=org.veltrano.Veltrano
for file in "applications/$id.desktop" "metainfo/$id.metainfo.xml" "mime/packages/$id.xml"; do
    [ -f "$share/$file" ] || fail "share/$file was not installed"
done
"$root/desktop/tests/validate-desktop-files.sh" "$work/prefix"
# The session bus's service starts the installed editor.
service="$share/dbus-1/services/$id.service"
[ -f "$service" ] || fail "share/dbus-1/services/$id.service was not installed"
[ "$(sed -n 1p "$service")" = "[D-BUS Service]" ] || fail "$id.service has no [D-BUS Service] group"
grep -qxF "Name=$id" "$service" || fail "$id.service does not name $id: $(cat "$service")"
grep -qxF "Exec=$work/prefix/bin/Veltrano" "$service" ||
    fail "$id.service does not start the installed editor: $(cat "$service")"

# The icons: PNG files of their sizes, with transparent corners around a drawing of several colours,
# and an SVG drawing for the scalable size.
icons=()
for name in "apps/$id" mimetypes/application-x-veltrano-project mimetypes/application-x-veltrano-recording; do
    for size in 16 22 24 32 48 64 128 256 512; do
        icon="$share/icons/hicolor/${size}x${size}/$name.png"
        [ -f "$icon" ] || fail "${icon#"$share"/} was not installed"
        icons+=("$size:$icon")
    done
    svg="$share/icons/hicolor/scalable/$name.svg"
    [ -f "$svg" ] || fail "${svg#"$share"/} was not installed"
    xmllint --noout "$svg" || fail "${svg#"$share"/} is not well-formed"
    grep -q "<path" "$svg" || fail "${svg#"$share"/} draws nothing"
done
for entry in "${icons[@]}"; do
    size="${entry%%:*}" icon="${entry#*:}"
    dimensions="$(ffprobe -v error -show_entries stream=width,height -of csv=p=0 "$icon")"
    [ "$dimensions" = "$size,$size" ] || fail "${icon#"$share"/} is $dimensions, not $size,$size"
    ffmpeg -v error -i "$icon" -f rawvideo -pix_fmt rgba - >"$work/icon.rgba"
    python3 - "$work/icon.rgba" "$size" <<'PY' || fail "${icon#"$share"/} is not drawn as an icon"
import sys
data = open(sys.argv[1], 'rb').read()
size = int(sys.argv[2])
pixels = [data[i:i + 4] for i in range(0, len(data), 4)]
assert len(pixels) == size * size, 'the picture is %d pixels' % len(pixels)
corners = [pixels[0], pixels[size - 1], pixels[-size], pixels[-1]]
if any(p[3] > 16 for p in corners):
    sys.exit('a corner is not transparent')
opaque = [p for p in pixels if p[3] > 200]
if len(opaque) < len(pixels) // 3:
    sys.exit('only %d of %d pixels are drawn' % (len(opaque), len(pixels)))
# Colours apart by more than a little: the drawing is more than one flat colour.
kinds = {(p[0] // 64, p[1] // 64, p[2] // 64) for p in opaque}
if len(kinds) < 3:
    sys.exit('the drawing has %d colours' % len(kinds))
PY
done

# The file types name the sample package, with the editor as the program that opens it.
"$sample_maker" "$work/sample" >/dev/null
[ -d "$work/sample/sample.vlproj" ] || fail "VtSampleProject made no package"
"$root/desktop/tests/file-types.sh" "$work/prefix" "$mime_type_of" "$work/sample/sample.vlproj"

# The metadata's newest release is this version.
release="$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$share/metainfo/$id.metainfo.xml")"
[ "$release" = "$version" ] || fail "the metadata's newest release is $release, the build's version $version"

# The screenshot is a picture of the editor showing the sample's colour bars. The metadata names no
# address for it until the project has a host of its own to publish it from.
shot="$build/share/veltrano/screenshots/project-window.png"
[ -f "$shot" ] || fail "the build took no screenshot"
. "$root/desktop/tests/colour-bars.sh"
shows_colour_bars "$shot" || fail "the screenshot does not show the sample's colour bars"
echo "The desktop's files install, validate and name the editor's files."
