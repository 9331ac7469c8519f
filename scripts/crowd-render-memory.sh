#!/usr/bin/env bash
# Runs the game in a window on the software renderer (Mesa's llvmpipe, under Xvfb) with a crowd
# of 1,000 members in view and prints what it cost: the last --stats lines (frame rate, draw
# calls, instances, triangles, resident memory read by the game after a frame), then a summary
# with the median frame rate, the steady resident memory (the last --stats line) and the peak
# resident memory of the whole run (/usr/bin/time's maximum resident set size).
# The level is bench/levels/straight_999.json (a straight track, one +999 gate at the start) in
# place of level 1 of a copy of content/; a fresh data folder; an input script accepts the
# privacy policy and holds the pointer down so the crowd runs.
# Usage: scripts/crowd-render-memory.sh [build dir (default build/release)] [seconds (default 14)] [WxH (default 540x960)]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
seconds="${2:-14}"
size="${3:-540x960}"
for tool in xvfb-run /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "crowd-render-memory: $tool is missing (scripts/setup.sh installs xvfb)" >&2; exit 2; }
done
[ -x "$build/throng" ] || { echo "crowd-render-memory: no $build/throng (build it first)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r content "$work/content"
cp bench/levels/straight_999.json "$work/content/levels/Lv1.json"
mkdir "$work/data"
cat >"$work/input.jsonl" <<'SCRIPT'
{"frame": 2, "tap": "btnAccept"}
{"frame": 6, "pointer": "down", "x": 0.5, "y": 0.3}
{"frame": 10, "pointer": "move", "x": 0.55, "y": 0.3}
{"frame": 16, "pointer": "move", "x": 0.5, "y": 0.3}
SCRIPT

THRONG_CONTENT_DIR="$work/content" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a /usr/bin/time -v -o "$work/time.txt" "$build/throng" --data-dir "$work/data" --level 1 \
  --input "$work/input.jsonl" --seconds "$seconds" --stats --size "$size" >"$work/run.txt" 2>&1 || {
  cat "$work/run.txt" >&2
  exit 1
}
# The crowd is complete once the instances stop growing; the last five lines are well past that.
grep -E '^throng: [0-9]+ fps' "$work/run.txt" | tail -n 5 | tee "$work/steady.txt"
peak_kb="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")"
median_fps="$(awk '{print $2}' "$work/steady.txt" | sort -n | sed -n 3p)"
awk -v peak_kb="$peak_kb" -v median="$median_fps" '
  { calls = $4; instances = $7; triangles = $9; resident = $11 }
  END {
    printf "median %s fps, %s draw calls, %s instances, %s triangles, steady %s MB resident, peak %.0f MB resident\n",
           median, calls, instances, triangles, resident, peak_kb / 1024
  }' "$work/steady.txt"
