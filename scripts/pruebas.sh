#!/usr/bin/env bash
# Builds and runs every test: those that use a database also on a private
# PostgreSQL server, started for the run and stopped after it.
set -euo pipefail
cd "$(dirname "$0")/.."
OBJETIVOS=all scripts/compila.sh -DASIENTOS_BENCH=ON  # benchmarks built too, so they keep compiling
carpeta=$(mktemp -d /tmp/asientos-pruebas-pg.XXXXXX)
carpeta_tls=$(mktemp -d /tmp/asientos-pruebas-pg-tls.XXXXXX)
trap 'scripts/servidor-pg.sh parar "$carpeta"; scripts/servidor-pg-tls.sh parar "$carpeta_tls"; rm -rf "$carpeta" "$carpeta_tls"' EXIT
# Ports nobody listens on, so that a server of one's own can keep running.
puerto_libre() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
export ASIENTOS_PG_PUERTO=$(puerto_libre)
eval "$(scripts/servidor-pg.sh iniciar "$carpeta")"
# A second one that accepts encrypted connections only.
eval "$(ASIENTOS_PG_TLS_PUERTO=$(puerto_libre) scripts/servidor-pg-tls.sh iniciar "$carpeta_tls")"
ctest --test-dir build --output-on-failure -j2
