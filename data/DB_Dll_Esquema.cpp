// Tables and columns of the schema, and adding a column.
#include "DB_Dll.h"
#include "Pasos.h"
#include "Utilidades.h"

// Opens one schema list and walks it until the first row whose column matches buscado. Both sides
// are trimmed and compared without case. A failure is shown with the routine name VerificaCampos
// and the answer is false.
bool DB_Dll::hayEnEsquema(int lista, const QVariantList &restricciones, const QString &columna,
                          const QString &buscado)
{
    bool respuesta = false;
    Pasos pasos = Pasos::conDialogo(
        [this](const AppError &e) { return TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos")); });
    Recordset rs;
    // The rows are walked only after the schema has opened.
    pasos.paso([&] { gCnn.OpenSchema(lista, restricciones, rs); }) && pasos.paso([&] {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (Utilidades::ValorTexto(rs.Fields(columna).Value()).trimmed().compare(buscado.trimmed(),
                                                                                   Qt::CaseInsensitive) == 0) {
                respuesta = true;
                return;
            }
    });
    if (rs.State() == Ado::StateOpen)
        rs.Close();
    return respuesta;
}

bool DB_Dll::ExisteTablaDB(const QString &Tabla)
{
    return hayEnEsquema(Ado::SchemaTables, {}, QStringLiteral("TABLE_NAME"), Tabla);
}

bool DB_Dll::ExisteCampoDB(const QString &Tabla, const QString &Campo)
{
    // On an Oracle provider every column is taken as present, so VerCampoDB never adds one there.
    if (gProveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive))
        return true;
    // The restrictions are catalog gDBName, any schema, the trimmed table and any column.
    return hayEnEsquema(Ado::SchemaColumns, {gDBName, QVariant(), Tabla.trimmed(), QVariant()},
                        QStringLiteral("COLUMN_NAME"), Campo);
}

// Builds ALTER TABLE dbo.<Tabla> ADD. The default is named DF_<tabla>_<campo>, and its value is
// spliced in as text, unquoted. For example, CLI, SALDO, money, not nullable with default text 0
// gives ALTER TABLE dbo.CLI ADD SALDO money Not Null  CONSTRAINT DF_CLI_SALDO DEFAULT (0).
void DB_Dll::AddField(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                      const std::optional<QVariant> &ValorDefault)
{
    Pasos pasos = Pasos::conDialogo(
        [this](const AppError &e) { return TratamientoErrores(e, std::nullopt, QStringLiteral("errAddField")); });
    QString sql;
    pasos.paso([&] {
        const QString nulos = PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
        const QString porDefecto = ValorDefault ? QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + u'_' +
                                                      Campo.trimmed() + QStringLiteral(" DEFAULT (") +
                                                      Utilidades::ValorTexto(*ValorDefault) + u')'
                                                : QString();
        sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + u' ' + Tipo + nulos +
              porDefecto;
    }) && pasos.paso([&] {
        long n = 0;
        EjecutaConsultaSQL(sql, n);
    });
}

bool DB_Dll::VerCampoDB(const QString &Tabla, const QString &Campo, bool Agregar, const QString &Tipo,
                        bool PermiteNulos, const std::optional<QVariant> &ValorDefault)
{
    // The column is checked only when the table exists, and added only when it is missing and
    // Agregar is set. The result is true in every case.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
