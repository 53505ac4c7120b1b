#include "ConsultasPreparadas.h"
#include "BitacoraSql.h"
#include "EnlaceTexto.h"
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

bool esAscii(const char *p, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80)
            return false;
    return true;
}

// A text column's value. SQLite converts each value it hands over as
// UTF-16 (a copy made and freed every time); a text of ASCII alone, the
// usual one, is taken as stored instead, which reads the same.
QString texto(sqlite3_stmt *st, int i)
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    const int bytes = sqlite3_column_bytes(st, i);
    if (utf8 && esAscii(utf8, bytes))
        return QString::fromLatin1(utf8, bytes);
    return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st, i)),
                   sqlite3_column_bytes16(st, i) / int(sizeof(QChar)));
}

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
        return texto(st, i);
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
// The statement as SQLite received it, its values in place.
void anotaEnviada(sqlite3_stmt *st, BitacoraSql &bitacora)
{
    if (!bitacora.activa())
        return;
    char *enviada = sqlite3_expanded_sql(st);
    bitacora.recibida(QString::fromUtf8(enviada ? enviada : sqlite3_sql(st)));
    sqlite3_free(enviada);
}
} // namespace

ConsultasPreparadas::~ConsultasPreparadas()
{
    olvida();
    sqlite3_finalize(version_);
}

void ConsultasPreparadas::olvida()
{
    for (const Forma &f : std::as_const(formas_))
        sqlite3_finalize(f.st);
    formas_.clear();
}

int ConsultasPreparadas::versionEsquema() const
{
    // Asked before every action statement run: its own statement is kept.
    if (!version_ && sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &version_,
                                        nullptr) != SQLITE_OK) {
        sqlite3_finalize(version_);
        version_ = nullptr;
        return -1;
    }
    const int version = sqlite3_step(version_) == SQLITE_ROW ? sqlite3_column_int(version_, 0) : -1;
    sqlite3_reset(version_);
    return version;
}

namespace {
// What an action statement may be: a change of rows. Transaction
// statements and changes of the schema keep to the ordinary way, which
// knows what they mean.
bool esCambioDeFilas(sqlite3_stmt *st)
{
    if (sqlite3_stmt_readonly(st) || sqlite3_column_count(st) != 0)
        return false;
    const QByteArray texto = QByteArray(sqlite3_sql(st)).trimmed();
    for (const char *clave : {"INSERT", "UPDATE", "DELETE"})
        if (texto.left(qsizetype(qstrlen(clave))).compare(clave, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

const ConsultasPreparadas::Forma *ConsultasPreparadas::aprende(
    const QString &forma, const std::function<std::optional<PlantillaSql>()> &traduce, Clase clase)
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
        const bool admitida = clase == Clase::Accion
                                  ? esCambioDeFilas(f.st)
                                  : sqlite3_stmt_readonly(f.st) && sqlite3_column_count(f.st) != 0;
        if (!f.st || !unaSentencia || !admitida || nombraUnParametro(f.st)) {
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

const ConsultasPreparadas::Forma *ConsultasPreparadas::enlazada(
    const QString &forma, const QStringList &literales, const std::function<std::optional<PlantillaSql>()> &traduce,
    Clase clase, bool &conocida)
{
    // A statement started while a query hands its rows over goes the
    // ordinary way: the statements kept here serve one at a time.
    if (leyendo_)
        return nullptr;
    auto it = formas_.constFind(forma);
    conocida = it != formas_.constEnd();
    const Forma *f = conocida ? &*it : aprende(forma, traduce, clase);
    if (!f || !f->st)
        return nullptr;
    const std::optional<QStringList> parametros = f->plantilla.parametros(literales);
    if (!parametros)
        return nullptr;
    sqlite3_stmt *st = f->st;
    sqlite3_reset(st);
    const int cuantos = qMin(int(parametros->size()), sqlite3_bind_parameter_count(st));
    // As UTF-8, the database's own encoding, which SQLite keeps as given.
    QByteArray utf8;
    for (int i = 0; i < cuantos; ++i)
        EnlaceTexto::enlaza(st, i + 1, parametros->at(i), utf8, SQLITE_TRANSIENT);
    return f;
}

bool ConsultasPreparadas::ejecuta(const QString &forma, const QStringList &literales,
                                  const std::function<std::optional<PlantillaSql>()> &traduce, long &afectadas,
                                  const Fallo &fallo, BitacoraSql &bitacora)
{
    afectadas = 0;
    bool conocida = false;
    const Forma *f = enlazada(forma, literales, traduce, Clase::Accion, conocida);
    if (!f)
        return false;
    sqlite3_stmt *st = f->st;
    // A translation made for another schema is made again, before anything runs.
    if (f->plantilla.versionEsquema != versionEsquema()) {
        olvida();
        return false;
    }
    anotaEnviada(st, bitacora);
    const int rc = sqlite3_step(st);
    // Reset at once, also after a failure: a statement left pending would
    // keep the file's lock. The reset tells the failure's own code.
    const int codigo = sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        fallo(codigo, QString::fromUtf8(sqlite3_errmsg(db_)));
    afectadas = long(sqlite3_changes(db_));
    if (conocida)
        ++reutilizadas_;
    return true;
}

bool ConsultasPreparadas::lee(const QString &forma, const QStringList &literales,
                              const std::function<std::optional<PlantillaSql>()> &traduce, QList<Columna> &columnas,
                              const Fila &fila, const Fallo &fallo, BitacoraSql &bitacora, bool soloPrimera)
{
    bool conocida = false;
    const Forma *f = enlazada(forma, literales, traduce, Clase::Lectura, conocida);
    if (!f)
        return false;
    sqlite3_stmt *st = f->st;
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
    anotaEnviada(st, bitacora);
    columnas = f->columnas;
    const int n = int(columnas.size());
    while (rc == SQLITE_ROW) {
        QVector<QVariant> valores(n);
        for (int i = 0; i < n; ++i)
            valores[i] = TiposColumna::convierte(crudo(st, i), columnas[i].tipo);
        fila(std::move(valores));
        rc = soloPrimera ? SQLITE_DONE : sqlite3_step(st);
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
