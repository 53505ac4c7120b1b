// asientos-demo-db [file]: builds the embedded demo database.
//
// Deletes the file when present, creates it, runs schema.sql and demo.sql,
// and copies the lookup files next to the program. Without an argument the
// file is <build dir>/demo/asientos.db.
#include "AppError.h"
#include "Connection.h"
#include "Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString carpetaSql = QStringLiteral(ASIENTOS_DB_DIR);
const QString carpetaPrograma = QStringLiteral(ASIENTOS_BIN_DIR);

QString leeGuion(const QString &nombre)
{
    QFile f(carpetaSql + QLatin1Char('/') + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::ProviderFailure,
                       QStringLiteral("No se pudo leer \"%1\": %2").arg(f.fileName(), f.errorString()));
    return QString::fromUtf8(f.readAll());
}

long cuenta(Connection &cn, const QString &sql)
{
    Recordset rs;
    rs.Open(sql, cn);
    const long n = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    rs.Close();
    return n;
}

// Overwrites: the copy in the source tree is the one that counts.
void copiaJuntoAlPrograma(const QString &nombre)
{
    const QString destino = carpetaPrograma + QLatin1Char('/') + nombre;
    QDir().mkpath(carpetaPrograma);
    if (QFile::exists(destino))
        QFile::remove(destino);
    if (!QFile::copy(carpetaSql + QLatin1Char('/') + nombre, destino))
        throw AppError(AppError::ProviderFailure,
                       QStringLiteral("No se pudo copiar \"%1\" a \"%2\".").arg(nombre, carpetaPrograma));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through it
    const QStringList args = app.arguments();
    const QString archivo =
        QFileInfo(args.size() > 1 ? args.at(1) : QStringLiteral(ASIENTOS_DEMO_DB)).absoluteFilePath();
    try {
        QDir().mkpath(QFileInfo(archivo).absolutePath());
        if (QFile::exists(archivo) && !QFile::remove(archivo))
            throw AppError(AppError::ProviderFailure,
                           QStringLiteral("No se pudo borrar \"%1\".").arg(archivo));
        Connection::CreaArchivoEmbebido(archivo);
        long cuentas = 0, subdiarios = 0, modelos = 0;
        {
            Connection cn;
            cn.Open(QStringLiteral("Provider=SQLITE;Data Source=") + archivo + QLatin1Char(';'));
            cn.EjecutaScriptEmbebido(leeGuion(QStringLiteral("schema.sql")));
            cn.EjecutaScriptEmbebido(leeGuion(QStringLiteral("demo.sql")));
            cuentas = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM MA_CUENTAS"));
            subdiarios = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM MA_SUBDIARIOS"));
            modelos = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM "
                                                "(SELECT DISTINCT TIPO_REG, NOMBRE FROM MA_MODELOS) M"));
            cn.Close();
        }
        copiaJuntoAlPrograma(QStringLiteral("consultas.zqt"));
        copiaJuntoAlPrograma(QStringLiteral("CONSULTASLEN.ZQT"));
        std::printf("%s\n", qUtf8Printable(
            QStringLiteral("Base de demostración creada en %1: %2 cuentas, %3 subdiarios y %4 asientos modelo.")
                .arg(archivo).arg(cuentas).arg(subdiarios).arg(modelos)));
        return 0;
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(
            QStringLiteral("No se pudo crear la base de demostración: %1").arg(e.Description)));
        return 1;
    }
}
