/*
 * Collects one statement's log entry while it runs and writes it to lcSql as a single debug
 * message when the object is destroyed. Whether the entry is on is decided once, at construction,
 * and every recording method does nothing when it is off. The written text, timer, received
 * statements, bound rows and failure are kept only for the final message. The static helpers log a
 * connection's opening at once, passing its text through OdbcConfig first.
 */
#include "BitacoraSql.h"
#include "OdbcConfig.h"
#include "SqlLiteral.h"
#include <QDateTime>

#include <exception>

// The threshold is QtInfoMsg, so the debug messages this file writes stay off until logging rules
// enable them.
Q_LOGGING_CATEGORY(lcSql, "asientos.sql", QtInfoMsg)

BitacoraSql::BitacoraSql(const QString &escrita)
    : BitacoraSql([&] { return escrita; })
{
}

// `activa_` is fixed here and never changes. The callback runs only when logging is on, so a
// costly text is never built otherwise. The QString constructor's lambda captures by reference,
// which holds because the call happens during construction.
BitacoraSql::BitacoraSql(const std::function<QString()> &escrita)
    : activa_(lcSql().isDebugEnabled())
{
    if (!activa_)
        return;
    escrita_ = escrita();
    reloj_.start();
}

void BitacoraSql::recibida(const QString &sentencia)
{
    if (activa_)
        recibidas_.append(sentencia);
}

void BitacoraSql::recibidas(const QStringList &sentencias)
{
    if (activa_)
        recibidas_.append(sentencias);
}

void BitacoraSql::valores(const QVariantList &fila)
{
    if (!activa_)
        return;
    QStringList t;
    for (const QVariant &v : fila) {
        // Each value is rendered by its kind. NULL becomes the word NULL, text is quoted around
        // SqlLiteral::escapa, a date-time becomes ISO 8601 with milliseconds, and anything else
        // uses QVariant::toString.
        if (v.isNull())
            t.append(QStringLiteral("NULL"));
        else if (v.typeId() == QMetaType::QString)
            t.append(u'\'' + SqlLiteral::escapa(v.toString()) + u'\'');
        else if (v.typeId() == QMetaType::QDateTime)
            t.append(v.toDateTime().toString(Qt::ISODateWithMs));
        else
            t.append(v.toString());
    }
    valores_.append(u'(' + t.join(QStringLiteral(", ")) + u')');
}

void BitacoraSql::fallo(const QString &descripcion)
{
    if (activa_)
        fallo_ = descripcion;
}

BitacoraSql::~BitacoraSql()
{
    if (!activa_)
        return;
    // Nanoseconds become milliseconds with three decimals: 1234567 ns is written "1.235 ms".
    QString texto = QStringLiteral("%1 ms\n  escrita:  %2").arg(double(reloj_.nsecsElapsed()) / 1e6, 0, 'f', 3).arg(escrita_);
    for (const QString &s : std::as_const(recibidas_))
        texto += QStringLiteral("\n  recibida: ") + s;
    for (const QString &v : std::as_const(valores_))
        texto += QStringLiteral("\n  valores:  ") + v;
    // An explicit failure description wins. Otherwise, a destructor that runs during stack
    // unwinding (uncaught_exceptions above zero) marks the entry failed without a reason.
    if (!fallo_.isEmpty())
        texto += QStringLiteral("\n  falló:    ") + fallo_;
    else if (std::uncaught_exceptions() > 0)
        texto += QStringLiteral("\n  falló");
    qCDebug(lcSql).noquote() << texto;
}

void BitacoraSql::apertura(const QString &connString)
{
    // These static helpers check the category on each call, since no entry object holds the flag.
    if (lcSql().isDebugEnabled())
        qCDebug(lcSql).noquote() << QStringLiteral("abre: ") + OdbcConfig::sinClave(connString);
}

void BitacoraSql::aperturaFallida(const QString &textoDelControlador)
{
    if (lcSql().isDebugEnabled())
        qCDebug(lcSql).noquote() << QStringLiteral("  falló:    ") + OdbcConfig::sinSecretos(textoDelControlador);
}
