#!/usr/bin/env bash
# Runs one Windows program under Wine (ctest's emulator for the Windows build).
# Uses the display in DISPLAY, or a private Xvfb when there is none.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
gaugelet_wine_prefix
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" wine "$@"
fi
exec wine "$@"
