#!/usr/bin/env bash
# Builds and runs every test: those that use a database also on a private
# PostgreSQL server, started for the run and stopped after it.
set -euo pipefail
cd "$(dirname "$0")/.."
OBJETIVOS=all scripts/compila.sh -DASIENTOS_BENCH=ON  # benchmarks built too, so they keep compiling
carpeta=$(mktemp -d /tmp/asientos-pruebas-pg.XXXXXX)
trap 'scripts/servidor-pg.sh parar "$carpeta"; rm -rf "$carpeta"' EXIT
# A port nobody listens on, so that a server of one's own can keep running.
export ASIENTOS_PG_PUERTO=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
eval "$(scripts/servidor-pg.sh iniciar "$carpeta")"
ctest --test-dir build --output-on-failure -j2
