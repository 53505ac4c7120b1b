/*
 * Captures the messages of category asientos.sql for a test. The constructor turns on that
 * category's debug output and installs a handler; the destructor puts back the previous handler
 * and clears the filter rules. The handler is static, so it reaches the list through the static
 * lineas_, which points at this object's capturadas_ only while the object lives; one object lives
 * at a time.
 */
#pragma once
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>

// The statements' log (category "asientos.sql") turned on and kept while
// the object lives.
class BitacoraCapturada {
public:
    BitacoraCapturada()
    {
        lineas_ = &capturadas_;
        QLoggingCategory::setFilterRules(QStringLiteral("asientos.sql.debug=true"));
        anterior_ = qInstallMessageHandler(&BitacoraCapturada::guarda);
    }
    ~BitacoraCapturada()
    {
        qInstallMessageHandler(anterior_);
        QLoggingCategory::setFilterRules(QString());
        lineas_ = nullptr;
    }
    BitacoraCapturada(const BitacoraCapturada &) = delete;
    BitacoraCapturada &operator=(const BitacoraCapturada &) = delete;

    const QStringList &lineas() const { return capturadas_; }
    QString todo() const { return capturadas_.join(u'\n'); }
    // The entries without the time each one took, which changes every run.
    QStringList sinTiempos() const
    {
        // For example, "3.5 ms\nSELECT 1" becomes "SELECT 1".
        static const QRegularExpression tiempo(QStringLiteral("^[0-9.]+ ms\\n"));
        QStringList r = capturadas_;
        for (QString &l : r)
            l.remove(tiempo);
        return r;
    }

private:
    static void guarda(QtMsgType, const QMessageLogContext &contexto, const QString &texto)
    {
        if (lineas_ && contexto.category && QLatin1String(contexto.category) == QLatin1String("asientos.sql"))
            lineas_->append(texto);
    }
    static inline QStringList *lineas_ = nullptr;
    QStringList capturadas_;
    QtMessageHandler anterior_ = nullptr;
};
