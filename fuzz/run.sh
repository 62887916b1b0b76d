#!/usr/bin/env bash
# Builds a libFuzzer target of the settings store with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it on one core.
#
#   fuzz/run.sh [TARGET] [SECONDS]
#
# TARGET is config_load (default: arbitrary bytes as a settings file) or
# config_path (arbitrary key paths and texts). The working corpus grows in
# fuzz/corpus-TARGET/ (not committed), started from fuzz/seeds/config/.
# Crashing inputs land in the build folder as crash-* files; keep each one as
# a regression case in tests/config/ once it is fixed.
set -euo pipefail

target="${1:-config_load}"
seconds="${2:-600}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMAREL_FUZZ_BUILD:-$root/build-fuzz}"

case "$target" in
  config_load) source_file="ConfigLoadFuzz.cpp" ;;
  config_path) source_file="ConfigPathFuzz.cpp" ;;
  *) echo "unknown fuzz target: $target (config_load or config_path)" >&2; exit 2 ;;
esac

mkdir -p "$build/obj-$target" "$build/artifacts-$target" "$root/fuzz/corpus-$target"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -I"$root/src")
objects=()
for source in "$root"/src/config/*.cpp "$root/fuzz/$source_file"; do
  object="$build/obj-$target/$(basename "$source" .cpp).o"
  if [ ! -f "$object" ] || [ "$source" -nt "$object" ] || [ -n "$(find "$root/src/config" -name '*.h' -newer "$object")" ]; then
    clang++ "${flags[@]}" -c "$source" -o "$object"
  fi
  objects+=("$object")
done
clang++ "${flags[@]}" "${objects[@]}" -lz -o "$build/$target"

echo "==> running $target for $seconds s (corpus fuzz/corpus-$target, seeds fuzz/seeds/config)"
exec "$build/$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts-$target/" \
  "$root/fuzz/corpus-$target" "$root/fuzz/seeds/config"
