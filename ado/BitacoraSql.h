#pragma once
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcSql)

// One entry of the statements' log, the logging category "asientos.sql"
// (off by default; QT_LOGGING_RULES="asientos.sql.debug=true" turns it
// on): a statement as the program wrote it and as the database received
// it, and the time it took, written when the entry ends; a failure that
// ends it is noted. Nothing of it is built while the category is off.
// The password the connection was opened with never enters it: the
// opening is told from the connection text's other entries.
class BitacoraSql {
public:
    explicit BitacoraSql(const QString &escrita);
    // The same, the text written out only when the log is on.
    explicit BitacoraSql(const std::function<QString()> &escrita);
    ~BitacoraSql();
    BitacoraSql(const BitacoraSql &) = delete;
    BitacoraSql &operator=(const BitacoraSql &) = delete;

    bool activa() const { return activa_; }
    void recibida(const QString &sentencia);
    void recibidas(const QStringList &sentencias);
    // The values bound to the statement's parameters, one row of them.
    void valores(const QVariantList &fila);
    void fallo(const QString &descripcion);

    // Opening a connection, its text without its password.
    static void apertura(const QString &connString);
    // Why an opening failed, in the driver's own words.
    static void aperturaFallida(const QString &textoDelControlador);

private:
    const bool activa_;
    QString escrita_;
    QStringList recibidas_;
    QStringList valores_;
    QString fallo_;
    QElapsedTimer reloj_;
};
