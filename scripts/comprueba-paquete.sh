#!/usr/bin/env bash
# Checks the package scripts/paquete.sh made: lintian finds no error and no
# hardening missing from the program (Debian's build flags), the menu
# entry and the AppStream metadata validate, and the program unpacked
# from it (never installed on this machine) starts offscreen on the demo
# company, as from the desktop menu, and ends by itself without writing
# into its own folders, which are read-only (as root the program runs as
# "nobody", so that they really are).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t debs < <(ls build/paquete/asientos-modelo_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "se esperaba un paquete en build/paquete/: ${debs[*]}"; exit 1; }
deb=${debs[0]}

echo "== lintian"
informe=$(lintian --fail-on error --info "$deb") || { echo "$informe"; exit 1; }
echo "$informe"
if grep -q 'hardening-' <<< "$informe"; then
  echo "al programa le falta protección de las banderas de Debian (dpkg-buildflags)"; exit 1
fi

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
raiz=$tmp/raiz
dpkg-deb -x "$deb" "$raiz"
echo "== desktop-file-validate, appstreamcli validate"
desktop-file-validate "$raiz"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$raiz"/usr/share/metainfo/*.metainfo.xml

echo "== dependencias"
depende=$(dpkg-deb -f "$deb" Depends)
echo "$depende"
for p in libqt6sql6-sqlite qt6-translations-l10n libqt6widgets6 libsqlite3-0; do
  grep -q "\b$p\b" <<< "$depende" || { echo "falta la dependencia $p"; exit 1; }
done

echo "== arranque desde el paquete desempaquetado"
programa=$raiz/usr/bin/asientos-modelo
casa=$tmp/casa
mkdir -p "$casa"
chmod 755 "$tmp"
chmod -R a-w "$raiz"
find "$raiz" -printf '%p %s %T@ %m\n' | sort > "$tmp/antes"
como=()
usuario=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$casa"
  como=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  usuario=nobody
fi
corre() {
  env -i PATH=/usr/bin:/bin HOME="$casa" USER="$usuario" QT_QPA_PLATFORM=offscreen \
    timeout 120 "${como[@]}" "$programa" "$@"
}
corre --version
# The first start creates the demo company in the user's folder, the second
# opens it; each reaches the screen and ends.
corre --crear-demo --cerrar-al-iniciar
corre --cerrar-al-iniciar
find "$raiz" -printf '%p %s %T@ %m\n' | sort > "$tmp/despues"
diff "$tmp/antes" "$tmp/despues" || { echo "el programa escribió en su carpeta de instalación"; exit 1; }
base="$casa/.local/share/Asientos Modelo/asientos.db"
[ -s "$base" ] || { echo "no se creó $base"; exit 1; }
usos=$(sqlite3 "$base" "SELECT COUNT(*) FROM Control_Acceso WHERE NombreUsuario = '$usuario'")
[ "$usos" = 2 ] || { echo "se esperaban 2 ingresos de $usuario, hay $usos"; exit 1; }
echo "paquete comprobado: $deb"
