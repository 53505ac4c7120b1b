#include "BitacoraSql.h"
#include "OdbcConfig.h"
#include "SqlLiteral.h"
#include <QDateTime>

#include <exception>

Q_LOGGING_CATEGORY(lcSql, "asientos.sql", QtInfoMsg)

BitacoraSql::BitacoraSql(const QString &escrita, const QString &secreto)
    : BitacoraSql([&] { return escrita; }, secreto)
{
}

BitacoraSql::BitacoraSql(const std::function<QString()> &escrita, const QString &secreto)
    : activa_(lcSql().isDebugEnabled())
{
    if (!activa_)
        return;
    escrita_ = escrita();
    secreto_ = secreto;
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
    QString texto = QStringLiteral("%1 ms\n  escrita:  %2").arg(double(reloj_.nsecsElapsed()) / 1e6, 0, 'f', 3).arg(escrita_);
    for (const QString &s : std::as_const(recibidas_))
        texto += QStringLiteral("\n  recibida: ") + s;
    for (const QString &v : std::as_const(valores_))
        texto += QStringLiteral("\n  valores:  ") + v;
    if (!fallo_.isEmpty())
        texto += QStringLiteral("\n  falló:    ") + fallo_;
    else if (std::uncaught_exceptions() > 0)
        texto += QStringLiteral("\n  falló");
    qCDebug(lcSql).noquote() << sinSecreto(texto, secreto_);
}

void BitacoraSql::apertura(const QString &connString, const QString &secreto)
{
    if (lcSql().isDebugEnabled())
        qCDebug(lcSql).noquote() << QStringLiteral("abre: ") + sinSecreto(OdbcConfig::sinSecretos(connString), secreto);
}

QString BitacoraSql::sinSecreto(QString texto, const QString &secreto)
{
    if (!secreto.isEmpty())
        texto.replace(secreto, QStringLiteral("****"));
    return texto;
}
