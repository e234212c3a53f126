#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 (skipped when present).
set -euo pipefail
pacotes=(cmake ninja-build g++ libgtest-dev libgmock-dev
         qt6-base-dev libqt6sql6-ibase libqt6sql6-sqlite qt6-httpserver-dev qt6-websockets-dev qt6-webengine-dev
         firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev
         xvfb xauth xdotool x11-utils fonts-dejavu-core libbackward-cpp-dev libdw-dev libssl-dev python3
         iproute2 nftables
         qtkeychain-qt6-dev gnome-keyring dbus-daemon)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  echo "instalando: ${faltam[*]}"
  sudo_cmd=""; [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${faltam[@]}"
fi
