/*
 * Scrubs a key's value out of the process's own argv in place. It first joins argv[1] to argv[argc
 * - 1] into one line with a blank between each pair, and records for each byte which argument it
 * came from and where. It then finds every whole key in that line, matched without regard to case,
 * and marks the bytes after it, up to the next ';', as removed, even across argument boundaries.
 * Last, it closes up each argument over the removed bytes and pads its tail with zeros.
 */
#include "ArgumentosDelProceso.h"
#include <cctype>
#include <cstring>
#include <vector>

namespace {
// One byte of the joined line: which argument it is in (-1 for the blank
// between two) and where.
struct Origen {
    int argumento;
    size_t posicion;
};

bool esClaveEn(const std::vector<char> &linea, size_t p, const QByteArray &clave)
{
    // The key must fit before the line's end; without this check the comparison loop would read
    // past the end of linea.
    if (p + size_t(clave.size()) > linea.size())
        return false;
    for (qsizetype i = 0; i < clave.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(linea[p + size_t(i)])) !=
            std::tolower(static_cast<unsigned char>(clave[i])))
            return false;
    // Only the whole key: "@Usuario" is not the start of "@UsuarioLogeado".
    const size_t fin = p + size_t(clave.size());
    return fin == linea.size() || linea[fin] == '=' || std::isspace(static_cast<unsigned char>(linea[fin]));
}
} // namespace

void ArgumentosDelProceso::BorraValor(int argc, char **argv, const QByteArray &clave)
{
    if (clave.isEmpty())
        return;
    std::vector<char> linea;
    std::vector<Origen> origen;
    for (int a = 1; a < argc; ++a) {
        if (a > 1) {
            linea.push_back(' ');
            origen.push_back({-1, 0});
        }
        for (size_t i = 0, n = std::strlen(argv[a]); i < n; ++i) {
            linea.push_back(argv[a][i]);
            origen.push_back({a, i});
        }
    }
    // Indexed by argument number: entry 0, the program's path, stays empty and is never written.
    std::vector<std::vector<bool>> borrado(static_cast<size_t>(argc));
    for (int a = 1; a < argc; ++a)
        borrado[size_t(a)].assign(std::strlen(argv[a]), false);
    bool hay = false;
    for (size_t p = 0; p < linea.size(); ++p) {
        if (!esClaveEn(linea, p, clave))
            continue;
        size_t i = p + size_t(clave.size());
        bool igualQueda = false;
        // The blanks that joined two arguments are not in argv, so they are skipped. Only the
        // first '=' after the key is kept; any later '=' is part of the value and goes.
        for (; i < linea.size() && linea[i] != ';'; ++i) {
            if (origen[i].argumento < 0)
                continue;
            if (linea[i] == '=' && !igualQueda) {
                igualQueda = true;
                continue;
            }
            borrado[size_t(origen[i].argumento)][origen[i].posicion] = true;
            hay = true;
        }
        // The search resumes after the ';', so a key inside a removed value is never matched
        // again: in "@Password=a@Password;" the bytes "a@Password" go once.
        p = i;
    }
    if (!hay)
        return;
    for (int a = 1; a < argc; ++a) {
        const size_t n = borrado[size_t(a)].size();
        size_t escrito = 0;
        for (size_t i = 0; i < n; ++i)
            if (!borrado[size_t(a)][i])
                argv[a][escrito++] = argv[a][i];
        // Example: the argument "@Password=xy;" has 13 bytes; removing "xy" leaves escrito at 11,
        // and the last 2 bytes become zeros.
        std::memset(argv[a] + escrito, 0, n - escrito);
    }
}
