#!/usr/bin/env bash
# Installs what building, running, testing and packaging need on Debian 12.
set -euo pipefail
paquetes=(build-essential cmake ninja-build pkg-config
          qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc qt6-translations-l10n
          libsqlite3-dev unixodbc unixodbc-dev tdsodbc
          postgresql-15 odbc-postgresql openssl
          libgtest-dev libbenchmark-dev
          sqlite3 python3
          clang libclang-rt-14-dev
          dpkg-dev file lintian desktop-file-utils appstream)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${faltan[@]}"
