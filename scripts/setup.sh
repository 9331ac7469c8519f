#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and playing Throng need.
# Idempotent: packages already present are skipped, and nothing is printed when none is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsqlite3-dev sqlite3
  nlohmann-json3-dev libglm-dev libcli11-dev
  libssl-dev openssl libcurl4-openssl-dev libcpp-httplib-dev
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  librecast-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev
  fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl1 libegl-mesa0
  valgrind
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
