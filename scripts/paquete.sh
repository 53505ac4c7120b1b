#!/usr/bin/env bash
# Builds the Debian package build/paquete/asientos-modelo_<version>_<arch>.deb
# from build/ (scripts/compila.sh builds it first): what `cmake --install`
# lays out, the program stripped, its dependencies worked out from the
# binary by dpkg-shlibdeps. Install it with
#   sudo apt install ./build/paquete/asientos-modelo_*.deb
# scripts/comprueba-paquete.sh checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/compila.sh "$@"
rm -f build/paquete/asientos-modelo_*.deb
cpack --config build/CPackConfig.cmake > build/paquete.log || { cat build/paquete.log; exit 1; }
ls build/paquete/asientos-modelo_*.deb
