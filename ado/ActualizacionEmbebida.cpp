#include "ActualizacionEmbebida.h"
#include "AppError.h"
#include "ApiSqlite.h"
#include "SqlLiteral.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

struct Objeto {
    qint64 fila = 0;
    QString tipo;
    QString nombre;
    QString sql;
};

[[noreturn]] void falla(sqlite3 *db, const QString &que)
{
    throw AppError(AppError::ProviderFailure,
                   QStringLiteral("No se pudo actualizar la base de datos a la versión actual (%1): %2. "
                                  "El archivo quedó como estaba.")
                       .arg(que, QString::fromUtf8(sqlite3_errmsg(db))),
                   QStringLiteral("ActualizacionEmbebida"));
}

void ejecutaSql(sqlite3 *db, const QString &sql)
{
    char *mensaje = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(mensaje ? mensaje : "");
        sqlite3_free(mensaje);
        falla(db, sql.left(80) + QStringLiteral(" → ") + texto);
    }
}

QString texto(sqlite3_stmt *st, int columna)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, columna));
    return QString::fromUtf8(p ? p : "");
}

QList<Objeto> objetos(sqlite3 *db)
{
    QList<Objeto> r;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, type, name, sql FROM main.sqlite_schema WHERE sql IS NOT NULL", -1,
                           &st, nullptr) != SQLITE_OK)
        falla(db, QStringLiteral("lectura del esquema"));
    while (sqlite3_step(st) == SQLITE_ROW)
        r.append({sqlite3_column_int64(st, 0), texto(st, 1), texto(st, 2), texto(st, 3)});
    sqlite3_finalize(st);
    return r;
}

// The definition's code (literals aside) with the program's collations
// replaced by what any SQLite knows.
QString sinColacionesPropias(const QString &sql)
{
    static const QRegularExpression esCi(QStringLiteral(R"(\s+COLLATE\s+ES_CI\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fecha(QStringLiteral(R"(\s+COLLATE\s+FECHA\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    m.codigo.replace(esCi, QStringLiteral(" COLLATE NOCASE"));
    m.codigo.replace(fecha, QString());
    return SqlLiteral::restaura(m.codigo, m.literales);
}

// Whether either collation's name follows a COLLATE anywhere in the text
// (literals and comments included): what any rewrite above needs first.
bool nombraColacionPropia(QStringView sql)
{
    constexpr QStringView collate(u"COLLATE");
    for (qsizetype i = sql.indexOf(collate, 0, Qt::CaseInsensitive); i >= 0;
         i = sql.indexOf(collate, i + collate.size(), Qt::CaseInsensitive)) {
        qsizetype j = i + collate.size();
        while (j < sql.size() && sql[j].isSpace())
            ++j;
        const QStringView nombre = sql.mid(j, 5);
        if (nombre.compare(u"ES_CI", Qt::CaseInsensitive) == 0 || nombre.compare(u"FECHA", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool tieneColacionesPropias(const QString &sql)
{
    // Asked of every definition at every opening, and most name neither
    // collation (a column named FECHA is no collation): without one after a
    // COLLATE there is nothing to mask and to search.
    if (!nombraColacionPropia(sql))
        return false;
    return sinColacionesPropias(sql) != sql;
}

int entero(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    int r = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        r = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return r;
}

// The definitions rewritten in sqlite_schema itself, as SQLite documents
// for changes that keep the stored rows; the indexes are then rebuilt in
// their new order.
void reescribeDefiniciones(sqlite3 *db, const QList<Objeto> &lista)
{
    const int version = entero(db, "PRAGMA schema_version");
    ejecutaSql(db, QStringLiteral("PRAGMA writable_schema = ON"));
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE main.sqlite_schema SET sql = ?1 WHERE rowid = ?2", -1, &st, nullptr)
        != SQLITE_OK)
        falla(db, QStringLiteral("esquema"));
    for (const Objeto &o : lista) {
        if (!tieneColacionesPropias(o.sql))
            continue;
        const QByteArray nuevo = sinColacionesPropias(o.sql).toUtf8();
        sqlite3_bind_text(st, 1, nuevo.constData(), int(nuevo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, o.fila);
        if (sqlite3_step(st) != SQLITE_DONE) {
            sqlite3_finalize(st);
            falla(db, o.nombre);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ejecutaSql(db, QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    ejecutaSql(db, QStringLiteral("PRAGMA writable_schema = OFF"));
    ejecutaSql(db, QStringLiteral("REINDEX"));
}

// The CREATE INDEX and CREATE VIEW statements of the current schema, each
// with its name and, for an index, its table.
struct Definicion {
    QString tipo;
    QString nombre;
    QString tabla;
    QString sql;
};

QList<Definicion> indicesYVistas(const QString &esquema)
{
    static const QRegularExpression indice(QStringLiteral(R"(^CREATE\s+INDEX\s+(\w+)\s+ON\s+(\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression vista(QStringLiteral(R"(^CREATE\s+VIEW\s+(\w+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comentario(QStringLiteral(R"(--[^\n]*|/\*.*?\*/)"),
                                               QRegularExpression::DotMatchesEverythingOption);
    QList<Definicion> r;
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(esquema);
    m.codigo.replace(comentario, QString());
    for (QString parte : m.codigo.split(u';')) {
        parte = parte.trimmed();
        if (const auto i = indice.match(parte); i.hasMatch())
            r.append({QStringLiteral("index"), i.captured(1), i.captured(2), SqlLiteral::restaura(parte, m.literales)});
        else if (const auto v = vista.match(parte); v.hasMatch())
            r.append({QStringLiteral("view"), v.captured(1), QString(), SqlLiteral::restaura(parte, m.literales)});
    }
    return r;
}

// Definitions compared as SQLite keeps them: blanks aside.
QString forma(const QString &sql)
{
    static const QRegularExpression blancos(QStringLiteral(R"(\s+)"));
    return QString(sql).replace(blancos, QStringLiteral(" ")).trimmed();
}

// Each lookup index and view of the current schema in place of the first
// version's of its name (views hold no rows; an index is rebuilt), and each
// lookup index a table lacks.
void ponIndicesYVistas(sqlite3 *db, const QString &esquema, const QString &anterior)
{
    QHash<QString, QString> primeras;
    for (const Definicion &d : indicesYVistas(anterior))
        primeras.insert(d.nombre.toLower(), forma(d.sql));
    for (const Definicion &d : indicesYVistas(esquema)) {
        std::optional<QString> actual;
        bool hayTabla = false;
        for (const Objeto &o : objetos(db)) {
            if (o.nombre.compare(d.nombre, Qt::CaseInsensitive) == 0)
                actual = forma(o.sql);
            if (o.tipo == QLatin1String("table") && o.nombre.compare(d.tabla, Qt::CaseInsensitive) == 0)
                hayTabla = true;
        }
        const bool deLaPrimera = actual && primeras.value(d.nombre.toLower()) == *actual;
        const bool falta = !actual && d.tipo == QLatin1String("index") && hayTabla;
        if (!deLaPrimera && !falta)
            continue;
        if (falta) {
            // A table of that name without those columns is none of the
            // program's: it keeps what it has (only this statement fails).
            sqlite3_exec(db, d.sql.toUtf8().constData(), nullptr, nullptr, nullptr);
            continue;
        }
        ejecutaSql(db, QStringLiteral("DROP %1 main.\"%2\"")
                           .arg(d.tipo == QLatin1String("index") ? QStringLiteral("INDEX") : QStringLiteral("VIEW"),
                                d.nombre));
        ejecutaSql(db, d.sql);
    }
}

} // namespace

bool ActualizacionEmbebida::haceFalta(sqlite3 *db)
{
    for (const Objeto &o : objetos(db))
        if (tieneColacionesPropias(o.sql))
            return true;
    return false;
}

QString ActualizacionEmbebida::esquema(const QString &nombre)
{
    QFile f(QStringLiteral(":/asientos/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::ProviderFailure, QStringLiteral("Falta el esquema de la base de datos en el programa."));
    return QString::fromUtf8(f.readAll());
}

void ActualizacionEmbebida::ejecuta(sqlite3 *db, const QString &esquema, const QString &anterior)
{
    // Nobody else may read the file half upgraded: it is taken whole.
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        falla(db, QStringLiteral("el archivo está en uso"));
    try {
        reescribeDefiniciones(db, objetos(db));
        ponIndicesYVistas(db, esquema, anterior);
        sqlite3_stmt *st = nullptr;
        QString resultado;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            resultado = texto(st, 0);
        sqlite3_finalize(st);
        if (resultado != QLatin1String("ok"))
            falla(db, QStringLiteral("integridad: %1").arg(resultado));
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            falla(db, QStringLiteral("confirmación"));
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The schema read into memory may be the rewritten one.
        sqlite3_exec(db, "PRAGMA writable_schema = RESET", nullptr, nullptr, nullptr);
        throw;
    }
}
