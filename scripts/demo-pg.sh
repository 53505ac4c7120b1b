#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL server
# (folder /tmp/asientos-pg, port 54329, only on this machine), creates the
# demo company on it (database asientos_demo) and starts the program on it
# as the suite's menu would, logged in as "admin".
# "scripts/servidor-pg.sh parar" stops the server; its data stays for the next start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
scripts/compila.sh
eval "$(scripts/servidor-pg.sh iniciar)"
export ASIENTOS_PG_CLAVE  # the demo tool reads the password from here, never from its arguments
build/bin/asientos-demo-db --postgres "$ASIENTOS_PG_SERVIDOR" asientos_demo "$ASIENTOS_PG_USUARIO"
# The suite's menu passes the password on the command line: so does this.
exec build/bin/asientos-modelo "@ParametroAdicional=;@Menu=CONTAB;@Server=postgres:$ASIENTOS_PG_SERVIDOR;@DbName=asientos_demo;@Usuario=admin;@Password=$ASIENTOS_PG_CLAVE;@UsuarioLogeado=admin;@Caja=1;"
