#pragma once
#include "MascarasConsulta.h"
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the lookup request, built from a lookup text: a
// complete statement, a stored mask, or a table's own columns. Pure
// texts: the mask file and the column probe are read by the request.
class SentenciaConsulta {
public:
    // A condition that is not already in parentheses becomes " (Where) ".
    static void ParentesisWhere(QString &Where);
    // The row limit from the "TopConsArt" setting: 1000 when it reads 0
    // (also absent or not a number), halves rounded to the even neighbour.
    static qint64 FilasMaximas(const QString &topConsArt);
    // Whether the lookup text is a complete statement (its code holds the
    // word SELECT). These three throw AppError (invalid argument) for a text
    // they cannot read: an apostrophe without its partner, a name or a
    // comment left open.
    static bool EsCompleta(const QString &sql);
    // A complete statement as the lookup runs it: articles are read from
    // their lookup view.
    static QString Completa(const QString &sql);
    // Whether the statement orders its rows itself (ORDER BY of its
    // outermost query), so that the list need not.
    static bool Ordenada(const QString &sql);
    // The statement of a stored mask. Nothing when the mask gives no search
    // column and the caller gave none: the lookup cannot be made.
    static std::optional<QString> DesdeMascara(const MascaraConsulta &mascara, qint64 filas, QString &CampoBusqueda,
                                               const QString &Where);
    // The statement of a table without a mask, from its columns in table
    // order: the columns reversed, the search column the last description
    // column (DESCRIPCION, NOMBRE, DETALLE) or else the first column.
    static QString PorDefecto(const QString &tabla, const QStringList &columnas, qint64 filas,
                              QString &CampoBusqueda);
};
