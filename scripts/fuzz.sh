#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan; the fuzz preset) and runs them, each seeded
# with the real files it parses.
# Usage: scripts/fuzz.sh [TARGET|all] [SECONDS]   (all targets, 10 s each, by default)
#   TARGET is a fuzz/fuzz_*.cpp name without fuzz_ (level_file, pointer_script, ...).
# Each target's corpus grows in build/fuzz/corpus/TARGET; a finding is saved as
# build/fuzz/findings/TARGET/crash-* and makes the script exit 1.
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
seconds="${2:-10}"
[ -n "${THRONG_FUZZ_NO_BUILD:-}" ] || scripts/setup.sh
# clang and its sanitizer and libFuzzer runtimes, when missing.
missing=()
for pkg in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ] && [ -z "${THRONG_FUZZ_NO_BUILD:-}" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
[ -n "${THRONG_FUZZ_NO_BUILD:-}" ] || cmake --preset fuzz >/dev/null
targets=()
for source in fuzz/fuzz_*.cpp; do
  name="$(basename "$source" .cpp)"
  [ "$which" = all ] || [ "$name" = "fuzz_$which" ] && targets+=("$name")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz.sh: no target '$which'" >&2; exit 2; }
# THRONG_FUZZ_NO_BUILD=1 runs what is built already (so runs can overlap a build).
[ -n "${THRONG_FUZZ_NO_BUILD:-}" ] || cmake --build --preset fuzz -j "${THRONG_FUZZ_JOBS:-4}" --target "${targets[@]}"

# The real files each target reads, as its first corpus.
seed() {
  local name="$1" dir="$2"
  case "$name" in
    fuzz_level_file) cp content/levels/Lv*.json "$dir"/ ;;
    fuzz_level_template) cp content/levels/template.json "$dir"/ ;;
    fuzz_pointer_script) find tests content -name '*.jsonl' -exec cp {} "$dir"/ \; 2>/dev/null || true
      printf '%s\n' '{"frame": 10, "pointer": "down", "x": 0.5, "y": 0.3}' '{"time": 1.5, "pointer": "move", "x": 0.7, "y": 0.3}' \
        '{"frame": 90, "pointer": "up", "x": 0.7, "y": 0.3}' '{"frame": 120, "key": "B"}' > "$dir/readme.jsonl" ;;
    fuzz_content_files)
      local n=0
      for file in gameplay/tuning.json gameplay/colors.json upgrades/*.json rewards/time_rewards.json skins/skins.json \
          screens/tuning.json screens/gift.json; do
        for f in content/$file; do
          [ -f "$f" ] || continue
          case "$file" in gameplay/tuning.json) k=0 ;; gameplay/colors.json) k=1 ;; upgrades/*) k=2 ;; rewards/*) k=3 ;; skins/*) k=4 ;;
            screens/tuning.json) k=5 ;; screens/gift.json) k=7 ;; esac
          { printf "\\x0$k"; cat "$f"; } > "$dir/content-$n"; n=$((n + 1))
        done
      done
      # An animator controller (none ships as a file; the shape its reader documents).
      { printf '\x06'; printf '%s' '{"name": "giant", "parameters": [{"name": "Run", "type": "bool", "default": false},
        {"name": "Hit", "type": "trigger"}], "defaultState": "Idle", "states": [{"name": "Idle", "length": 1.0},
        {"name": "Fight", "length": 0.8, "loop": true, "speed": 1.0, "events": [{"time": 0.5, "name": "DoDamage"}]}],
        "transitions": [{"from": "Idle", "to": "Fight", "conditions": [{"parameter": "Hit"}]},
        {"from": "*", "to": "Idle", "exitTime": 1.0}]}'; } > "$dir/content-controller" ;;
    fuzz_saved_records)
      printf '%s' '{"day":1,"reward1":150,"reward2":200,"reward3":-1,"time":12.5,"indexReward":0}' > "$dir/time-reward"
      printf '%s' '{"indexReward":2,"time":3599.75,"reward3":300,"reward2":-1,"reward1":100,"day":31}' > "$dir/time-reward-order" ;;
    fuzz_secure_prefs) : ;;  # the target writes entries of its own (THRONG_FUZZ_SEEDS)
    fuzz_plugin_reply) printf '%s' '4,4-4,4-4,4-105-45-0,1-1,0' > "$dir/reply-released"
      printf '%s' '1-2-3-105-30-0,1-1,0-extra' > "$dir/reply-eight-parts" ;;
    fuzz_server_settings)
      printf '%s' '{"setting": "1", "open_att": 1, "cfatt": "0", "text": "Rate us", "link": "https://example.org/app",
        "linkpr": "https://example.org/promo", "imgpr": "https://example.org/images/promo.png"}' > "$dir/settings-full"
      printf '%s' '{"setting": 0}' > "$dir/settings-short" ;;
    *) find tests content -name "*${name#fuzz_}*" -type f -exec cp {} "$dir"/ \; 2>/dev/null || true ;;
  esac
}

status=0
for name in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$name"; findings="build/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  seed "$name" "$corpus"
  echo "== $name: $seconds s"
  log="build/fuzz/$name.log"
  if ! THRONG_FUZZ_SEEDS="$corpus" build/fuzz/fuzz/"$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" > "$log" 2>&1; then
    status=1
    echo "fuzz.sh: $name found a problem: $(ls "$findings" | head -1) (log: $log)" >&2
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/  /"
done
exit $status
