#!/usr/bin/env bash
# Installs what building, running and testing Selvane needs on Debian 12.
# Quick when everything is already there: apt is only asked for what is missing.
set -euo pipefail

packages=(
  qt6-base-dev libsqlite3-dev libsodium-dev libgtest-dev libbenchmark-dev
  cmake g++ make pkg-config sqlite3 xvfb xauth fonts-dejavu-core
  fonts-liberation2
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
