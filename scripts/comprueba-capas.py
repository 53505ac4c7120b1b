#!/usr/bin/env python3
"""Checks that the README's layout table says what the build links.

Usage: comprueba-capas.py <source folder> [<cmake>]

Configures the source in a temporary folder with --graphviz and compares,
for each of the program's libraries, its PUBLIC links (solid arrows) and
its PRIVATE ones (dotted) to the program's other libraries with the last
two columns of the README's table.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path


def del_readme(readme):
    tabla = {}
    for linea in readme.read_text(encoding="utf-8").splitlines():
        m = re.match(r"\| `(\w+)/` \|.*\|([^|]*)\|([^|]*)\|$", linea)
        if m:
            tabla[m[1]] = (set(re.findall(r"`(\w+)`", m[2])), set(re.findall(r"`(\w+)`", m[3])))
    return tabla


def del_grafo(fuente, cmake):
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([cmake, "-S", fuente, "-B", tmp, "-G", "Ninja", f"--graphviz={tmp}/g.dot"],
                       check=True, stdout=subprocess.DEVNULL)
        texto = Path(tmp, "g.dot").read_text(encoding="utf-8")
    nombres = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', texto))
    enlaces = []
    for a, b, estilo in re.findall(r'"(node\d+)" -> "(node\d+)"(?: \[ style = (\w+) \])?', texto):
        enlaces.append((nombres[a], nombres[b], estilo or "solid"))
    return enlaces


def main():
    fuente = Path(sys.argv[1])
    cmake = sys.argv[2] if len(sys.argv) > 2 else "cmake"
    tabla = del_readme(fuente / "README.md")
    propias = {n for n in tabla if (fuente / n / "CMakeLists.txt").exists()}
    grafo = {n: (set(), set()) for n in propias}
    for a, b, estilo in del_grafo(str(fuente), cmake):
        if a in propias and b in propias and estilo in ("solid", "dotted"):
            grafo[a][0 if estilo == "solid" else 1].add(b)
    diferencias = []
    for n in sorted(propias):
        if tabla[n] != grafo[n]:
            diferencias.append(f"{n}: README says public {sorted(tabla[n][0])} private {sorted(tabla[n][1])}, "
                               f"the build links public {sorted(grafo[n][0])} private {sorted(grafo[n][1])}")
    if not propias:
        diferencias.append("no library found in the README's layout table")
    for d in diferencias:
        print(d)
    return 1 if diferencias else 0


if __name__ == "__main__":
    sys.exit(main())
