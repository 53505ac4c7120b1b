#!/usr/bin/env bash
# Builds the Debian package build/paquete/asientos-modelo_<version>_<arch>.deb:
# what `cmake --install` lays out, the program stripped, its dependencies
# worked out from the binary by dpkg-shlibdeps. Install it with
#   sudo apt install ./build/paquete/asientos-modelo_*.deb
# scripts/comprueba-paquete.sh checks it.
#
# The package's program is built apart, in build/obra-paquete/, with the
# flags Debian builds its packages with (dpkg-buildflags, every hardening
# option: stack protector, fortified functions, read-only relocations bound
# at once) and without the tests; build/ keeps its own flags, so neither
# build undoes the other. Arguments go to CMake's configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
banderas() { dpkg-buildflags --get "$1"; }
enlace=$(banderas LDFLAGS)
cmake -S . -B build/obra-paquete -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASIENTOS_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(banderas CPPFLAGS) $(banderas CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$enlace" -DCMAKE_SHARED_LINKER_FLAGS="$enlace" -DCMAKE_MODULE_LINKER_FLAGS="$enlace" \
  "$@"
cmake --build build/obra-paquete -j2
rm -f build/paquete/asientos-modelo_*.deb
cpack --config build/obra-paquete/CPackConfig.cmake -B build/paquete > build/paquete.log || { cat build/paquete.log; exit 1; }
ls build/paquete/asientos-modelo_*.deb
