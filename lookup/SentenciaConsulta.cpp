/*
 * Builds and inspects lookup statements as plain text. The tests on complete statements go through
 * EditorSentencia. DesdeMascara and PorDefecto assemble a "SELECT TOP n … FROM … [WHERE …] ORDER
 * BY …" string from a mask or from a column list, and write the chosen search column back through
 * CampoBusqueda.
 */
#include "SentenciaConsulta.h"
#include "EditorSentencia.h"
#include "Utilidades.h"

namespace {
bool esUna(const QString &nombre, std::initializer_list<const char *> nombres)
{
    for (const char *n : nombres)
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void SentenciaConsulta::ParentesisWhere(QString &Where)
{
    // Only the first character is tested, untrimmed, and a text of one visible character or less
    // stays as it is.
    if (Where.trimmed().size() > 1 && !Where.startsWith(u'('))
        Where = QStringLiteral(" (") + Where + QStringLiteral(") ");
}

qint64 SentenciaConsulta::FilasMaximas(const QString &topConsArt)
{
    Moneda n;
    try {
        n = Utilidades::ValorNumero(topConsArt);
    } catch (const AppError &) {
        // Beyond any number: read as not a number.
    }
    if (n.esCero())
        n = Moneda::deEntero(1000);
    // Example: 1000.5 gives 1000 and 1001.5 gives 1002.
    return n.enteroAlPar();
}

bool SentenciaConsulta::EsCompleta(const QString &sql)
{
    return EditorSentencia(sql).tienePalabra(u"SELECT");
}

QString SentenciaConsulta::Completa(const QString &sql)
{
    EditorSentencia editor(sql);
    editor.reemplazaNombre(u"V_MA_ARTICULOS", QStringLiteral("VT_MA_ARTICULOS"));
    return editor.texto();
}

bool SentenciaConsulta::Ordenada(const QString &sql)
{
    return EditorSentencia(sql).clausula(u"ORDER BY").has_value();
}

std::optional<QString> SentenciaConsulta::DesdeMascara(const MascaraConsulta &mascara, qint64 filas,
                                                       QString &CampoBusqueda, const QString &Where)
{
    QString tabla = mascara.tabla;
    // Mask columns are stored with '|' separators, so '|A|B|' becomes ',A,B,' and one comma is cut
    // from each end, leaving 'A,B'.
    QString columnas = Utilidades::CambiaCaracter(mascara.columnas, QStringLiteral("|"), QStringLiteral(",")).trimmed();
    if (columnas.startsWith(u','))
        columnas.remove(0, 1);
    if (columnas.endsWith(u','))
        columnas.chop(1);
    if (columnas.trimmed().isEmpty())
        columnas = QStringLiteral("*");
    // With no column from the caller, the first listed column is the search column:
    // 'Codigo,Descripcion' gives 'Codigo'. A single column or '*' has no comma, so there is no
    // statement.
    if (CampoBusqueda.isEmpty()) {
        const qsizetype coma = columnas.indexOf(u',');
        if (coma < 0)
            return std::nullopt;
        CampoBusqueda = columnas.left(coma);
    }
    QString filtro = mascara.filtro;
    // The caller's Where is used only when the mask has no filter of its own.
    if (filtro.isEmpty() && !Where.trimmed().isEmpty())
        filtro = Where;
    // These defaults apply only when neither the mask nor the caller gave a filter: rows marked
    // Dada_De_Baja or SUSPENDIDO are left out.
    if (esUna(tabla, {"VT_PROVEEDORES", "VT_CLIENTES"}) && filtro.trimmed().isEmpty())
        filtro = QStringLiteral("Dada_De_Baja = 0");
    // The view is swapped for VT_MA_ARTICULOS whatever the filter, as Completa does for complete
    // statements.
    if (esUna(tabla, {"V_MA_ARTICULOS"})) {
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        if (filtro.trimmed().isEmpty())
            filtro = QStringLiteral("SUSPENDIDO = 0");
    }
    QString sql = QStringLiteral("SELECT TOP ") + QString::number(filas) + u' ' + columnas + QStringLiteral(" FROM ") + tabla;
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    // Example: columns 'Codigo|Descripcion', 50 rows, table VT_CLIENTES and no filter give "SELECT
    // TOP 50 Codigo,Descripcion FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY Codigo".
    if (!CampoBusqueda.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + CampoBusqueda;
    return sql;
}

QString SentenciaConsulta::PorDefecto(const QString &tabla, const QStringList &columnas, qint64 filas,
                                      QString &CampoBusqueda)
{
    QString lista;
    // Each kept name is prepended, and the first one carries the trailing comma. Example: ID,
    // CODIGO, NOMBRE, PRECIO gives 'PRECIO,NOMBRE,CODIGO,', and CampoBusqueda moves from CODIGO to
    // NOMBRE.
    for (const QString &nombre : columnas) {
        if (esUna(nombre, {"ID", "FECHAHORA_MODIFICACION", "FECHAHORA_GRABACION"}))
            continue;
        if (esUna(nombre, {"DESCRIPCION", "NOMBRE", "DETALLE"})) {
            lista = nombre + u',' + lista;
            CampoBusqueda = nombre;
        } else if (lista.trimmed().isEmpty()) {
            lista = nombre + u',';
            CampoBusqueda = nombre;
        } else {
            lista = nombre + u',' + lista;
        }
    }
    // When every column is skipped, or there is none, ' * ' is used and CampoBusqueda keeps the
    // value the caller passed in; otherwise the first name's trailing comma is chopped.
    if (lista.trimmed().isEmpty())
        lista = QStringLiteral(" * ");
    else
        lista.chop(1);
    return QStringLiteral("SELECT TOP ") + QString::number(filas) + u' ' + lista + QStringLiteral(" FROM ") + tabla +
           QStringLiteral(" ORDER BY ") + CampoBusqueda;
}
