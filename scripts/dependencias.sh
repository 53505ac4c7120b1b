#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12.
set -euo pipefail
paquetes=(build-essential cmake ninja-build pkg-config
          qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc
          libsqlite3-dev unixodbc unixodbc-dev tdsodbc
          libgtest-dev libbenchmark-dev
          sqlite3 python3
          clang libclang-rt-14-dev)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${faltan[@]}"
