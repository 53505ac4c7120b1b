#pragma once
#include "Moneda.h"
#include "Recordset.h"
#include "Transaccion.h"
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class DB_Dll;
class ModeloLineas;
class Pasos;

// The templates' storage in MA_MODELOS, one row per line. A template is
// found by its key, sub-journal and name, compared trimmed: the condition
// that says so is written here once, and loading, saving and deleting all
// use it.
class AlmacenModelos {
public:
    struct Clave {
        Clave(const QString &subdiario, const QString &nombre)
            : subdiario(subdiario.trimmed()), nombre(nombre.trimmed())
        {
        }
        // The key as two templates compare: letter case ignored.
        QString comparable() const { return subdiario.toCaseFolded() + QChar(0x1F) + nombre.toCaseFolded(); }
        QString subdiario;
        QString nombre;
    };
    // A stored row as the screen takes it.
    struct Fila {
        QString cuenta;
        QString lado;
        QVariant importe;
        QVariant detalle;
    };
    // What is stored under a key: each row whole (two reads compare equal
    // exactly when nobody wrote in between), and the latest time stamp.
    struct Guardado {
        QVector<Fila> filas;
        QStringList firma;
        QDateTime ultima;
    };
    // A stored line whole, as the templates' file carries it.
    struct LineaArchivo {
        QString subdiario;
        QString nombre;
        int secuencia = 0;
        QString cuenta;
        QString lado; // "D" debit, "H" credit
        Moneda importe;
        QVariant detalle; // null when the line has none
    };
    // A template of a file to store, and whether it replaces a stored one.
    struct ModeloImportado {
        Clave clave;
        QVector<LineaArchivo> lineas;
        bool reemplaza = false;
    };
    enum class Resultado { Grabado, Fallido, Ajeno, Rechazado };
    enum class ResultadoCopia { Copiado, Fallido, Existe };
    // Where a save stood when it failed: the line and the column.
    struct Posicion {
        int linea = 0;
        QString columna;
    };

    explicit AlmacenModelos(DB_Dll &db) : db_(db) {}

    // " WHERE " + the template's condition.
    static QString condicion(const Clave &clave);

    // Opens the result set that saves append rows through, unless it is
    // open on the session over that table already.
    void abre(const QString &tabla);

    // The stored rows in line order. Nothing when the rows could not be
    // read (the failure was reported); `alPrimero` sees the first row whole.
    using VeFila = std::function<void(const QStringList &columnas, const QVector<QVariant> &fila)>;
    std::optional<Guardado> lee(const Clave &clave, const VeFila &alPrimero);

    // Whether the lines may be written, asked first inside the transaction
    // (as one of its steps): what it reads is what the others committed.
    using Admision = std::function<bool()>;
    // Replaces the stored template by these lines in one transaction, each
    // step under `pasos`. When `admite` refuses them, nothing is written:
    // Rechazado. When what is stored is not `leido` (someone else wrote it
    // since), nothing is written: Ajeno, with what is there in `hallado`.
    // `modificado`: the lines are a stored template's.
    // A server that serialises the writing may refuse it when another one
    // crossed it: it is written again from the start, unasked, for as long
    // as the connection's CommandTimeout allows.
    // A failed step is told; on a server Retry writes the template again
    // from the start (on a new connection when the connection was lost).
    Resultado graba(const Clave &clave, const ModeloLineas &lineas, const QStringList &leido, bool modificado,
                    const Admision &admite, Pasos &pasos, Guardado &hallado, Posicion &donde);

    // Stores these lines as a new template under `destino` in one
    // transaction, each step under `pasos`. When a template is stored there
    // already (found within the transaction), nothing is written: Existe.
    ResultadoCopia copia(const Clave &destino, const ModeloLineas &lineas, Pasos &pasos, Posicion &donde);

    // The templates whose lines use an account: sub-journal, name and line,
    // as a lookup lists them.
    static QString sentenciaDeUsos(const QString &cuenta);
    // Whether a stored line uses the account; nothing when it could not be
    // read (the failure was reported).
    std::optional<bool> usada(const QString &cuenta);

    // A stored line that uses an account: its template and its line.
    struct Uso {
        Clave clave;
        int linea = 0;
    };
    // Every stored line that uses the account, by sub-journal, name and
    // line. Nothing when they could not be read (the failure was reported).
    std::optional<QVector<Uso>> usosDe(const QString &cuenta);
    // Replaces the account `actual` by `nueva` in those of these templates
    // that still use it, stamping each as modified, in one transaction with
    // one step per template under `pasos`; `cambiados` gets the lines
    // changed, as read within the transaction. Nothing stays written unless
    // every step ran; `enCurso` names the template a failure was on.
    bool reemplazaCuenta(const QString &actual, const QString &nueva, const QVector<Clave> &modelos, Pasos &pasos,
                         std::optional<Clave> &enCurso, QVector<Uso> &cambiados);

    // Every stored line of the sub-journal's templates, or of all when it is
    // empty, by sub-journal, name and line. Throws when they cannot be read.
    QVector<LineaArchivo> lineasDe(const QString &subdiario);
    // The keys of the stored templates (Clave::comparable). Throws when
    // they cannot be read.
    QSet<QString> guardados();
    // Stores the templates in one transaction, each step under `pasos`: a
    // template that `reemplaza` loses its stored lines first; the others
    // are new, and when one is found stored within the transaction (written
    // meanwhile by someone else) nothing is written: Existe, `enCurso`
    // naming it. Otherwise `enCurso` names the template a failure was on.
    enum class ResultadoImportacion { Importado, Fallido, Existe };
    ResultadoImportacion importa(const QVector<ModeloImportado> &modelos, Pasos &pasos,
                                 std::optional<Clave> &enCurso);

    // The delete command's statement, outside any transaction.
    void borra(const Clave &clave);

    // The widths of the table's text columns, by name; none when the
    // database does not describe it.
    QHash<QString, int> anchos();
    // The listing of a sub-journal's templates, with its columns' titles:
    // every line whose account exists, by template and line number, with
    // the account's check digit and description, the amount under its side
    // (debit or credit), the template's totals and its difference (debit
    // minus credit) when it does not balance.
    struct Listado {
        QStringList columnas;
        QVector<QVector<QVariant>> filas;
    };
    Listado listado(const QString &subdiario);

private:
    // A new session after the connection was lost, with the save's result
    // set on it. Throws when the server cannot be reached yet.
    void reconecta();
    // Runs `intento(pasos)`, a writing transaction, until it stands or is
    // given up. Where a failed statement undoes the transaction (a server)
    // or lost the connection, a failed step ends the attempt (rolled back)
    // and Retry makes the whole writing again, on a new session when the
    // connection was lost (`siNoReconecta` when it cannot be had); on the
    // embedded file Retry repeats the step. A writing another one crossed
    // is made again unasked while CommandTimeout allows.
    template <typename R, typename Intento> R escribeEntera(Pasos &pasos, R siNoReconecta, Intento intento);
    ResultadoCopia copiaUnaVez(const Clave &destino, const ModeloLineas &lineas, Pasos &pasos, Posicion &donde);
    bool reemplazaCuentaUnaVez(const QString &actual, const QString &nueva, const QVector<Clave> &modelos,
                               Pasos &pasos, std::optional<Clave> &enCurso, QVector<Uso> &cambiados);
    ResultadoImportacion importaUnaVez(const QVector<ModeloImportado> &modelos, Pasos &pasos,
                                       std::optional<Clave> &enCurso);
    // One attempt of graba.
    Resultado grabaUnaVez(const Clave &clave, const ModeloLineas &lineas, const QStringList &leido, bool modificado,
                          const Admision &admite, Pasos &pasos, Guardado &hallado, Posicion &donde);

    // The debit and credit totals of each template of the sub-journal, by its name.
    struct Totales {
        Moneda debe, haber;
    };
    QHash<QString, Totales> totales(const QString &subdiario);
    Guardado leeEnTransaccion(const Clave &clave);
    // A writing transaction begun under `pasos`, serialised as the database
    // needs; its end commits it when `ok`, else rolls it back. Both answer
    // whether the writing stands.
    bool comienza(std::optional<Transaccion> &transaccion, Pasos &pasos);
    bool termina(std::optional<Transaccion> &transaccion, bool ok, Pasos &pasos);
    void agregaFilas(const Clave &clave, const ModeloLineas &lineas, const QString &estampa, Pasos &pasos,
                     bool &ok, Posicion &donde);
    // Appends one row through the save's result set, the time in the
    // column `estampa`; a row that fails is dropped before it throws.
    void agregaFila(const Clave &clave, const LineaArchivo &linea, const QString &estampa, const QDateTime &ahora,
                    Posicion &donde);
    QSet<QString> leeGuardados(Recordset &rs);

    DB_Dll &db_;
    Recordset rs_;
    quint64 sesionAltas_ = 0; // the connection's session rs_ was opened in
    QHash<QString, int> indices_; // the columns of rs_, found once
    QString tabla_ = QStringLiteral("MA_MODELOS");
};
