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
} // namespace Texto
