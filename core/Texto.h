#pragma once
#include <QString>
#include <QStringView>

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
// Where the text first holds a character nobody types in a field nor finds
// again with a search: a control character (tab and line breaks among
// them) or a line or paragraph separator; -1 when it holds none.
inline qsizetype primerControl(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar::Category c = texto[i].category();
        if (c == QChar::Other_Control || c == QChar::Separator_Line || c == QChar::Separator_Paragraph)
            return i;
    }
    return -1;
}
} // namespace Texto
