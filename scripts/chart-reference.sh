#!/bin/sh
# Renders a fixed set of charts, data sheets and a booklet into FOLDER, so
# that two builds' outputs can be compared file by file with cmp:
#   scripts/chart-reference.sh build/lumarel/lumarel-cli /tmp/before
#   scripts/chart-reference.sh build/lumarel/lumarel-cli /tmp/after
#   for f in /tmp/before/*; do cmp "$f" "/tmp/after/${f##*/}"; done
set -eu
cli=$1
out=$2
mkdir -p "$out"
t=2026-12-13T21:00Z
chart() { name=$1; shift; "$cli" chart "$@" --out "$out/$name"; }
chart ori.jpg --constellation Ori --size 1280x960 --time $t
chart ori.bmp --constellation Ori --size 1280x960 --time $t
chart ori.pdf --constellation Ori --size 1280x960 --time $t
chart sky.jpg --fov 180 --size 1280x960 --time $t
chart sky.bmp --fov 180 --size 1280x960 --time $t
chart pleiades.bmp --center 56.75,24.12 --fov 2 --size 1280x960 --time $t
chart pleiades.pdf --center 56.75,24.12 --fov 2 --size 1280x960 --time $t
chart pleiades1800.bmp --center 56.75,24.12 --fov 2 --size 1280x960 --epoch 1800
chart pleiades2200.bmp --center 56.75,24.12 --fov 2 --size 1280x960 --epoch 2200
chart pole2.bmp --center 0,89.5 --fov 2 --size 1280x960 --time $t
chart pole5.bmp --center 37.95,89.26 --fov 5 --size 1280x960 --epoch 2200
chart pole20.bmp --center 120,85 --fov 20 --size 1280x960 --epoch 1800
chart pole90.bmp --center 0,90 --fov 90 --size 1280x960 --time $t
chart pole180.bmp --center 200,90 --fov 180 --size 800x600 --time $t
chart south3.bmp --center 317,-88.9 --fov 3 --size 1280x960 --epoch 1800
chart south40.bmp --center 90,-80 --fov 40 --size 1280x960 --time $t
chart ra0-2.bmp --center 0.3,10 --fov 2 --size 1280x960 --epoch 2200
chart ra0-4.bmp --center 359.5,-30 --fov 4 --size 1280x960 --epoch 1800
chart ra0-30.bmp --center 0,30 --fov 30 --size 1280x960 --time $t
chart barnard.bmp --center 269.45,4.69 --fov 2 --size 1280x960 --epoch 2200
chart barnard1800.bmp --center 269.45,4.69 --fov 3 --size 1280x960 --epoch 1800
chart sco.bmp --center 265.4,-32.2 --fov 5 --size 1280x960 --epoch 1950
chart default.bmp --time $t
chart star.bmp --star 2061 --fov 4 --size 1024x768 --epoch 2100
chart wide.bmp --center 83,-5 --fov 60 --size 1920x1080 --epoch 1900
"$cli" datasheet 2061 --epoch 2026.95 --out "$out/sheet2061.pdf"
"$cli" datasheet 1165 --epoch 1850 --vector-chart --out "$out/sheet1165.pdf"
"$cli" booklet --epoch 2026.95 "alpha Ori" --out "$out/booklet.pdf" 2>/dev/null
