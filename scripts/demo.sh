#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and starts
# the program on it as the suite's menu would, logged in as "admin".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
scripts/compila.sh
build/bin/asientos-demo-db build/demo/asientos.db
base="$PWD/build/demo/asientos.db"
exec build/bin/asientos-modelo "@ParametroAdicional=;@Menu=CONTAB;@Server=SQLITE;@DbName=$base;@Usuario=admin;@Password=admin;@UsuarioLogeado=admin;@Caja=1;"
