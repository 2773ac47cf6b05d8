#!/usr/bin/env bash
# Builds everything from nothing and runs every test: native (plain and under
# ASan/UBSan), the Windows tests under Wine, the end-to-end tests and the
# fuzzer. ctest's summary is the last thing printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

"$root/scripts/install-deps.sh"

jobs="$(nproc)"
for preset in native asan windows; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
cmake --install build/windows >/dev/null

source "$root/scripts/xvfb.sh"
source "$root/scripts/wine-env.sh"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  gaugelet_stop_xvfb
}
trap cleanup EXIT
gaugelet_start_xvfb
gaugelet_wine_prefix
gaugelet_wine_warm

# One ctest run over all build trees, so there is one summary.
mkdir -p build/all
{
  echo "subdirs(\"$root/build/native\")"
  echo "subdirs(\"$root/build/asan\")"
  echo "subdirs(\"$root/build/windows\")"
} > build/all/CTestTestfile.cmake

set +e
ctest --test-dir build/all -j "$jobs" --output-on-failure --timeout 900
rc=$?
set -e
cleanup >/dev/null 2>&1
trap - EXIT
exit $rc
