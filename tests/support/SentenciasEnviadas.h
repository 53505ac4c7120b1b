#pragma once
#include <QLoggingCategory>
#include <QStringList>

// The statements the connection sends while it lives, as the category
// "asientos.sql" logs them: one entry each (its opening, "abre: ...", is
// not one).
class SentenciasEnviadas {
public:
    SentenciasEnviadas()
    {
        activa_ = this;
        QLoggingCategory::setFilterRules(QStringLiteral("asientos.sql.debug=true"));
        anterior_ = qInstallMessageHandler(&SentenciasEnviadas::guarda);
    }
    ~SentenciasEnviadas()
    {
        qInstallMessageHandler(anterior_);
        QLoggingCategory::setFilterRules(QString());
        activa_ = nullptr;
    }
    SentenciasEnviadas(const SentenciasEnviadas &) = delete;
    SentenciasEnviadas &operator=(const SentenciasEnviadas &) = delete;

    // What was sent since the last call, and forgets it.
    QStringList toma()
    {
        QStringList r;
        r.swap(entradas_);
        return r;
    }

private:
    static void guarda(QtMsgType, const QMessageLogContext &contexto, const QString &texto)
    {
        if (activa_ && contexto.category && QLatin1String(contexto.category) == QLatin1String("asientos.sql") &&
            !texto.startsWith(QLatin1String("abre: ")))
            activa_->entradas_.append(texto);
    }
    static inline SentenciasEnviadas *activa_ = nullptr;
    QStringList entradas_;
    QtMessageHandler anterior_ = nullptr;
};
