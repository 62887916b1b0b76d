#!/usr/bin/env bash
# The windows' places and sizes under a real window manager (openbox on an
# Xvfb screen): the program is started, ended as a desktop session ends it
# (SIGTERM, settings saved) and started again. Each window comes back
# exactly where and as large as it was, what bsc.ini keeps is exactly the
# window's (the chart its outer rectangle, the Visibility window its client
# area, the main window its outer corner, the Tonight window its outer
# rectangle), and no title bar is above the screen.
set -euo pipefail
# The built data folder: the programs and the data files.
built_data="$(cd "$1" && pwd)"

for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" > /dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
[ -f "$built_data/bsc.sqlite" ] || { echo "SKIPPED: the build made no data files"; exit 77; }

scratch="$(mktemp -d /tmp/lumarel-places-XXXXXX)"
background=()  # the X server, the window manager and the program while it runs
cleanup() {
  for pid in "${background[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  [ ! -s "$scratch/session.log" ] || { echo "the program said:" >&2; cat "$scratch/session.log" >&2; }
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: until the command succeeds.
wait_for() {
  local limit=$1 what=$2
  shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "no $what after $limit s"
    sleep 0.2
  done
}

# A portable data folder of the test's own: the program finds its data
# next to itself, so it is a copy (or a hard link) of the built one there,
# with links to the data files.
data="$scratch/data"
mkdir "$data"
ln "$built_data/lumarel" "$data/lumarel" 2> /dev/null || cp "$built_data/lumarel" "$data/lumarel"
for file in bsc.sqlite faint.dat deepsky.dat bsc.qch help black-white.csf red-night.csf; do
  [ ! -e "$built_data/$file" ] || ln -s "$built_data/$file" "$data/$file"
done
settings="$data/bsc.ini"
cli="$built_data/lumarel-cli"
set_setting() { "$cli" config set "$settings" "$@" > /dev/null; }
setting() { "$cli" config get "$settings" "$1"; }

# A screen of the given size (WIDTHxHEIGHT) and its window manager, in
# place of any earlier one.
display_ready() { [ -s "$scratch/display" ]; }
manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }
start_screen() {
  for pid in "${background[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  background=()
  rm -f "$scratch/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3> "$scratch/display" 2> "$scratch/xvfb.log" &
  background+=($!)
  wait_for 20 "X server" display_ready
  export DISPLAY=":$(head -n 1 "$scratch/display")"
  unset WAYLAND_DISPLAY
  openbox --sm-disable > "$scratch/openbox.log" 2>&1 &
  background+=($!)
  wait_for 20 "window manager" manager_ready
}
start_screen 1280x1024
scale=1  # the program's QT_SCALE_FACTOR

# What the last session left: the Visibility window open at the client
# place 0,0 (its title bar would be above the screen), the chart at a place
# and size of its own.
set_setting '\Observer\Name' Berlin --type string
set_setting '\Observer\Latitude' 52.52 --type string
set_setting '\Observer\Longitude' 13.405 --type string
set_setting '\Visibility\Visible' 1
set_setting '\Visibility\Left' 0
set_setting '\Visibility\Top' 0
set_setting '\Star Chart\Left' 200
set_setting '\Star Chart\Top' 150
set_setting '\Star Chart\Width' 600
set_setting '\Star Chart\Height' 450
set_setting '\Tonight\Visible' 1
set_setting '\Tonight\Left' 300
set_setting '\Tonight\Top' 420
set_setting '\Tonight\Width' 900
set_setting '\Tonight\Height' 520

main_title='^The Bright Star Catalogue.*Lumarel$'
window_of() { xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1; }
windows_shown() {
  [ -n "$(window_of "$main_title")" ] && [ -n "$(window_of '^Star Chart$')" ] && [ -n "$(window_of '^Visibility$')" ] &&
    [ -n "$(window_of '^Tonight$')" ]
}
# "client X Y W H outer X Y W H" of a window, as the X server has it.
geometry_of() {
  local id info extents left right top bottom x y w h
  id="$(window_of "$1")"
  [ -n "$id" ] || { echo "gone"; return; }
  info="$(xwininfo -id "$id")"
  x="$(awk '/Absolute upper-left X/ {print $4}' <<< "$info")"
  y="$(awk '/Absolute upper-left Y/ {print $4}' <<< "$info")"
  w="$(awk '/^ *Width:/ {print $2}' <<< "$info")"
  h="$(awk '/^ *Height:/ {print $2}' <<< "$info")"
  extents="$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')"
  IFS=, read -r left right top bottom <<< "${extents:-0,0,0,0}"
  echo "client $x $y $w $h outer $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
all_geometry() {
  echo "main: $(geometry_of "$main_title")"
  echo "chart: $(geometry_of '^Star Chart$')"
  echo "visibility: $(geometry_of '^Visibility$')"
  echo "tonight: $(geometry_of '^Tonight$')"
}
# The window manager has placed and framed the windows, and the program has
# answered: two readings a second apart agree.
last_reading=""
settled() {
  local reading
  reading="$(all_geometry)"
  if [ "$reading" = "$last_reading" ] && ! grep -q gone <<< "$reading"; then return 0; fi
  last_reading="$reading"
  sleep 0.8
  return 1
}
stored() {
  echo "main: $(setting '\Main\Left') $(setting '\Main\Top')"
  echo "chart: $(setting '\Star Chart\Left') $(setting '\Star Chart\Top') $(setting '\Star Chart\Width') $(setting '\Star Chart\Height')"
  echo "visibility: $(setting '\Visibility\Left') $(setting '\Visibility\Top') $(setting '\Visibility\Width') $(setting '\Visibility\Height')"
  echo "tonight: $(setting '\Tonight\Left') $(setting '\Tonight\Top') $(setting '\Tonight\Width') $(setting '\Tonight\Height')"
}
field() { sed -n "s/^$1: //p" <<< "$2" | cut -d ' ' -f "$3"; }

# Ended (a zombie until it is waited for), without waiting for it.
ended() { [ ! -e "/proc/$1/stat" ] || [ "$(cut -d ' ' -f 3 "/proc/$1/stat")" = Z ]; }

session() {
  local others=("${background[@]}")
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$data/lumarel" > "$scratch/session.log" 2>&1 &
  local pid=$!
  background+=("$pid")
  wait_for 30 "windows of the program" windows_shown
  last_reading=""
  wait_for 20 "settled window places" settled
  seen="$last_reading"
  kill -TERM "$pid"
  wait_for 30 "end of the program after SIGTERM" ended "$pid"
  local status=0
  wait "$pid" || status=$?
  background=("${others[@]}")  # its id is free for others now
  [ "$status" -eq 0 ] || fail "the program did not end cleanly on SIGTERM (exit status $status)"
  kept="$(stored)"
  echo "--- session $1"
  echo "$seen"
  echo "stored:"
  echo "$kept"
}

check_session() {
  local window
  # No title bar above the screen or left of it.
  for window in main chart visibility tonight; do
    [ "$(field "$window" "$seen" 8)" -ge 0 ] || fail "$1: the $window window's title bar is above the screen"
    [ "$(field "$window" "$seen" 7)" -ge 0 ] || fail "$1: the $window window starts left of the screen"
  done
  # What is stored is the window's own place.
  [ "$(field main "$kept" 1-2)" = "$(field main "$seen" 7-8)" ] || fail "$1: the main window's place is not what was stored"
  [ "$(field chart "$kept" 1-4)" = "$(field chart "$seen" 7-10)" ] || fail "$1: the chart's outer rectangle is not what was stored"
  [ "$(field visibility "$kept" 1-4)" = "$(field visibility "$seen" 2-5)" ] ||
    fail "$1: the Visibility window's client area is not what was stored"
  [ "$(field tonight "$kept" 1-4)" = "$(field tonight "$seen" 7-10)" ] ||
    fail "$1: the Tonight window's outer rectangle is not what was stored"
}

session 1
check_session "first start"
[ "$(field chart "$seen" 7-10)" = "200 150 600 450" ] || fail "the chart does not open at the place and size stored"
[ "$(field tonight "$seen" 7-10)" = "300 420 900 520" ] ||
  fail "the Tonight window does not open at the place and size stored"
first_seen="$seen"
first_kept="$kept"
for n in 2 3 4; do
  session "$n"
  check_session "start $n"
  [ "$seen" = "$first_seen" ] || fail "start $n: the windows moved or changed size"
  [ "$kept" = "$first_kept" ] || fail "start $n: the stored places changed"
done
# A screen of 2560 × 1600 pixels at scale factor 2 (1280 × 800 to the
# program), and places kept where a window's title bar is on the screen but
# the window reaches past its right edge and its bottom: each window opens
# wholly on the screen, and there again at the next start.
start_screen 2560x1600
scale=2
set_setting '\Main\Left' 800
set_setting '\Main\Top' 400
set_setting '\Star Chart\Left' 700
set_setting '\Star Chart\Top' 500
set_setting '\Star Chart\Width' 800
set_setting '\Star Chart\Height' 600
set_setting '\Visibility\Left' 968
set_setting '\Visibility\Top' 528
set_setting '\Visibility\Width' 520
set_setting '\Visibility\Height' 440
set_setting '\Tonight\Left' 600
set_setting '\Tonight\Top' 300
set_setting '\Tonight\Width' 1000
set_setting '\Tonight\Height' 700
check_on_screen() {
  local window x y w h
  for window in main chart visibility tonight; do
    read -r x y w h <<< "$(field "$window" "$seen" 7-10)"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 2560 ] && [ $((y + h)) -le 1600 ] ||
      fail "$1: the $window window ($w x $h at $x,$y) is not wholly on the 2560 x 1600 screen"
  done
}
session "at scale factor 2"
check_on_screen "at scale factor 2"
scaled_seen="$seen"
scaled_kept="$kept"
session "at scale factor 2 again"
check_on_screen "at scale factor 2 again"
# A frame one device pixel wide is half a pixel to the program: the window
# may come back a device pixel off.
within_a_pixel() {
  paste -d ' ' <(tr -cs '0-9\n-' ' ' <<< "$1") <(tr -cs '0-9\n-' ' ' <<< "$2") |
    awk '{ n = NF / 2; for (i = 1; i <= n; i++) { d = $i - $(i + n); if (d > 1 || d < -1) exit 1 } }'
}
within_a_pixel "$seen" "$scaled_seen" || fail "at scale factor 2 again: the windows moved or changed size"
[ "$kept" = "$scaled_kept" ] || fail "at scale factor 2 again: the stored places changed"
echo "window places test passed"
