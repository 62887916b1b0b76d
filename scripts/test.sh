#!/usr/bin/env bash
# Installs what is missing, builds Lumarel with its tests and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_lumarel -DLUMAREL_BUILD_TESTS=ON

say "Running the tests (widgets on Qt's offscreen platform)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$LUMAREL_BUILD" --output-on-failure -j "$(nproc)"

# The same tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (about seven minutes from nothing on two cores).
bash "$LUMAREL_ROOT/scripts/sanitize.sh"
