#!/usr/bin/env bash
# Builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/compila.sh -DASIENTOS_BENCH=ON  # benchmarks built too, so they keep compiling
ctest --test-dir build --output-on-failure -j2
