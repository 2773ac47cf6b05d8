#!/usr/bin/env bash
# Builds Gaugelet for Windows and starts it under Wine from dist/.
# With an X display it runs until you close it (F12, Escape or the menu);
# without one it runs under a private Xvfb, takes a screenshot and ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

"$root/scripts/install-deps.sh"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target Gaugelet
cmake --install build/windows >/dev/null

source "$root/scripts/wine-env.sh"
gaugelet_wine_prefix

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "starting dist/Gaugelet.exe on $DISPLAY (F12 ends it)"
  cd dist && exec wine ./Gaugelet.exe
fi

source "$root/scripts/xvfb.sh"
gaugelet_start_xvfb
trap 'wineserver -k >/dev/null 2>&1 || true; gaugelet_stop_xvfb' EXIT
(cd dist && wine ./Gaugelet.exe >/dev/null 2>&1 &)
seconds="${GAUGELET_RUN_SECONDS:-10}"
for _ in $(seq 1 40); do
  xdotool search --name '^Gaugelet Version' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep "$seconds"
shot="$root/build/screenshot.png"
import -window root "$shot"
echo "no X display: Gaugelet ran under Xvfb ($DISPLAY) for ${seconds}s"
echo "screenshot: $shot"
echo "log: $root/dist/log.txt   settings: $root/dist/Gaugelet.ini"
