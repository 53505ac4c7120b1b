#!/usr/bin/env bash
# Draws the README's pictures with the program itself, offscreen and in
# Spanish: the screen holding a demo template, the account lookup over it,
# and the window that replaces an account with the lines it will change.
set -euo pipefail
cd "$(dirname "$0")/.."
OBJETIVOS="asientos-captura asientos-demo-db" scripts/compila.sh
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
base=$carpeta/asientos.db
build/bin/asientos-demo-db "$base"
# A common laptop's screen, 1280 by 800: the window opens as it would there.
cat > "$carpeta/pantalla.json" <<'FIN'
{"screens": [{"name": "captura", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
FIN
LANG=es_AR.UTF-8 QT_QPA_PLATFORM="offscreen:configfile=$carpeta/pantalla.json" \
  build/bin/asientos-captura "$base" docs/pantalla.png docs/consulta.png docs/reemplazo.png
echo "docs/pantalla.png, docs/consulta.png y docs/reemplazo.png actualizadas"
