#!/usr/bin/env bash
# Builds the libFuzzer target of the chart's data-file loaders (faint.dat,
# deepsky.dat) with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# it on one core.
#
#   fuzz/run-chart.sh [SECONDS]
#
# The working corpus grows in fuzz/corpus-chart_data/ (not committed),
# started from fuzz/seeds/chart/. Crashing inputs land in the build folder
# as crash-* files; once fixed, keep each one as a regression case in the
# data-file tests of tests/chart/.
set -euo pipefail

seconds="${1:-600}"
target="chart_data"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAREL_FUZZ_BUILD:-$root/build-fuzz}"

mkdir -p "$build/obj-$target" "$build/artifacts-$target" "$root/fuzz/corpus-$target"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -I"$root/src")
# The loaders and what they stand on: the astronomy library's precession and
# the catalogue access the sky-object store links in.
sources=("$root"/src/chart/engine/*.cpp
         "$root"/src/astro/{AngleMath,FastTrig,Coordinates,Precession}.cpp
         "$root"/src/catalogue/{CatalogueDatabase,JetSql}.cpp
         "$root/fuzz/ChartDataLoadFuzz.cpp")
objects=()
for source in "${sources[@]}"; do
  object="$build/obj-$target/$(basename "$(dirname "$source")")-$(basename "$source" .cpp).o"
  if [ ! -f "$object" ] || [ "$source" -nt "$object" ] ||
     [ -n "$(find "$root/src/chart/engine" "$root/src/astro" "$root/src/catalogue" -name '*.h' -newer "$object")" ]; then
    clang++ "${flags[@]}" -c "$source" -o "$object"
  fi
  objects+=("$object")
done
clang++ "${flags[@]}" "${objects[@]}" -lsqlite3 -o "$build/$target"

echo "==> running $target for $seconds s (corpus fuzz/corpus-$target, seeds fuzz/seeds/chart)"
exec "$build/$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts-$target/" \
  "$root/fuzz/corpus-$target" "$root/fuzz/seeds/chart"
