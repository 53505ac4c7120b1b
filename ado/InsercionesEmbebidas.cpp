/*
 * Keeps prepared INSERT statements in `sentencias_`, keyed by their SQL text, and runs each one
 * with bound values. `inserta` gets a statement from `sentencia`, which either finds it in the map
 * or prepares a new one. It binds each value through `enlaza`, steps once, and then resets the
 * statement and clears its bindings so the next call can reuse it. A statement that is not in the
 * map is finalized right after its run. The destructor finalizes every statement still in the map.
 */
#include "InsercionesEmbebidas.h"
#include "EnlaceTexto.h"
#include <QDateTime>
#include <QTime>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace {
// A value Qt's drivers take for NULL: none, or a null text, bytes or date.
bool esNulo(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    // A typed null value, such as a null QString inside the variant, also binds as NULL.
    case QMetaType::QString: return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime: return static_cast<const QDateTime *>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime *>(v.constData())->isNull();
    default: return false;
    }
}

// As Qt's SQLite driver binds each kind of value; a text's bytes are kept
// in `guarda` until the run.
int enlaza(sqlite3_stmt *st, int i, const QVariant &v, QByteArray &guarda)
{
    if (esNulo(v))
        return sqlite3_bind_null(st, i);
    auto texto = [&](const QString &s) { return EnlaceTexto::enlaza(st, i, s, guarda); };
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the local `b` may go before the step.
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    // UInt goes through int64, so values above INT_MAX keep their sign.
    case QMetaType::LongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: return texto(v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime: return texto(v.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString: return texto(v.toString());
    default: return texto(v.toString());
    }
}
} // namespace

InsercionesEmbebidas::~InsercionesEmbebidas()
{
    for (sqlite3_stmt *st : std::as_const(sentencias_))
        sqlite3_finalize(st);
}

sqlite3_stmt *InsercionesEmbebidas::sentencia(const QString &sql, const Fallo &fallo, bool guardar)
{
    if (sqlite3_stmt *st = sentencias_.value(sql))
        return st;
    sqlite3_stmt *st = nullptr;
    // The length is in bytes: UTF-16 units × 2.
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), int(sql.size() * sizeof(QChar)), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fallo(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    if (guardar)
        sentencias_.insert(sql, st);
    return st;
}

qint64 InsercionesEmbebidas::inserta(const QString &sql, const QVariantList &valores, const Fallo &fallo,
                                     bool guardar)
{
    sqlite3_stmt *st = sentencia(sql, fallo, guardar);
    // True only when the statement is in the map, whether it was kept earlier or just now under
    // `guardar`. This decides whether it is finalized after the run.
    const bool guardada = sentencias_.value(sql) == st;
    int rc = SQLITE_OK;
    // One buffer per value keeps each bound text's bytes alive until the step.
    QVarLengthArray<QByteArray, 16> textos(valores.size());
    for (int i = 0; i < valores.size() && rc == SQLITE_OK; ++i)
        rc = enlaza(st, i + 1, valores[i], textos[i]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    // Reset at once, also after a failure: a statement left pending would
    // keep the file's lock. The texts it was given go now.
    const QString mensaje = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!guardada)
        sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        fallo(rc, mensaje);
    // Gives the row id of the connection's latest successful insert.
    return sqlite3_last_insert_rowid(db_);
}
