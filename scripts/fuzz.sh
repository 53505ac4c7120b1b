#!/usr/bin/env bash
# Explores the fuzz targets: scripts/fuzz.sh [seconds per target] [target...]
# (default 60 seconds, every target under fuzz/corpus/), one at a time and
# niced. Builds build-san/ first (scripts/pruebas-sanitizadas.sh's build).
#
# What a target finds goes to build-san/fuzz/<target>/ (new inputs) and
# build-san/fuzz/hallazgos/<target>/ (a crash or a broken property, with
# its input). Mend the code and keep the input, minimised
# (build-san/bin/fuzz_<target> -minimize_crash=1 <input>), under
# fuzz/regresiones/<target>/: ctest replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-60}
[ $# -gt 0 ] && shift
CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DASIENTOS_SANITIZE=ON -DASIENTOS_FUZZ=ON > /dev/null
cmake --build build-san -j2
objetivos=("$@")
[ ${#objetivos[@]} -eq 0 ] && mapfile -t objetivos < <(ls fuzz/corpus)
raiz=$PWD
for o in "${objetivos[@]}"; do
  trabajo=build-san/fuzz/$o
  hallazgos=build-san/fuzz/hallazgos/$o
  mkdir -p "$trabajo" "$hallazgos"
  entradas=("$raiz/$trabajo" "$raiz/fuzz/corpus/$o")
  [ -d "fuzz/regresiones/$o" ] && entradas+=("$raiz/fuzz/regresiones/$o")
  echo "== $o: $segundos s"
  (cd "$trabajo" && nice -n 10 "$raiz/build-san/bin/fuzz_$o" -max_total_time="$segundos" -jobs=1 -workers=1 \
     -print_final_stats=1 -artifact_prefix="$raiz/$hallazgos/" "${entradas[@]}" > /dev/null 2>&1 || true)
  grep -E "stat::number_of_executed_units|ERROR|PROPIEDAD|SUMMARY|Test unit written" "$trabajo/fuzz-0.log" || true
done
