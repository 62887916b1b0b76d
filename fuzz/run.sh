#!/usr/bin/env bash
# Builds every libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for the given time, two at a
# time (one per core), then prints executions and findings per target.
#
#   fuzz/run.sh [SECONDS] [TARGET...]      (default 600 s, every target)
#
# Working corpora grow in fuzz/corpus-TARGET/ (not committed), started from
# the target's seeds in fuzz/seeds/. Crashing inputs land in
# build-fuzz/artifacts-TARGET/; once fixed, keep each one as a regression
# case in the tests of the module it broke.
set -euo pipefail

seconds="${1:-600}"
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAREL_FUZZ_BUILD:-$root/build-fuzz}"

# The program's packages and the fuzzer's compiler with its runtime.
source "$root/scripts/common.sh"
LUMAREL_PACKAGES+=(clang libclang-rt-dev)
install_missing_packages

echo "==> building the fuzz targets in $build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMAREL_FUZZ=ON -DLUMAREL_BUILD_GUI=OFF -DLUMAREL_BUILD_TESTS=OFF -DLUMAREL_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" --target $(cut -d' ' -f1 "$build/fuzz/targets.txt" | tr '\n' ' ')

declare -A seeds
while read -r name folder; do seeds[$name]="$folder"; done < "$build/fuzz/targets.txt"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(cut -d' ' -f1 "$build/fuzz/targets.txt"))

run_target() {
  local target="$1"
  [ -n "${seeds[$target]:-}" ] || { echo "unknown fuzz target: $target" >&2; return 2; }
  mkdir -p "$build/artifacts-$target" "$root/fuzz/corpus-$target"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts-$target/" \
    "$root/fuzz/corpus-$target" "${seeds[$target]}" > "$build/$target.log" 2>&1 || true
}

echo "==> running ${targets[*]} for $seconds s each, $(nproc) at a time"
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

echo "==> results"
status=0
for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$' || echo "?")
  findings=$(find "$build/artifacts-$target" -type f | wc -l)
  echo "$target: $runs executions, $findings findings (log: $build/$target.log)"
  [ "$findings" -eq 0 ] || status=1
done
exit "$status"
