#!/usr/bin/env bash
# Builds the whole program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs every test there.
# Any report of either sanitizer fails the test it came from.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
LUMAREL_BUILD="${LUMAREL_ASAN_BUILD:-$LUMAREL_ROOT/build-asan}"
build_lumarel -DCMAKE_BUILD_TYPE=Debug -DLUMAREL_SANITIZE=ON -DLUMAREL_BUILD_BENCH=OFF

say "Running the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Qt's own libraries were not built with the sanitizers; leave their
# allocations that live until exit out of the leak report.
export LSAN_OPTIONS="suppressions=$LUMAREL_ROOT/scripts/lsan-suppressions.txt:print_suppressions=0"
ctest --test-dir "$LUMAREL_BUILD" --output-on-failure -j "$(nproc)"
