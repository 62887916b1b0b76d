#!/usr/bin/env bash
# Makes the Debian package from the build folder, unpacks it into a scratch
# root and uses it from there as an unprivileged user with a scratch HOME:
# the validators pass on the installed files, the commands work, the window
# starts and ends on SIGTERM with its settings written, the settings survive
# a restart, and nothing is written inside the install tree.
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

step "the installed files"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
chmod 755 "$root"
for file in usr/bin/lumarel usr/bin/lumarel-cli usr/share/lumarel/bsc.sqlite usr/share/lumarel/faint.dat \
            usr/share/lumarel/deepsky.dat usr/share/lumarel/bsc.qch usr/share/lumarel/black-white.csf \
            usr/share/lumarel/help/index.html usr/share/applications/lumarel.desktop \
            usr/share/icons/hicolor/scalable/apps/lumarel.svg usr/share/icons/hicolor/48x48/apps/lumarel.png \
            usr/share/metainfo/io.github.lumarel.Lumarel.metainfo.xml usr/share/man/man1/lumarel.1 \
            usr/share/man/man1/lumarel-cli.1 usr/share/doc/lumarel/copyright \
            usr/share/doc/lumarel/catalogues/faint/COPYING; do
  [ -f "$root/$file" ] || fail "$file is not in the package"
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
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "${as_user[@]}" "$@"
}
# The same in the background; $! is then the program itself (env and
# setpriv replace themselves with it), so a signal reaches the program.
run_in_background() {
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "${as_user[@]}" "$@" &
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
run "$cli" config set "$settings" '\Main\Left' 123 > /dev/null
run "$cli" config set "$settings" '\Main\Top' 45 > /dev/null
session
left="$(run "$cli" config get "$settings" '\Main\Left')"
top="$(run "$cli" config get "$settings" '\Main\Top')"
[ "$left $top" = "123 45" ] || fail "the window's place did not survive a restart (got $left $top)"

step "nothing written inside the install tree"
after="$(snapshot)"
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") || true; fail "the install tree changed"; }
echo "package test passed"
