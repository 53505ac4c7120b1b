// Record lookups: existence, one value, maximum and minimum.
#include "DB_Dll.h"
#include "Dialogs.h"
#include "EditorSentencia.h"
#include "Pasos.h"
#include "SqlLiteral.h"
#include "TiposColumna.h"
#include <QDateTime>
#include "Utilidades.h"

namespace {
// Appends the caller's extra condition after " AND ", untrimmed. A blank or all-whitespace
// condition gives an empty text, so no dangling AND is added.
QString condicionUnida(const QString &condicion)
{
    return condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + condicion;
}

// Trims blanks only, as LTRIM(RTRIM()) does on the column: a tab, a line
// break or a no-break space at an edge is part of the value.
QString sinBlancos(const QString &valor)
{
    // Scans in from both ends. For example, "  AB  " gives "AB", and a value made only of spaces
    // gives an empty text because ini reaches fin.
    qsizetype ini = 0, fin = valor.size();
    while (ini < fin && valor[ini] == u' ')
        ++ini;
    while (fin > ini && valor[fin - 1] == u' ')
        --fin;
    return valor.mid(ini, fin - ini);
}

// A searched number written back as plain decimal text.
QString comoNumero(const QString &valor)
{
    return Utilidades::ValorNumero(valor).aTextoPlano();
}
} // namespace

// Marks the current lookup as failed before asking the operator, so fallo_ stays set whichever
// button is chosen. The dialog's answer goes back to the Pasos that called this handler.
int DB_Dll::preguntaBusqueda(const AppError &e)
{
    fallo_ = true;
    return dialogs_.MsgBox(e.Description, Msg::AbortRetryIgnore | Msg::Critical, QStringLiteral("Aviso al Operador"));
}

QVariant DB_Dll::DatosTabla(const QString &Tabla, const QString &ValorBuscado, const QString &CampoDevuelto,
                            const QString &Campo, int TipoDato, const QString &Condicion, bool UsaTrim)
{
    // Reset on entry, so fallo_ tells only whether this call went through preguntaBusqueda.
    fallo_ = false;
    // Starts as an empty text, not a null QVariant, so a missing row and a failure both give "".
    QVariant respuesta = QString();
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return preguntaBusqueda(e); });
    // Spaces are stripped and apostrophes escaped. Only the text case and the date fallback use v;
    // the number and default cases read ValorBuscado itself.
    const QString v = SqlLiteral::escapa(sinBlancos(ValorBuscado));
    const QString k = condicionUnida(Condicion);
    QString sql;
    // The same codes DB_Dll::ADOText (8), adodate (7) and ADONumeric (3, 4, 5) accept pick the
    // literal form; any other code is spliced in raw.
    switch (TipoDato) {
    case 8:
        // With UsaTrim the column is trimmed in SQL as well as the value. For example, CLI, COD, "
        // 12 " and "ACTIVO=1" give SELECT TOP 1 * FROM CLI WHERE LTRIM(RTRIM(COD)) ='12'  AND
        // ACTIVO=1. Without UsaTrim the column is compared as stored.
        sql = UsaTrim ? QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" WHERE LTRIM(RTRIM(") + Campo +
                            QStringLiteral(")) ='") + v + QStringLiteral("' ") + k
                      : QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" WHERE ") + Campo +
                            QStringLiteral(" ='") + v + QStringLiteral("' ") + k;
        break;
    case 7: {
        // The date as a literal the connected database accepts.
        const auto fecha = TiposColumna::fechaDeTexto(ValorBuscado.trimmed());
        // Text that does not parse as a date is still sent, quoted as text. A midnight time is
        // written as a date alone; any other time is written as a full date and time.
        const QString literal = !fecha ? u'\'' + v + u'\''
                                : fecha->time() == QTime(0, 0) ? Utilidades::FechaSQL(fecha->date(), gCnn.dialecto())
                                                               : Utilidades::FechaSQL(*fecha, gCnn.dialecto());
        sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") +
              literal + QStringLiteral(" ") + k;
        break;
    }
    case 3:
    case 4:
    case 5:
        // No space is needed before k, because a non-empty k starts with " AND ".
        sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") +
              comoNumero(ValorBuscado) + k;
        break;
    default:
        // The value goes in as given, unquoted and unescaped, so the caller must pass text that is
        // already a valid SQL operand.
        sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") +
              ValorBuscado + k;
        break;
    }
    Recordset rs;
    bool abierto = false;
    // Because of &&, the field is read only when the first paso returns true.
    pasos.paso([&] { abierto = AbrirRecordset(std::as_const(sql), rs); }) &&
        pasos.paso([&] {
            // AbrirRecordset has shown its own failure: no second message.
            if (abierto && !rs.Eof())
                respuesta = Utilidades::ValorTexto(rs.Fields(CampoDevuelto).Value());
        });
    // Runs after both steps, whatever their outcome, and closes only a recordset that actually
    // opened.
    if (rs.State() == Ado::StateOpen)
        rs.Close();
    return respuesta;
}

// A non-empty Condicion replaces the value match entirely: Campo, ValorBuscado and TipoDato are
// then ignored. Whitespace-only text still counts as a condition here.
QString DB_Dll::sentenciaExiste(const QString &Tabla, const QString &ValorBuscado, const QString &Campo, int TipoDato,
                                const QString &Condicion, bool conTop) const
{
    const QString select = conTop ? QStringLiteral("SELECT TOP 1 * FROM ") : QStringLiteral("SELECT * FROM ");
    if (!Condicion.isEmpty()) {
        // A condition written with its own WHERE keeps it.
        const QString w =
            EditorSentencia(Condicion).clausula(u"WHERE") ? QStringLiteral(" ") : QStringLiteral(" WHERE ");
        return select + Tabla + w + Condicion;
    }
    switch (TipoDato) {
    case 8:
        // Only the TOP form trims the column and the value. The plain form compares the escaped
        // value exactly, with its spaces kept.
        if (conTop)
            return QStringLiteral("SELECT TOP 1  * FROM ") + Tabla + QStringLiteral(" WHERE LTRIM(RTRIM(") + Campo +
                   QStringLiteral(")) ='") + SqlLiteral::escapa(sinBlancos(ValorBuscado)) + u'\'';
        return select + Tabla + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" ='") +
               SqlLiteral::escapa(ValorBuscado) + u'\'';
    case 7:
        // The caller gives the date already written as a literal.
        return select + Tabla + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") + ValorBuscado.trimmed() +
               QStringLiteral(" ");
    case 3:
    case 4:
    case 5:
        // comoNumero turns the searched value into plain decimal text for number codes 3, 4 and 5.
        return select + Tabla + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") + comoNumero(ValorBuscado);
    default:
        return select + Tabla + QStringLiteral(" WHERE ") + Campo + QStringLiteral(" = ") + ValorBuscado;
    }
}

// Answers whether the statement returns at least one row, because BOF is false right after opening
// a non-empty result. A caller's recordset is reused, and its own cursor and lock apply only when
// it is not read-only. Otherwise it is forward-only and read-only.
bool DB_Dll::abreExistencia(const QString &sentencia, Recordset *LRCS, bool soloLectura, const Reescritura &r)
{
    bool respuesta = false;
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return preguntaBusqueda(e); });
    Recordset privado;
    Recordset &rs = LRCS ? *LRCS : privado;
    const int cursor = LRCS && !soloLectura ? LRCS->CursorType : int(Ado::OpenForwardOnly);
    const int bloqueo = LRCS && !soloLectura ? LRCS->LockType : int(Ado::LockReadOnly);
    // Closes first, since a caller's recordset may still be open from an earlier use.
    pasos.paso([&] {
        if (rs.State() != Ado::StateClosed)
            rs.Close();
    }) && pasos.paso([&] { rs.Open(sentencia, gCnn, cursor, bloqueo, -1, r); }) &&
        pasos.paso([&] { respuesta = !rs.BOF(); });
    // The caller's recordset is left open on the first row for it to read; only the private one is
    // closed here.
    if (!LRCS && privado.State() == Ado::StateOpen)
        privado.Close();
    return respuesta;
}

bool DB_Dll::ExisteEnTabla(const QString &Tabla, const QString &ValorBuscado, const QString &Campo, Recordset *LRCS,
                           int TipoDato, const QString &Condicion)
{
    fallo_ = false;
    QString sql;
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return preguntaBusqueda(e); });
    // A failure while building the statement goes through the operator dialog, and the lookup then
    // answers false.
    if (!pasos.paso([&] { sql = sentenciaExiste(Tabla, ValorBuscado, Campo, TipoDato, Condicion, true); }))
        return false;
    // Synonyms and the dialect's translation, as every query gets them.
    return abreExistencia(sql, LRCS, false, Reescritura{});
}

bool DB_Dll::ExisteEnTablaST(const QString &Tabla, const QString &ValorBuscado, const QString &Campo, Recordset *LRCS,
                             int TipoDato, const QString &Condicion, bool SoloLectura)
{
    fallo_ = false;
    QString sql;
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return preguntaBusqueda(e); });
    // Without TOP, every matching row is loaded into LRCS. With no recordset from the caller it is
    // always read-only.
    if (!pasos.paso([&] { sql = sentenciaExiste(Tabla, ValorBuscado, Campo, TipoDato, Condicion, false); }))
        return false;
    // Sent as written: neither synonyms nor Oracle's dialect.
    return abreExistencia(sql, LRCS, SoloLectura || !LRCS, Reescritura::comoEscrita());
}

// Sends SELECT f(QueCampo) AS alias FROM QueTabla. A returned row is converted to a double through
// its text. No row gives a null QVariant.
QVariant DB_Dll::buscaExtremo(const QString &funcion, const QString &alias, const QString &QueTabla,
                              const QString &QueCampo, const std::optional<QString> &Condicion, bool recorta)
{
    QString sql = QStringLiteral("SELECT ") + funcion + u'(' + QueCampo + QStringLiteral(") AS ") + alias +
                  QStringLiteral(" FROM ") + QueTabla;
    // A missing or blank condition adds no WHERE. recorta decides whether the condition is trimmed
    // before use.
    if (Condicion && !Condicion->trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + (recorta ? Condicion->trimmed() : *Condicion);
    // Sent as written, with no failure treatment of its own: the failure
    // reaches the caller.
    Recordset rs;
    rs.Open(sql, gCnn, Ado::OpenForwardOnly, Ado::LockReadOnly, -1, Reescritura::comoEscrita());
    QVariant respuesta;
    if (!rs.Eof())
        respuesta = Utilidades::ValorNumeroDoble(Utilidades::ValorTexto(rs.Fields(alias).Value()));
    rs.Close();
    return respuesta;
}

QVariant DB_Dll::BuscaMaximo(const QString &QueTabla, const QString &QueCampo, const QVariant &,
                             const std::optional<QString> &Condicion)
{
    // The unnamed third parameter is not used. BuscaMaximo differs from BuscaUltimoCodigo only in
    // trimming the condition.
    return buscaExtremo(QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo, Condicion, true);
}

QVariant DB_Dll::BuscaMinimo(const QString &QueTabla, const QString &QueCampo, const QVariant &,
                             const std::optional<QString> &Condicion)
{
    return buscaExtremo(QStringLiteral("MIN"), QStringLiteral("MENOR"), QueTabla, QueCampo, Condicion, true);
}

QVariant DB_Dll::BuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo, const QVariant &,
                                   const QString &Condicion)
{
    return buscaExtremo(QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo, Condicion, false);
}
