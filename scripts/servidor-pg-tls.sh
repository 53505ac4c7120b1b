#!/usr/bin/env bash
# A second private PostgreSQL cluster that accepts encrypted connections
# only (hostssl in pg_hba.conf, nothing else over the network), for the
# tests of the connection's sslmode. It is made as scripts/servidor-pg.sh
# makes the first (same roles, a made-up password of its own), on a port of its own,
# with a certificate authority and a server certificate made here with
# openssl for this cluster alone, and a second authority that signed
# nothing, to show a wrong one refused.
#
#   scripts/servidor-pg-tls.sh iniciar [carpeta]   prints the variables to export
#   scripts/servidor-pg-tls.sh parar   [carpeta]
set -euo pipefail
cd "$(dirname "$0")/.."
accion=${1:?iniciar o parar}
carpeta=$(realpath -m "${2:-${ASIENTOS_PG_TLS_CARPETA:-/tmp/asientos-pg-tls}}")
puerto=${ASIENTOS_PG_TLS_PUERTO:-54330}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
command -v openssl >/dev/null || { echo "Falta openssl (paquete openssl)." >&2; exit 1; }

como() {  # runs a server program as the cluster's owner
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The authority, and the server's certificate for 127.0.0.1 and localhost,
# made again when missing or about to expire.
certificados() {
  local c=$carpeta/tls
  if [ -f "$c/servidor.crt" ] && openssl x509 -checkend 86400 -noout -in "$c/servidor.crt" >/dev/null 2>&1; then
    return 1
  fi
  como bash -c "
    set -e; umask 077; mkdir -p '$c'; cd '$c'
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj '/CN=Autoridad de prueba de Asientos Modelo' \
      -keyout ca.key -out ca.crt 2>/dev/null
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj '/CN=Otra autoridad' \
      -keyout otra-ca.key -out otra-ca.crt 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout servidor.key -out servidor.csr 2>/dev/null
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' > servidor.ext
    openssl x509 -req -in servidor.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 30 \
      -extfile servidor.ext -out servidor.crt 2>/dev/null
    chmod 644 ca.crt otra-ca.crt"
  return 0
}

case "$accion" in
iniciar)
  eval "$(ASIENTOS_PG_PUERTO=$puerto scripts/servidor-pg.sh iniciar "$carpeta")"
  nuevos=0
  certificados && nuevos=1
  hba=$carpeta/datos/pg_hba.conf
  if [ "$nuevos" = 1 ] || ! grep -q '^hostssl' "$hba"; then
    como bash -c "cat > '$hba'" <<'HBA'
# Only the cluster's owner, on its own socket, without encryption; over the
# network, encrypted sessions only.
local   all  all                  trust
hostssl all  all  127.0.0.1/32    scram-sha-256
HBA
    como "$bin/psql" -h "$carpeta" -p "$puerto" -U postgres -d postgres -qtA -v ON_ERROR_STOP=1 >/dev/null <<SQL
ALTER SYSTEM SET ssl = on;
ALTER SYSTEM SET ssl_cert_file = '$carpeta/tls/servidor.crt';
ALTER SYSTEM SET ssl_key_file = '$carpeta/tls/servidor.key';
SELECT pg_reload_conf();
SQL
    # The reload is asynchronous: wait until the server answers with TLS on.
    for _ in $(seq 50); do
      [ "$(como "$bin/psql" -h "$carpeta" -p "$puerto" -U postgres -d postgres -qtA -c 'SHOW ssl')" = on ] && break
      sleep 0.1
    done
  fi
  echo "export ASIENTOS_PG_TLS_SERVIDOR=$ASIENTOS_PG_SERVIDOR"
  echo "export ASIENTOS_PG_TLS_CLAVE=$ASIENTOS_PG_CLAVE"
  echo "export ASIENTOS_PG_TLS_CA=$carpeta/tls/ca.crt"
  echo "export ASIENTOS_PG_TLS_OTRA_CA=$carpeta/tls/otra-ca.crt"
  echo "export ASIENTOS_PG_TLS_CARPETA=$carpeta"
  ;;
parar)
  scripts/servidor-pg.sh parar "$carpeta"
  ;;
*) echo "uso: $0 iniciar|parar [carpeta]" >&2; exit 2 ;;
esac
