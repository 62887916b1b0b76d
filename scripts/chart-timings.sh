#!/bin/sh
# Whole-process CPU time (perf stat, the median of 5 runs) and peak memory of the chart
# command for the views the chart's speed is judged by.
set -eu
cli=${1:-build/lumarel/lumarel-cli}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() {
    name=$1; shift
    ms=$(for i in 1 2 3 4 5; do
        perf stat -e task-clock -x, "$cli" chart "$@" --out "$tmp/f.jpg" 2>&1 >/dev/null | awk -F, '/task-clock/ {print $1}'
    done | sort -n | sed -n 3p)
    rss=$(/usr/bin/time -f %M "$cli" chart "$@" --out "$tmp/f.jpg" 2>&1 >/dev/null | tail -1)
    echo "$name: ${ms} ms CPU, max RSS $((rss / 1024)) MiB"
}
run "Ori 1280x960" --constellation Ori --size 1280x960
run "fov 180 1280x960" --fov 180 --size 1280x960
run "Pleiades 2 deg" --center 56.75,24.12 --fov 2 --size 1280x960
