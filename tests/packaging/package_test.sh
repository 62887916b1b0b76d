#!/usr/bin/env bash
# Makes the Debian package from the build folder, unpacks it into a scratch
# root and uses it from there as an unprivileged user with a scratch HOME:
# lintian and the validators pass on it, its programs are hardened and
# stripped, the commands work, the window starts and ends on SIGTERM with its
# settings written, the settings survive a restart, an unmounted documents
# folder or a relative XDG folder does not get in the way, and nothing is
# written inside the install tree. The source package holds the repository.
set -euo pipefail
build="$1"
source_dir="$2"

scratch="$(mktemp -d /tmp/lumarel-package-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
fail() { echo "FAILED: $*" >&2; exit 1; }
step() { echo "--- $*"; }

step "cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" > "$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$(ls "$scratch"/package/lumarel_*.deb)"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for needed in libqt6widgets6 libsqlite3-0 libhpdf libqt6sql6-sqlite fonts-liberation; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed"
done
[ "$(grep -o 'libqt6gui6\b' <<< "$depends" | wc -l)" -eq 1 ] || fail "libqt6gui6 is not named once in Depends"

step "lintian"
lintian --tag-display-limit 0 "$deb" > "$scratch/lintian.log" 2>&1 || true
cat "$scratch/lintian.log"
! grep -q '^[EW]: ' "$scratch/lintian.log" || fail "lintian reports errors or warnings"

step "the installed files"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
chmod 755 "$root"
for file in usr/bin/lumarel usr/bin/lumarel-cli usr/share/lumarel/bsc.sqlite usr/share/lumarel/faint.dat \
            usr/share/lumarel/deepsky.dat usr/share/lumarel/bsc.qch usr/share/lumarel/black-white.csf \
            usr/share/lumarel/help/index.html usr/share/applications/lumarel.desktop \
            usr/share/icons/hicolor/scalable/apps/lumarel.svg usr/share/icons/hicolor/48x48/apps/lumarel.png \
            usr/share/metainfo/io.github.lumarel.Lumarel.metainfo.xml usr/share/man/man1/lumarel.1.gz \
            usr/share/man/man1/lumarel-cli.1.gz usr/share/doc/lumarel/copyright usr/share/doc/lumarel/changelog.gz \
            usr/share/doc/lumarel/catalogues/faint/COPYING; do
  [ -f "$root/$file" ] || fail "$file is not in the package"
done
copyright="$root/usr/share/doc/lumarel/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable format"
for licence in GPL-3+ CC-BY-4.0 CC-BY-SA-4.0; do
  grep -q "^License: $licence\$" "$copyright" || fail "the copyright file has no $licence paragraph"
done
sed -n '/^Source:/,/^[^ S]/p' "$copyright" | grep -q "lumarel-$(dpkg-deb -f "$deb" Version)-Source\.tar\.xz" \
  || fail "the copyright file does not say where the source is"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$root/usr/share/metainfo/io.github.lumarel.Lumarel.metainfo.xml" || fail "AppStream names another licence"

step "hardened and stripped programs"
for program in lumarel lumarel-cli; do
  binary="$root/usr/bin/$program"
  dynamic="$(readelf -d "$binary")"
  grep -q 'BIND_NOW' <<< "$dynamic" || fail "$program is not linked with -z now"
  grep -q 'GNU_RELRO' <<< "$(readelf -lW "$binary")" || fail "$program has no read-only relocations"
  symbols="$(readelf --dyn-syms -W "$binary")"
  grep -q '__stack_chk_fail' <<< "$symbols" || fail "$program is built without the stack protector"
  checked_calls="$(grep -v '__stack_chk' <<< "$symbols" || true)"
  grep -q '__[a-z]*_chk@' <<< "$checked_calls" || fail "$program is built without the checked string and memory calls"
  ! grep -q '\.symtab\|\.debug_info' <<< "$(readelf -SW "$binary")" || fail "$program is not stripped"
  echo "$program: $(stat -c %s "$binary") bytes, hardened, stripped"
done
desktop-file-validate "$root/usr/share/applications/lumarel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.lumarel.Lumarel.metainfo.xml" \
  || fail "appstreamcli validate"

# The unprivileged user: nobody when the tests run as root.
home="$scratch/home"
mkdir -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# Variables a case adds to the program's environment.
extra_environment=()
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "${extra_environment[@]}" \
    "${as_user[@]}" "$@"
}
# The same in the background; $! is then the program itself (env and
# setpriv replace themselves with it), so a signal reaches the program.
run_in_background() {
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "${extra_environment[@]}" \
    "${as_user[@]}" "$@" &
}
snapshot() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
before="$(snapshot)"

step "lumarel-cli from the package"
cli="$root/usr/bin/lumarel-cli"
paths="$(run "$cli" paths)"
echo "$paths"
grep -q "^mode: *installed" <<< "$paths" || fail "paths: not installed use"
grep -q "^data: *$root/usr/share/lumarel/" <<< "$paths" || fail "paths: data not from share/lumarel"
grep -q "^settings: *$home/.config/lumarel/bsc.ini" <<< "$paths" || fail "paths: settings not in the user's folder"
grep -q "Betelgeuse" <<< "$(run "$cli" search orion)" || fail "search orion"
grep -q "Betelgeuse" <<< "$(run "$cli" star 2061)" || fail "star 2061"
run "$cli" chart --constellation Orion --out "$home/orion.jpg" || fail "chart"
[ -s "$home/orion.jpg" ] || fail "chart wrote no picture"
run "$cli" datasheet 2061 --out "$home/HR2061.pdf" || fail "datasheet"
[ "$(head -c 5 "$home/HR2061.pdf")" = "%PDF-" ] || fail "datasheet wrote no PDF"

# One session of the window: started, given time to show, ended as a
# desktop session ends it.
session() {
  run_in_background "$root/usr/bin/lumarel" > "$scratch/session.log" 2>&1
  local pid=$!
  sleep 6
  kill -0 "$pid" 2> /dev/null || { cat "$scratch/session.log"; fail "the window did not stay up"; }
  kill -TERM "$pid"
  wait "$pid" || { cat "$scratch/session.log"; fail "the window did not end cleanly on SIGTERM"; }
}

step "the window, twice"
settings="$home/.config/lumarel/bsc.ini"
session
[ -s "$settings" ] || fail "the first session wrote no $settings"
[ -d "$home/Documents/Lumarel" ] || fail "no export folder in the user's documents"
[ -d "$home/.cache/lumarel" ] || fail "no temporary folder in the user's cache"
run "$cli" config set "$settings" '\Main\Left' 12 > /dev/null
run "$cli" config set "$settings" '\Main\Top' 45 > /dev/null
session
left="$(run "$cli" config get "$settings" '\Main\Left')"
top="$(run "$cli" config get "$settings" '\Main\Top')"
[ "$left $top" = "12 45" ] || fail "the window's place did not survive a restart (got $left $top)"

step "the documents folder on a drive that is not mounted"
# The documents folder is a link to a drive that is not there today: the
# program starts all the same; the export folder waits for the first export.
ln -s /media/not-mounted/Documents "$home/Documents-unmounted"
mv "$home/Documents" "$home/Documents-kept"
mv "$home/Documents-unmounted" "$home/Documents"
session
mv "$home/Documents" "$home/Documents-unmounted"
mv "$home/Documents-kept" "$home/Documents"

step "relative XDG folders are ignored"
started_here="$scratch/started-here"
mkdir -p "$started_here"
chmod 777 "$started_here"
extra_environment=(XDG_CONFIG_HOME=config XDG_CACHE_HOME=cache)
paths="$(cd "$started_here" && run "$cli" paths)"
grep -q "^settings: *$home/.config/lumarel/bsc.ini" <<< "$paths" || { echo "$paths"; fail "a relative XDG_CONFIG_HOME was taken"; }
grep -q "^temporary: *$home/.cache/lumarel/" <<< "$paths" || { echo "$paths"; fail "a relative XDG_CACHE_HOME was taken"; }
(cd "$started_here" && session)
extra_environment=()
[ -z "$(ls -A "$started_here")" ] || { ls -lR "$started_here"; fail "the program wrote into the folder it was started from"; }

step "the source package"
cpack --config "$build/CPackSourceConfig.cmake" -B "$scratch/source" > "$scratch/cpack-source.log" 2>&1 \
  || { cat "$scratch/cpack-source.log"; fail "cpack --config CPackSourceConfig.cmake"; }
# The name the copyright file gives it.
source_package="$scratch/source/lumarel-$(dpkg-deb -f "$deb" Version)-Source.tar.xz"
[ -f "$source_package" ] || { ls "$scratch/source"; fail "no $(basename "$source_package")"; }
echo "source package: $(basename "$source_package"), $(stat -c %s "$source_package") bytes"
listing="$(tar -tJf "$source_package")"
top="$(basename "$source_package" .tar.xz)"
for file in COPYING NEWS README.md CMakeLists.txt packaging/copyright src/app/BSCPaths.cpp \
            catalogues/faint/stars.dat catalogues/bsc5/catalog catalogues/deepsky/NGC.csv; do
  grep -qx "$top/$file" <<< "$listing" || fail "$file is not in the source package"
done
! grep -q "^$top/build[^/]*/\|/\.git\(/\|\$\)\|CMakeCache.txt\|\.deb\$" <<< "$listing" \
  || fail "the source package holds build output or version control"
tar -xJf "$source_package" -C "$scratch/source"
cmake -S "$scratch/source/$top" -B "$scratch/source/build" -DLUMAREL_BUILD_TESTS=OFF -DLUMAREL_BUILD_BENCH=OFF \
  > "$scratch/source-configure.log" 2>&1 || { cat "$scratch/source-configure.log"; fail "the source package does not configure"; }

step "nothing written inside the install tree"
after="$(snapshot)"
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") || true; fail "the install tree changed"; }
echo "package test passed"
