# Sourced by the desktop's tests: shows_colour_bars succeeds when a picture of the editor's window
# shows the sample's colour bars. The window's own parts are greys; the sample's bars in the preview
# are strongly coloured and fill about a quarter of the window (the media thumbnails and the record
# button alone are under a hundredth).
shows_colour_bars() {
    local picture="$1" pixels status
    pixels="$(mktemp)"
    if ! ffmpeg -v error -i "$picture" -vf scale=320:-1 -f rawvideo -pix_fmt rgb24 - >"$pixels"; then
        rm -f "$pixels"
        return 1
    fi
    python3 - "$pixels" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
pixels = [data[i:i + 3] for i in range(0, len(data) - 2, 3)]
coloured = sum(1 for p in pixels if max(p) - min(p) > 120)
sys.exit(0 if coloured >= len(pixels) // 10 else 1)
PY
    status=$?
    rm -f "$pixels"
    return "$status"
}
