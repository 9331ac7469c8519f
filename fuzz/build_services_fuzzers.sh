#!/usr/bin/env bash
# Builds and runs the services' two fuzz targets with clang (libFuzzer + ASan + UBSan) for a
# bounded time each: fuzz/build_services_fuzzers.sh [SECONDS] (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build/fuzz-services
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc)
clang++ "${flags[@]}" fuzz/fuzz_plugin_reply.cpp src/services/app/PluginReply.cpp src/services/ads/AdsAnswerText.cpp \
  src/services/app/IntText.cpp -o "$out/fuzz_plugin_reply"
clang++ "${flags[@]}" fuzz/fuzz_server_settings.cpp src/services/app/ServerSettings.cpp src/services/app/PromoImage.cpp \
  src/platform/text/BoundedJson.cpp src/platform/text/SafeText.cpp -lcrypto -o "$out/fuzz_server_settings"
for target in fuzz_plugin_reply fuzz_server_settings; do
  mkdir -p "$out/corpus-$target"
  "$out/$target" -max_total_time="$seconds" -max_len=4096 "$out/corpus-$target"
done
