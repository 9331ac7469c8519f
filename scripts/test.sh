#!/usr/bin/env bash
# Sets up the machine, builds the release configuration and runs the whole test suite.
# Usage: scripts/test.sh [preset]   (release by default; debug and asan also exist)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# The screen shows failures and the summary; every line CTest wrote is in build/$preset/ctest.log.
ctest --preset "$preset" --output-log "build/$preset/ctest.log" |
  grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
