// Writes which characters fold into another (QChar::toCaseFolded), as the
// Qt this tool is built with says, for PlegadosUnicode: the equivalents of
// ES_CI are then sought among those alone, not by a walk over Unicode at
// every start of the program.
//   genera-plegados <output file>
#include "PlegadosUnicode.h"
#include <QFile>
#include <QtGlobal>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera-plegados <archivo de salida>\n");
        return 2;
    }
    QByteArray texto = "// Written by genera-plegados at build time: do not edit.\n"
                       "constexpr char VersionQtPlegados[] = \"";
    texto += qVersion();
    texto += "\";\nconstexpr char32_t Plegados[] = {";
    int enLinea = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (!PlegadosUnicode::sePliega(cp))
            continue;
        texto += (enLinea++ % 12 == 0) ? "\n    " : " ";
        texto += "0x" + QByteArray::number(uint(cp), 16) + ',';
    }
    texto += "\n};\n";
    QFile archivo(QString::fromLocal8Bit(argv[1]));
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write(texto) != texto.size()) {
        std::fprintf(stderr, "genera-plegados: no se pudo escribir %s\n", argv[1]);
        return 1;
    }
    return 0;
}
