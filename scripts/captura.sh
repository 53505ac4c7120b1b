#!/usr/bin/env bash
# Draws the README's pictures with the program itself, offscreen and in
# Spanish: the screen holding a demo template, the account lookup over it,
# and the window that replaces an account with the lines it will change.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/compila.sh
base=$(mktemp -d)/asientos.db
build/bin/asientos-demo-db "$base"
LANG=es_AR.UTF-8 QT_QPA_PLATFORM=offscreen build/bin/asientos-captura "$base" docs/pantalla.png docs/consulta.png docs/reemplazo.png
echo "docs/pantalla.png, docs/consulta.png y docs/reemplazo.png actualizadas"
