#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests and the server demo, in a folder
# of its own: it listens on 127.0.0.1 and on a Unix socket in that folder
# only, and stops with "parar".
#
#   scripts/servidor-pg.sh iniciar [carpeta]   prints the variables to export
#   scripts/servidor-pg.sh parar   [carpeta]
#
# The server refuses to run as root: as root it runs as the postgres user.
# The password of the program's role is made up when the cluster is created
# and kept in the folder (readable by its owner only); nothing else holds it.
set -euo pipefail
accion=${1:?iniciar o parar}
carpeta=$(realpath -m "${2:-${ASIENTOS_PG_CARPETA:-/tmp/asientos-pg}}")
puerto=${ASIENTOS_PG_PUERTO:-54329}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bin" ] || { echo "PostgreSQL no está instalado (postgresql)." >&2; exit 1; }

como() {  # runs a server program as the cluster's owner
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$accion" in
iniciar)
  if [ ! -f "$carpeta/datos/PG_VERSION" ]; then
    mkdir -p "$carpeta"
    [ "$(id -u)" = 0 ] && chown postgres: "$carpeta"
    como bash -c "umask 077; head -c 18 /dev/urandom | base64 | tr '+/' 'xy' > '$carpeta/clave'"
    como "$bin/initdb" -D "$carpeta/datos" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
      --encoding=UTF8 --locale=C.UTF-8 >/dev/null
  fi
  if ! como "$bin/pg_ctl" -D "$carpeta/datos" status >/dev/null 2>&1; then
    como "$bin/pg_ctl" -D "$carpeta/datos" -l "$carpeta/servidor.log" -w start \
      -o "-p $puerto -k $carpeta -c listen_addresses=127.0.0.1 -c fsync=off" >/dev/null
  fi
  clave=$(como cat "$carpeta/clave")
  como "$bin/psql" -h "$carpeta" -p "$puerto" -U postgres -d postgres -qtA -v ON_ERROR_STOP=1 <<SQL >/dev/null
SET client_min_messages = warning;
SELECT 'CREATE ROLE asientos LOGIN CREATEDB' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'asientos')
\gexec
ALTER ROLE asientos PASSWORD '$clave';
-- Dropping a test's database ends the sessions its users left open.
GRANT pg_signal_backend TO asientos;
-- The rights the program needs, in two groups that no one logs in as
-- (the schema grants them what they may read and write).
SELECT format('CREATE ROLE %I NOLOGIN', r) FROM unnest(ARRAY['asientos_administradores', 'asientos_usuarios']) r
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r)
\gexec
-- The demo company's users log in as themselves: admin with an
-- administrator's rights, the others with a user's. None is the owner, nor
-- a member of it (as clusters made before had them).
SELECT format('CREATE ROLE %I LOGIN', u) FROM unnest(ARRAY['admin', 'operador', 'consulta']) u
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u)
\gexec
SELECT format('REVOKE asientos FROM %I', m.rolname) FROM pg_auth_members a
  JOIN pg_roles g ON g.oid = a.roleid JOIN pg_roles m ON m.oid = a.member
 WHERE g.rolname = 'asientos' AND m.rolname IN ('admin', 'operador', 'consulta')
\gexec
GRANT asientos_administradores TO admin;
GRANT asientos_usuarios TO operador, consulta;
-- The tests' own user plants their fixtures (tables dropped, settings
-- written) as the owner would: it is nobody's login in the demo.
SELECT 'CREATE ROLE contador LOGIN IN ROLE asientos' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'contador')
\gexec
ALTER ROLE admin PASSWORD '$clave';
ALTER ROLE operador PASSWORD '$clave';
ALTER ROLE consulta PASSWORD '$clave';
ALTER ROLE contador PASSWORD '$clave';
SQL
  echo "export ASIENTOS_PG_SERVIDOR=127.0.0.1,$puerto"
  echo "export ASIENTOS_PG_USUARIO=asientos"
  echo "export ASIENTOS_PG_CLAVE=$clave"
  echo "export ASIENTOS_PG_CARPETA=$carpeta"
  ;;
parar)
  if [ -f "$carpeta/datos/PG_VERSION" ]; then
    como "$bin/pg_ctl" -D "$carpeta/datos" -m fast -w stop >/dev/null 2>&1 || true
  fi
  ;;
*) echo "uso: $0 iniciar|parar [carpeta]" >&2; exit 2 ;;
esac
