#!/bin/bash
# The desktop program's start, measured whole: from the start of the process
# to the end of the chart window's first painting, on Qt's offscreen
# platform, as the program starts for a new user (the chart window opens at
# start). Prints the CPU time of the process until then (all its threads)
# and the elapsed time, per run and their medians.
#
#   bash bench/start_to_chart.sh [BUILD_FOLDER] [RUNS]
#
# Needs perf and a kernel with uprobes (run as root): a return probe on the
# paint area's paint handler marks the moment; CPU time is counted as
# task-clock samples of 250 µs before it. The program runs from a folder of
# its own (a copy of the program beside links to the data files), so the
# build folder's settings stay untouched; each run starts without settings.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
data="$build/lumarel"
work=$(mktemp -d /tmp/lumarel-start.XXXXXX)
trap 'echo "-:lumarel_start/chartpaint" >> /sys/kernel/tracing/uprobe_events 2>/dev/null || true; rm -rf "$work"' EXIT

cp "$data/lumarel" "$work/"
for file in bsc.sqlite faint.dat deepsky.dat black-white.csf red-night.csf bsc.qch help; do
    [ -e "$data/$file" ] && ln -s "$data/$file" "$work/$file"
done

mountpoint -q /sys/kernel/tracing || mount -t tracefs nodev /sys/kernel/tracing
symbol=$(nm "$work/lumarel" | awk '$2 == "T" && $3 == "_ZN15TChartPaintArea10paintEventEP11QPaintEvent" {print $1}')
[ -n "$symbol" ] || { echo "no paint handler symbol in $work/lumarel" >&2; exit 1; }
echo "-:lumarel_start/chartpaint" >> /sys/kernel/tracing/uprobe_events 2>/dev/null || true
echo "r:lumarel_start/chartpaint $work/lumarel:0x$symbol" >> /sys/kernel/tracing/uprobe_events

cpu=()
wall=()
for run in $(seq "$runs"); do
    rm -rf "$work/bsc.ini" "$work/Export" "$work/Temporary"
    (cd "$work" && QT_QPA_PLATFORM=offscreen perf record -q -o "$work/perf.data" -e task-clock -c 250000 \
        -e lumarel_start:chartpaint -- timeout 10 ./lumarel >/dev/null 2>&1) || true
    read -r c w < <(perf script -i "$work/perf.data" -F time,event 2>/dev/null | tr -d ':' | awk '
        /chartpaint/ { printf "%.1f %.1f\n", n * 0.25, ($1 - first) * 1000; found = 1; exit }
        { if (n == 0) first = $1; n++ }
        END { if (!found) print "- -" }')
    echo "run $run: CPU ${c} ms, elapsed ${w} ms"
    cpu+=("$c")
    wall+=("$w")
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "median: CPU $(median "${cpu[@]}") ms, elapsed $(median "${wall[@]}") ms (load: $(cut -d' ' -f1-3 /proc/loadavg))"
