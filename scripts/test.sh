#!/usr/bin/env bash
# Sets up the machine, builds the release configuration and runs the whole test suite.
# Usage: scripts/test.sh [preset]   (release by default; debug and asan also exist)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
