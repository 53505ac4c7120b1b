#!/usr/bin/env bash
# Configures build/ (the arguments go to CMake) and builds the program and
# its demo-database tool: what the demos need, a few minutes on two cores.
# OBJETIVOS names other targets; OBJETIVOS=all builds everything, the tests
# and their helpers included (scripts/pruebas.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
read -ra objetivos <<< "${OBJETIVOS:-asientos-modelo asientos-demo-db}"
cmake --build build -j2 --target "${objetivos[@]}"
