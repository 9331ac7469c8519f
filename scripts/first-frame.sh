#!/usr/bin/env bash
# How long after start the game's first frame is presented, on the software renderer (Mesa's
# llvmpipe) under one Xvfb that every start connects to, as a desktop's X server would be. Each
# start gets a fresh data folder (a first launch) and the real audio device probe (no
# SDL_AUDIODRIVER). With several binaries they are alternated, so a comparison sees the same
# machine load; each line then gives a binary's median, its range and every value.
# Usage: scripts/first-frame.sh [STARTS (default 15)] [BINARY ... (default build/release/throng)]
set -euo pipefail
cd "$(dirname "$0")/.."
starts="${1:-15}"
shift || true
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=(build/release/throng)
[[ "$starts" =~ ^[1-9][0-9]*$ ]] || { echo "first-frame: STARTS must be a whole number above 0, got '$starts'" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "first-frame: xvfb-run is missing (scripts/setup.sh installs xvfb)" >&2; exit 2; }
for binary in "${binaries[@]}"; do
  [ -x "$binary" ] || { echo "first-frame: no $binary (build it first)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Runs inside the one Xvfb: every start of every binary, alternating, one value per line in
# $work/<index>.txt.
cat >"$work/starts.sh" <<'STARTS'
#!/usr/bin/env bash
set -euo pipefail
work="$1"; starts="$2"; shift 2
for ((start = 0; start < starts; ++start)); do
  index=0
  for binary in "$@"; do
    data="$(mktemp -d "$work/data.XXXXXX")"
    line="$(LIBGL_ALWAYS_SOFTWARE=1 "$binary" --data-dir "$data" --frames 30 --stats 2>&1 | grep -m1 'first frame presented' || true)"
    rm -rf "$data"
    [ -n "$line" ] || { echo "first-frame: $binary printed no first frame" >&2; exit 1; }
    sed -E 's/.*presented ([0-9.]+) ms.*/\1/' <<<"$line" >>"$work/$index.txt"
    index=$((index + 1))
  done
done
STARTS
xvfb-run -a bash "$work/starts.sh" "$work" "$starts" "${binaries[@]}"

index=0
for binary in "${binaries[@]}"; do
  sort -n "$work/$index.txt" | awk -v name="$binary" '
    { value[NR] = $1 }
    END {
      median = NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
      line = ""
      for (i = 1; i <= NR; ++i) line = line " " value[i]
      printf "%s: first frame median %s ms [%s-%s] over %d starts:%s\n", name, median, value[1], value[NR], NR, line
    }'
  index=$((index + 1))
done
