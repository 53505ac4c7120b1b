#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer and UndefinedBehavior-
# Sanitizer into build-san/, with the fuzz targets, and runs every test
# there; ctest also replays the stored fuzz corpora (no exploration).
# Any sanitizer report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DASIENTOS_SANITIZE=ON -DASIENTOS_FUZZ=ON "$@"
cmake --build build-san -j2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-san --output-on-failure -j2
