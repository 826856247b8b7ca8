#!/usr/bin/env bash
# Installs the desktop's files of the build into a scratch prefix and checks them as a desktop finds
# them: every file where the desktop looks, each validating with the desktop's own tools; the icons of
# the application and of its two file types at every size, each of its size and drawn (pixels read
# back); a MIME database made of the installed types that names the sample package by its type and
# its icon, with the editor as the program that opens it; the metadata's release is this version and
# its screenshot is a picture of the real editor.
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

# The file types: a database of the installed types only, in a data folder of the test's own. A lookup
# by name answers the sample package's type, a kind of folder, with its own icon; one by content sees
# the folder that it is. A folder of another name is none of them.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share:/usr/share"
mkdir -p "$XDG_CONFIG_HOME"
update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database did not read the installed types"
"$sample_maker" "$work/sample" >/dev/null
package="$work/sample/sample.vlproj"
[ -d "$package" ] || fail "VtSampleProject made no package"
"$mime_type_of" "$package" "$work/sample/media" >"$work/types"
read -r _ by_name by_content icon kind < <(sed -n 1p "$work/types")
[ "$by_name" = application/x-veltrano-project ] || fail "the sample package is $by_name by its name"
[ "$by_content" = inode/directory ] || fail "the sample package is $by_content by its content"
[ "$icon" = application-x-veltrano-project ] || fail "the project type's icon is $icon"
[ "$kind" = folder ] || fail "the project type is not a kind of folder"
read -r _ by_name _ < <(sed -n 2p "$work/types")
case "$by_name" in application/x-veltrano-*) fail "the package's media folder is $by_name" ;; esac
# The editor is the program that opens both types.
update-desktop-database "$share/applications" || fail "update-desktop-database did not read the desktop entry"
for type in application/x-veltrano-project application/x-veltrano-recording; do
    handler="$(xdg-mime query default "$type")"
    [ "$handler" = "$id.desktop" ] || fail "$type opens with '$handler'"
done

# The metadata's newest release is this version.
release="$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$share/metainfo/$id.metainfo.xml")"
[ "$release" = "$version" ] || fail "the metadata's newest release is $release, the build's version $version"

# The screenshot the metadata names is a picture of the editor showing the sample's colour bars.
shot="$build/share/veltrano/screenshots/project-window.png"
[ -f "$shot" ] || fail "the build took no screenshot"
grep -q "/screenshots/$(basename "$shot")<" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metadata does not name $(basename "$shot")"
ffmpeg -v error -i "$shot" -vf scale=320:-1 -f rawvideo -pix_fmt rgb24 - >"$work/shot.rgb"
python3 - "$work/shot.rgb" <<'PY' || fail "the screenshot does not show the sample's colour bars"
import sys
data = open(sys.argv[1], 'rb').read()
pixels = [data[i:i + 3] for i in range(0, len(data) - 2, 3)]
coloured = sum(1 for p in pixels if max(p) - min(p) > 120)
sys.exit(0 if coloured >= len(pixels) // 10 else 1)
PY
echo "The desktop's files install, validate and name the editor's files."
