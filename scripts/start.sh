#!/usr/bin/env bash
# Installs what is missing, builds Lumarel and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_lumarel

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "lumarel: there is no display to open the window on. Start it from a desktop session," >&2
  echo "or on a machine without a screen with: xvfb-run $LUMAREL_BUILD/lumarel/lumarel" >&2
  exit 1
fi
say "Starting $LUMAREL_BUILD/lumarel/lumarel"
exec "$LUMAREL_BUILD/lumarel/lumarel"
