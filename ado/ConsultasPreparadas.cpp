#include "ConsultasPreparadas.h"
#include "BitacoraSql.h"
#include "TiposColumna.h"
#include <sqlite3.h>

namespace {
// A reading's end, however it ends: its statement reset (one left stepping
// would hold the file's read lock), the kept statements free again.
struct FinDeLectura {
    sqlite3_stmt *st;
    bool &leyendo;
    ~FinDeLectura()
    {
        sqlite3_reset(st);
        leyendo = false;
    }
};

// The value as Qt's SQLite driver reads it, before the column's own type.
QVariant crudo(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return sqlite3_column_double(st, i);
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default:
        return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st, i)),
                       sqlite3_column_bytes16(st, i) / int(sizeof(QChar)));
    }
}

bool esOcupada(int codigo)
{
    return (codigo & 0xFF) == SQLITE_BUSY || (codigo & 0xFF) == SQLITE_LOCKED;
}

// A parameter in a column's name: the name would say the value of the
// literal that stood there (SELECT 'x' names its column 'x').
bool nombraUnParametro(sqlite3_stmt *st)
{
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const char *nombre = sqlite3_column_name(st, i);
        for (const char *c = nombre; c && *c; ++c)
            if (*c == '?' && c[1] >= '0' && c[1] <= '9')
                return true;
    }
    return false;
}
} // namespace

ConsultasPreparadas::~ConsultasPreparadas()
{
    olvida();
}

void ConsultasPreparadas::olvida()
{
    for (const Forma &f : std::as_const(formas_))
        sqlite3_finalize(f.st);
    formas_.clear();
}

int ConsultasPreparadas::versionEsquema() const
{
    int version = -1;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

const ConsultasPreparadas::Forma *ConsultasPreparadas::aprende(
    const QString &forma, const std::function<std::optional<PlantillaSql>()> &traduce)
{
    Forma f;
    std::optional<PlantillaSql> plantilla = traduce();
    if (plantilla) {
        const QByteArray texto = plantilla->texto.toUtf8();
        const char *resto = nullptr;
        if (sqlite3_prepare_v3(db_, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &f.st, &resto)
            != SQLITE_OK) {
            // Its failure is the ordinary way's to tell; the shape may
            // prepare later (a table yet to be made).
            sqlite3_finalize(f.st);
            return nullptr;
        }
        // Translated with the schema it was prepared with, or learnt again.
        if (plantilla->versionEsquema != versionEsquema()) {
            sqlite3_finalize(f.st);
            return nullptr;
        }
        const bool unaSentencia = resto && QByteArray(resto).trimmed().isEmpty();
        if (!f.st || !unaSentencia || !sqlite3_stmt_readonly(f.st) || sqlite3_column_count(f.st) == 0
            || nombraUnParametro(f.st)) {
            sqlite3_finalize(f.st);
            f.st = nullptr;
        } else {
            f.columnas = TiposColumna::columnasDe(f.st);
            f.plantilla = std::move(*plantilla);
        }
    }
    if (formas_.size() >= Maximo)
        olvida();
    return &*formas_.insert(forma, std::move(f));
}

bool ConsultasPreparadas::lee(const QString &forma, const QStringList &literales,
                              const std::function<std::optional<PlantillaSql>()> &traduce, QList<Columna> &columnas,
                              const Fila &fila, const Fallo &fallo, BitacoraSql &bitacora)
{
    // A query started while another one hands its rows over goes the
    // ordinary way: the statements kept here serve one reading at a time.
    if (leyendo_)
        return false;
    auto it = formas_.constFind(forma);
    const bool conocida = it != formas_.constEnd();
    const Forma *f = conocida ? &*it : aprende(forma, traduce);
    if (!f || !f->st)
        return false;
    const std::optional<QStringList> parametros = f->plantilla.parametros(literales);
    if (!parametros)
        return false;
    sqlite3_stmt *st = f->st;
    sqlite3_reset(st);
    const int cuantos = qMin(int(parametros->size()), sqlite3_bind_parameter_count(st));
    for (int i = 0; i < cuantos; ++i) {
        const QString &v = parametros->at(i);
        // The list outlives the reading: SQLite may read the text in place.
        sqlite3_bind_text16(st, i + 1, v.utf16(), int(v.size() * sizeof(QChar)), SQLITE_STATIC);
    }
    FinDeLectura fin{st, leyendo_};
    leyendo_ = true;
    const int preparaciones = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    int rc = sqlite3_step(st);
    if (sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0) != preparaciones) {
        // The schema changed since the shapes were translated: each one is
        // translated again, this one by the ordinary way first.
        fin.st = nullptr;
        olvida();
        return false;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        if (esOcupada(rc))
            fallo(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
        // Nothing was read: the ordinary way runs it again and tells why
        // it fails, as it would have.
        fin.st = nullptr;
        sqlite3_finalize(st);
        formas_.remove(forma);
        return false;
    }
    if (bitacora.activa()) {
        char *enviada = sqlite3_expanded_sql(st);
        bitacora.recibida(QString::fromUtf8(enviada ? enviada : sqlite3_sql(st)));
        sqlite3_free(enviada);
    }
    columnas = f->columnas;
    const int n = int(columnas.size());
    while (rc == SQLITE_ROW) {
        QVector<QVariant> valores(n);
        for (int i = 0; i < n; ++i)
            valores[i] = TiposColumna::convierte(crudo(st, i), columnas[i].tipo);
        fila(std::move(valores));
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_DONE) {
        // As Qt's driver reads a failure in the middle of the rows.
        const int codigo = (rc & 0xFF) == SQLITE_ERROR || (rc & 0xFF) == SQLITE_CONSTRAINT ? sqlite3_reset(st) : rc;
        fallo(codigo, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    if (conocida)
        ++reutilizadas_;
    return true;
}
