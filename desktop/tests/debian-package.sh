#!/usr/bin/env bash
# Packs the build into the Debian package "cpack -G DEB" makes, holds its dependencies to what the
# programs link, checks that it holds every program's manual page, has lintian find no error, no
# program without a manual page and no misspelt word in it, unpacks it into a scratch root and runs the
# programs from there as the install test runs an installed tree, and the exporter as a user of the
# package alone runs it.
# usage: debian-package.sh <build folder> <VtSampleProject> <leak suppressions> <VtSampleScene>
set -euo pipefail
build="$1" sample_maker="$2" suppressions="$3" scene="$4"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# The sanitizers' metadata gives our libraries over a million relative relocations (libVtEditorCocoa
# 1.1 million), which dpkg-shlibdeps (through objdump) and lintian (through readelf) would print and
# parse for each library, though neither takes anything from them: dpkg-shlibdeps looks among the
# relocations only for copy relocations of symbols, lintian not at all. Here the two tools leave them
# out; what the package holds and what both say of it stay the same.
tools="$work/tools"
mkdir "$tools"
cat >"$tools/objdump" <<END
#!/usr/bin/env bash
set -o pipefail
$(command -v objdump) "\$@" | { grep -v ' R_X86_64_RELATIVE ' || [ \$? -eq 1 ]; }
END
# What --all shows but the relocations and the unwind tables (x86-64 has none readelf decodes).
cat >"$tools/readelf" <<END
#!/usr/bin/env bash
arguments=()
for argument in "\$@"; do
    case "\$argument" in
        -a | --all) arguments+=(-h -l -S -s -d -n -V -A -g -I) ;;
        *) arguments+=("\$argument") ;;
    esac
done
exec $(command -v readelf) "\${arguments[@]}"
END
chmod +x "$tools/objdump" "$tools/readelf"

# gzip instead of xz: the sanitizer build's libraries are large, and the test is about what the package
# holds, not how tightly.
PATH="$tools:$PATH" cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pack" \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack made no package"
}
debs=("$work"/pack/veltrano_*.deb)
[ -f "${debs[0]}" ] || fail "cpack left no veltrano_*.deb: $(ls "$work/pack")"
deb="${debs[0]}"

# The dependencies are the Debian packages of the libraries the programs link, and only those: none
# for our own libraries, which the package holds, and none for a sanitizer's run-time.
depends="$(dpkg-deb -f "$deb" Depends)"
# The names of the packages depended on, one a line (of alternatives, each).
names="$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//')"
# libavdevice59 and libpoppler-glib8 are loaded when first needed, not linked: the package names them.
for package in libc6 libstdc++6 libqt6widgets6 libqt6opengl6 libavcodec59 libavformat59 libplist3 libcairo2 \
    libportaudio2 libcurl4 libavdevice59 libpoppler-glib8; do
    grep -qxF "$package" <<<"$names" || fail "the package does not depend on $package: $depends"
done
if grep -qiE "veltrano|asan|ubsan|clang|llvm" <<<"$depends"; then
    fail "the dependencies name a package of this build or of a sanitizer: $depends"
fi
dpkg-deb -c "$deb" >"$work/contents"
programs=(Veltrano VtRecorder VtExporter KryCrashReporter)
files=(./usr/share/veltrano/actions.plist ./usr/share/doc/veltrano/copyright ./usr/share/doc/veltrano/changelog.gz
    ./usr/share/dbus-1/services/org.veltrano.Veltrano.service ./usr/share/veltrano/sample/sample.vlproj/project.xml)
for program in "${programs[@]}"; do
    files+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz")
done
for file in "${files[@]}"; do
    grep -qE " $file( |$)" "$work/contents" || fail "the package lacks $file"
done

# Warnings are allowed; an error is not. The informational tags are shown too: misspelt words in the
# programs and libraries are among them.
PATH="$tools:$PATH" lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log"
    fail "lintian finds errors in the package"
}
sed 's/^/lintian: /' "$work/lintian.log"
dpkg-deb -x "$deb" "$work/root"
# A script's first call starts the editor the package installs.
grep -qxF "Exec=/usr/bin/Veltrano" "$work/root/usr/share/dbus-1/services/org.veltrano.Veltrano.service" ||
    fail "the bus's service does not start /usr/bin/Veltrano"
# Every program has its manual page, and the texts of ours that lintian reads are spelt right. The
# undefined-behaviour checks of this build keep the mangled name of each function type called through a
# pointer ("FliE" is long(int)): a word that reads as such a name is no text of ours. Nor is a word
# that no string of the file holds: lintian reads every run of letters in the file, also the bytes of
# machine code that copies a short text in a few wide moves ("yAu" of "applyAutoframe:").
ours_misspelt() {
    local line word file section found
    while read -r line; do
        word="$(sed -E 's/.*spelling-error-in-binary ([^ ]+) .*/\1/' <<<"$line")"
        file="$work/root/$(sed -E 's/.*\[([^]]+)\]$/\1/' <<<"$line")"
        if [[ $word =~ ^F[A-Za-z0-9_]+E$ && "$(c++filt -t "$word")" == *"("*")"* ]]; then
            continue
        fi
        found=
        if [ -f "$file" ]; then
            for section in .rodata .data .data.rel.ro .dynstr; do
                if readelf -p "$section" "$file" 2>/dev/null | grep -qw -- "$word"; then
                    found=yes
                    break
                fi
            done
            [ -n "$found" ] || continue
        fi
        echo "$line"
    done < <(grep ": spelling-error-in-binary " "$work/lintian.log")
}
misspelt="$(ours_misspelt)"
[ -z "$misspelt" ] || fail "lintian finds spelling-error-in-binary: $(tr '\n' ' ' <<<"$misspelt")"
for tag in no-manual-page spelling-error-in-manpage; do
    if grep -q ": $tag " "$work/lintian.log"; then
        fail "lintian finds $tag: $(grep ": $tag " "$work/lintian.log" | tr '\n' ' ')"
    fi
done

# Each manual page is the program's own --help text under its name and version.
version="$(dpkg-deb -f "$deb" Version)"
for program in "${programs[@]}"; do
    MANWIDTH=200 man -l "$work/root/usr/share/man/man1/$program.1.gz" >"$work/page.txt" 2>"$work/page.log" ||
        fail "man cannot show the manual page of $program: $(cat "$work/page.log")"
    grep -qE "^ +$program - [a-z]" "$work/page.txt" || fail "the manual page of $program has no NAME line"
    grep -qE "^$program $version " "$work/page.txt" || fail "the manual page of $program is not of version $version"
done
# The pages name the installed tree, not the folders the package was built in: the exporter's its
# presets, one to a line, and the sample to try it on, the editor's the sample too.
for program in "${programs[@]}"; do
    if MANWIDTH=200 man -l "$work/root/usr/share/man/man1/$program.1.gz" 2>/dev/null | grep -F "$build"; then
        fail "the manual page of $program names the build folder $build"
    fi
done
MANWIDTH=200 man -l "$work/root/usr/share/man/man1/VtExporter.1.gz" >"$work/page.txt" 2>/dev/null
for line in "/usr/share/veltrano/ExporterSettings:" MP4.plist MP4-1080p.plist MP4-720p.plist MOV.plist \
    "VtExporter -p /usr/share/veltrano/sample/sample.vlproj -o sample.mp4"; do
    grep -qE "^ +$(sed 's/[.]/[.]/g' <<<"$line")\$" "$work/page.txt" || {
        cat "$work/page.txt"
        fail "the manual page of VtExporter has no line of its own for \"$line\""
    }
done
MANWIDTH=200 man -l "$work/root/usr/share/man/man1/Veltrano.1.gz" 2>/dev/null |
    grep -qF "Veltrano /usr/share/veltrano/sample/sample.vlproj" ||
    fail "the manual page of Veltrano does not name the installed sample"
# The recorder's page offers its keys with the desktop they work on: a Wayland desktop lets no program
# take keys of its own.
# Its paragraphs are read with their lines joined, wherever the page wraps them.
MANWIDTH=200 man -l "$work/root/usr/share/man/man1/VtRecorder.1.gz" 2>/dev/null | tr -s ' \n' '  ' >"$work/page.txt"
grep -qF "On an X11 desktop Super+Up ends it too" "$work/page.txt" &&
    grep -qF "(or Super+Up on an X11 desktop)" "$work/page.txt" ||
    fail "the manual page of VtRecorder offers Super+Up without the desktop it works on"
# The programs whose help gives their usage have it as the page's synopsis.
for program in Veltrano VtRecorder KryCrashReporter; do
    MANWIDTH=200 man -l "$work/root/usr/share/man/man1/$program.1.gz" 2>/dev/null |
        sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | grep -qE "^ +$program " ||
        fail "the manual page of $program shows no usage in its synopsis"
done
"$here/installed-programs.sh" "$build" "$sample_maker" "$suppressions" "$work/root/usr"
LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
    "$here/installed-exporter.sh" "$work/root/usr" "$sample_maker" "$scene"
echo "The package $(basename "$deb") installs and runs."
