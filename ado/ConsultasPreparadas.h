#pragma once
#include "Columna.h"
#include "PlantillaSql.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class BitacoraSql;
struct sqlite3;
struct sqlite3_stmt;

// The embedded database's queries kept prepared, one per shape: a query
// that differs from one read before only in what its literals say runs the
// same prepared statement, translated once (PlantillaSql), its literals and
// the lookup keys they give bound as parameters.
//
// The answers are those of the ordinary way: a shape that cannot be one
// statement with parameters (several statements, a literal the result's
// column names show...) is left to it, and so is a query whose first step
// fails: that way runs it again and tells its failure. A schema changed
// under a prepared statement (here or in another connection; SQLite notices
// and prepares it again) makes every shape translated again.
class ConsultasPreparadas {
public:
    // Shapes kept at most: past it all are let go and learnt again.
    static constexpr int Maximo = 64;

    using Fila = std::function<void(QVector<QVariant> &&fila)>;
    // How a failure while reading is told: SQLite's code and message.
    using Fallo = std::function<void(int codigo, const QString &texto)>;

    explicit ConsultasPreparadas(sqlite3 *db) : db_(db) {}
    ~ConsultasPreparadas();
    ConsultasPreparadas(const ConsultasPreparadas &) = delete;
    ConsultasPreparadas &operator=(const ConsultasPreparadas &) = delete;

    // Reads the query whose shape is `forma` (its masked form and whatever
    // else decides its translation) with `literales`, the statement's
    // literals as written; `traduce` gives the shape's template the first
    // time. Answers false, having read nothing, when the query must go the
    // ordinary way. A failure after rows were handed over goes to `fallo`,
    // which must throw. With `soloPrimera` the reading ends at its first row.
    bool lee(const QString &forma, const QStringList &literales,
             const std::function<std::optional<PlantillaSql>()> &traduce, QList<Columna> &columnas,
             const Fila &fila, const Fallo &fallo, BitacoraSql &bitacora, bool soloPrimera = false);

    // Runs the action statement (INSERT, UPDATE, DELETE) whose shape is
    // `forma` with `literales`; `afectadas` gets the rows it changed.
    // Answers false, having run nothing, when it must go the ordinary way.
    // Its failure goes to `fallo`, which must throw: once run, a statement
    // is never run again to tell it.
    bool ejecuta(const QString &forma, const QStringList &literales,
                 const std::function<std::optional<PlantillaSql>()> &traduce, long &afectadas, const Fallo &fallo,
                 BitacoraSql &bitacora);

    // Lets every prepared statement go.
    void olvida();
    // How many readings ran a statement prepared for an earlier one.
    qint64 reutilizadas() const { return reutilizadas_; }

private:
    struct Forma {
        sqlite3_stmt *st = nullptr; // none: the shape goes the ordinary way
        PlantillaSql plantilla;
        QList<Columna> columnas;
    };

    // The shape learnt from its template, or nothing when it cannot be
    // kept now (its statement does not prepare).
    enum class Clase { Lectura, Accion };
    const Forma *aprende(const QString &forma, const std::function<std::optional<PlantillaSql>()> &traduce,
                         Clase clase = Clase::Lectura);
    // The shape, its prepared statement with the literals bound; null when
    // it must go the ordinary way.
    const Forma *enlazada(const QString &forma, const QStringList &literales,
                           const std::function<std::optional<PlantillaSql>()> &traduce, Clase clase,
                           bool &conocida);
    int versionEsquema() const;

    sqlite3 *db_;
    mutable sqlite3_stmt *version_ = nullptr;
    QHash<QString, Forma> formas_;
    qint64 reutilizadas_ = 0;
    bool leyendo_ = false;
};
