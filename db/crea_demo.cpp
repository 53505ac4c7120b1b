// asientos-demo-db [file]: builds the embedded demo database.
// asientos-demo-db --postgres host,port database user: builds it on a
// PostgreSQL server (the password comes from ASIENTOS_PG_CLAVE, never from
// the command line, where any user of the machine could read it).
//
// Deletes the file when present, creates it with the demo company (schema
// and demo.sql as the program carries them: rebuild after editing them),
// and copies the lookup files next to the program. Without an argument the
// file is <build dir>/demo/asientos.db.
#include "AppError.h"
#include "BaseDemo.h"
#include "OdbcConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString carpetaSql = QStringLiteral(ASIENTOS_DB_DIR);
const QString carpetaPrograma = QStringLiteral(ASIENTOS_BIN_DIR);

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

int enServidor(const QStringList &args)
{
    if (args.size() != 5) {
        std::fprintf(stderr, "uso: asientos-demo-db --postgres equipo,puerto base usuario\n"
                             "     (la contraseña, en la variable ASIENTOS_PG_CLAVE)\n");
        return 2;
    }
    using OdbcConfig::valorConexion;
    const QString conn = QStringLiteral("Provider=POSTGRES;Server=") + valorConexion(args.at(2)) +
                         QStringLiteral(";Database=postgres;UId=") + valorConexion(args.at(4)) +
                         QStringLiteral(";Pwd=") + valorConexion(qEnvironmentVariable("ASIENTOS_PG_CLAVE")) + u';';
    try {
        const BaseDemo::Contenido demo = BaseDemo::CreaEnServidor(conn, args.at(3));
        copiaJuntoAlPrograma(QStringLiteral("consultas.zqt"));
        copiaJuntoAlPrograma(QStringLiteral("CONSULTASLEN.ZQT"));
        std::printf("%s\n", qUtf8Printable(
            QStringLiteral("Base de demostración creada en el servidor %1, base %2: %3 cuentas, %4 subdiarios y "
                           "%5 asientos modelo.")
                .arg(args.at(2), args.at(3)).arg(demo.cuentas).arg(demo.subdiarios).arg(demo.modelos)));
        return 0;
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(
            QStringLiteral("No se pudo crear la base de demostración: %1").arg(e.Description)));
        return 1;
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through it
    const QStringList args = app.arguments();
    if (args.size() > 1 && args.at(1) == QLatin1String("--postgres"))
        return enServidor(args);
    const QString archivo =
        QFileInfo(args.size() > 1 ? args.at(1) : QStringLiteral(ASIENTOS_DEMO_DB)).absoluteFilePath();
    try {
        QDir().mkpath(QFileInfo(archivo).absolutePath());
        if (QFile::exists(archivo) && !QFile::remove(archivo))
            throw AppError(AppError::ProviderFailure,
                           QStringLiteral("No se pudo borrar \"%1\".").arg(archivo));
        const BaseDemo::Contenido demo = BaseDemo::Crea(archivo);
        copiaJuntoAlPrograma(QStringLiteral("consultas.zqt"));
        copiaJuntoAlPrograma(QStringLiteral("CONSULTASLEN.ZQT"));
        std::printf("%s\n", qUtf8Printable(
            QStringLiteral("Base de demostración creada en %1: %2 cuentas, %3 subdiarios y %4 asientos modelo.")
                .arg(archivo).arg(demo.cuentas).arg(demo.subdiarios).arg(demo.modelos)));
        return 0;
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(
            QStringLiteral("No se pudo crear la base de demostración: %1").arg(e.Description)));
        return 1;
    }
}
