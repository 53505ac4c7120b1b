#pragma once
#include <QString>

// Texts the user typed or the database holds are compared ignoring letter
// case, Spanish letters included (ñ/Ñ, á/Á); blanks count.
namespace Texto {
inline bool iguales(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
// Blank: empty once the blanks around it are removed.
inline bool enBlanco(const QString &s)
{
    return s.trimmed().isEmpty();
}
// The words of a text: runs of characters between blanks, tabs and line breaks.
inline int cuentaPalabras(const QString &texto)
{
    int palabras = 0;
    bool dentro = false;
    for (QChar c : texto) {
        const bool separador = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
        if (!separador && !dentro)
            ++palabras;
        dentro = !separador;
    }
    return palabras;
}
} // namespace Texto
